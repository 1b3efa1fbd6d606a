// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

// Qt does not allow exceptions to unwind through its signal code. Every handler therefore
// runs its steps through RunHandler: an error ends the handler at the failing step, what
// was done stays done, and the error goes to the application's report.

using ErrorReport = void (*)(const QString& message);

// The application installs its error dialog here at start-up. Returns the previous report.
ErrorReport SetErrorReport(ErrorReport report);

void ReportError(const QString& message);

template <typename Steps> void RunHandler(Steps&& steps) noexcept
{
    try {
        steps();
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    }
}
