// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/handler_guard.h"

#include <QtGlobal>

#include <utility>

namespace {

void WarnOnly(const QString& message)
{
    qWarning("%s", qUtf8Printable(message));
}

ErrorReport currentReport = &WarnOnly;

} // namespace

ErrorReport SetErrorReport(ErrorReport report)
{
    // Null brings back WarnOnly, so currentReport is never null and ReportError can call it
    // without a check.
    return std::exchange(currentReport, report ? report : &WarnOnly);
}

void ReportError(const QString& message)
{
    currentReport(message);
}
