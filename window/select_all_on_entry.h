// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Entering an edit field selects its whole text, also when the program gives it the focus,
// so that a new value can be typed over the old one at once. Qt does this only for Tab;
// a mouse click still places the cursor.
class SelectAllOnEntry : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
