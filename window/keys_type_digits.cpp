// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/keys_type_digits.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whether a key types its text into a line edit. Ctrl (with Shift or not) makes it a shortcut,
// such as Ctrl+V, which pastes; Ctrl with Alt is AltGr on Windows, which types. Control
// characters are keys such as Backspace, Tab and Return.
bool Types(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held =
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::ControlModifier || held == Qt::MetaModifier)
        return false;
    const QString text = key.text();
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
}

} // namespace

KeysTypeDigits::KeysTypeDigits(QLineEdit& field) : QObject(&field)
{
    field.installEventFilter(this);
}

bool KeysTypeDigits::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        const QString text = key.text();
        if (Types(key) && !std::all_of(text.begin(), text.end(), IsDigit))
            return true;
    } else if (event->type() == QEvent::InputMethod) {
        auto& input = *static_cast<QInputMethodEvent*>(event);
        QString digits = input.commitString();
        digits.removeIf([](QChar c) { return !IsDigit(c); });
        if (digits != input.commitString())
            input.setCommitString(digits, input.replacementStart(), input.replacementLength());
    }
    return QObject::eventFilter(watched, event);
}
