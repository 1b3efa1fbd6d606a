// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/enter_presses_default.h"

#include <QKeyEvent>
#include <QPushButton>

// Filters the window's key presses and the enabled changes of solve, which decides the default
// button. The window is the parent and so deletes the filter; the constructor marks the default
// once, as no event reports the initial state.
EnterPressesDefault::EnterPressesDefault(QWidget& window, QPushButton& solve, QPushButton& start)
    : QObject(&window), window_(window), solve_(solve), start_(start)
{
    window_.installEventFilter(this);
    solve_.installEventFilter(this);
    MarkDefault();
}

void EnterPressesDefault::MarkDefault()
{
    // Drawn as a dialog's default button, and so announced as the default one too.
    solve_.setDefault(solve_.isEnabled());
    start_.setDefault(!solve_.isEnabled());
}

bool EnterPressesDefault::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &solve_ && event->type() == QEvent::EnabledChange) {
        MarkDefault();
    } else if (watched == &window_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the keypad carries KeypadModifier, so it is masked out; with Ctrl, Shift or Alt
        // held the key passes through.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Holding the key down must not race through the equations.
            if (!key->isAutoRepeat()) {
                auto* focused = qobject_cast<QPushButton*>(window_.focusWidget());
                QPushButton& button = focused ? *focused : solve_.isEnabled() ? solve_ : start_;
                button.click();
            }
            // Repeats are consumed too, though they click nothing.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
