// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/undo_budget.h"

#include <QLineEdit>

UndoBudget::UndoBudget(QLineEdit& field) : QObject(&field), field_(field), before_(field.text())
{
    // An edit records at most what it removed and what it inserted, and a separator.
    // textEdited comes before textChanged, so before_ still holds the text before the edit.
    connect(&field, &QLineEdit::textEdited, this, [this](const QString& text) {
        spent_ += before_.size() + text.size() + 1;
        if (spent_ > kCharacters) {
            spent_ = 0;
            // After the edit has finished, as the loop would before the next event.
            QMetaObject::invokeMethod(this, &UndoBudget::Forget, Qt::QueuedConnection);
        }
    });
    connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

void UndoBudget::Forget()
{
    // Setting the text the field shows clears its history and raises no change; the cursor
    // goes back where the learner left it.
    const int cursor = field_.cursorPosition();
    field_.setText(field_.text());
    field_.setCursorPosition(cursor);
}
