// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// A line edit keeps every edit, character by character, for Ctrl+Z until the program sets
// its text, and the program never sets the count's. Once the edits since then add up to more
// characters than the budget, the field forgets them, so that no amount of typing or pasting
// makes it grow without bound; everyday typing stays within the budget and keeps its undo.
class UndoBudget : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kCharacters = 4096;

    explicit UndoBudget(QLineEdit& field);

private:
    void Forget();

    QLineEdit& field_;
    QString before_;
    qsizetype spent_ = 0;
};
