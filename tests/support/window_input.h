// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests read and do the same way everywhere.

#include "tests/support/answers.h"
#include "window/tform1.h"

#include <QColor>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// Whether Tab reaches the control.
inline bool IsTabStop(const QWidget& control)
{
    return (control.focusPolicy() & Qt::TabFocus) != 0;
}

// A click where a user aims, in the middle of the control.
inline void ClickCentre(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

// As a user does it: click into the count, select what it holds, delete it, type the new one.
inline void EnterCount(TForm1& form, const QString& count)
{
    QTest::mouseClick(form.EquTotal, Qt::LeftButton);
    QTest::keyClick(form.EquTotal, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.EquTotal, Qt::Key_Delete);
    QTest::keyClicks(form.EquTotal, count);
}

// Answers the equation shown as a learner does, rightly or not, and clicks Solve: clicks the
// option, or types the value, which chooses One solution.
inline void AnswerShown(TForm1& form, bool right = true)
{
    const GivenAnswer answer = AnswerTo(form.Run().EquationSolution(), right);
    if (answer.option == AnswerOption::None)
        ClickCentre(form.SolNone);
    else if (answer.option == AnswerOption::Infinity)
        ClickCentre(form.SolInfinity);
    else
        QTest::keyClicks(form.SolSolution, QString::fromStdString(answer.value));
    ClickCentre(form.ButtonSolve);
}

// The colour of a field's text.
inline QColor TextColor(const QLineEdit& field)
{
    return field.palette().color(QPalette::Text);
}

// The verdict colours as the learner sees them, written out rather than taken from the program.
inline const QColor Lime = QColor(0x00, 0xFF, 0x00);
inline const QColor Red = QColor(0xFF, 0x00, 0x00);
