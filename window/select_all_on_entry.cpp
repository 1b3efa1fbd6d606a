// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/select_all_on_entry.h"

#include <QFocusEvent>
#include <QLineEdit>

bool SelectAllOnEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Returning to the window or closing a menu is no entry.
        if (reason == Qt::OtherFocusReason) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                edit->selectAll();
        }
    }
    return QObject::eventFilter(watched, event);
}
