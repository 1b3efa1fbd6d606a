// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/handler_guard.h"

#include <QStringList>

// The errors that ended handlers while CaptureError was the report, instead of the dialog.
inline QStringList& CapturedErrors()
{
    static QStringList messages;
    return messages;
}

inline void CaptureError(const QString& message)
{
    CapturedErrors() << message;
}
