// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLineEdit;

// The keyboard types only digits into the field, an on-screen keyboard's or an input method's
// text included: any other character it would type is dropped. Text pasted or dropped into
// the field goes in as it is, up to the field's longest, for the program to judge, as a
// validator would refuse the whole of it without a word.
class KeysTypeDigits : public QObject
{
public:
    explicit KeysTypeDigits(QLineEdit& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
