// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QPushButton;

// Return and Enter press the button the learner would press next, as a dialog's default
// button does: Solve while it is enabled, Start otherwise. On a focused push button they
// press that button. Outside dialogs Qt gives push buttons neither behaviour.
class EnterPressesDefault : public QObject
{
public:
    // Watches window for the keys that its children pass on, and solve for its enabled state.
    EnterPressesDefault(QWidget& window, QPushButton& solve, QPushButton& start);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MarkDefault();

    QWidget& window_;
    QPushButton& solve_;
    QPushButton& start_;
};
