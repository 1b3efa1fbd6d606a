// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

// An error that ends a handler goes to the application's report, its error dialog: the run
// hands back an invalid count as a message, which the handler reports. Anything thrown all
// the same, such as Qt's std::bad_alloc, must not unwind through Qt's signal code, so every
// handler runs its steps through RunHandler, which reports it the same way; what was done
// stays done.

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
