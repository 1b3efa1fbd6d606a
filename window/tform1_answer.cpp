// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/handler_guard.h"
#include "window/tform1.h"

namespace {

// The first selected option decides.
AnswerOption ChosenOption(const TForm1& form)
{
    if (form.SolOne->isChecked())
        return AnswerOption::One;
    if (form.SolNone->isChecked())
        return AnswerOption::None;
    if (form.SolInfinity->isChecked())
        return AnswerOption::Infinity;
    // With no option selected, Solve still hands the run an answer to judge.
    return AnswerOption::Nothing;
}

} // namespace

void TForm1::ButtonSolveClick()
{
    RunHandler(
        [this] { ShowRun(run_.Answer(ChosenOption(*this), SolSolution->text().toStdString())); });
}

void TForm1::SolSolutionChange()
{
    // The options exclude each other, so this also unchecks the one chosen before; toggled then
    // moves the tab stop to SolOne.
    RunHandler([this] { SolOne->setChecked(true); });
}
