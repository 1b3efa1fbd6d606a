// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/answer_check.h"
#include "trainer/run_state.h"
#include "window/controls.h"
#include "window/handler_guard.h"
#include "window/tform1.h"

namespace {

AnswerOption ChosenOption(const TForm1& form)
{
    if (form.SolOne->isChecked())
        return AnswerOption::One;
    if (form.SolNone->isChecked())
        return AnswerOption::None;
    if (form.SolInfinity->isChecked())
        return AnswerOption::Infinity;
    return AnswerOption::Nothing;
}

} // namespace

void TForm1::ButtonSolveClick()
{
    RunHandler([this] {
        // The answer code: the first selected option decides, and the value is read only
        // for SolOne.
        const AnswerOption option = ChosenOption(*this);
        if (option == AnswerOption::One)
            Run.scratchText = SolSolution->text();
        Run.answerCode = AnswerCode(option, Run.scratchText, Run.parseResult);

        // The verdict, in its colour; a right answer counts.
        const Verdict verdict = JudgeAnswer(Run.answerCode, Run.equationSolution);
        SetFontColor(*SolCheck, ColorOf(verdict.color));
        if (verdict.right) {
            SolCheck->setText(verdict.text);
            ++Run.correctCount;
        } else {
            Run.scratchText = verdict.text;
            SolCheck->setText(Run.scratchText);
        }

        // Each equation is judged once.
        ButtonSolve->setEnabled(false);
        SetTabStop(*SolSolution, false);

        // Judging the last equation leads to the evaluation.
        if (Run.equationNumber == Run.equationCount)
            ButtonStart->setText(CaptionEvaluation);
    });
}

void TForm1::SolSolutionChange()
{
    RunHandler([this] { SolOne->setChecked(true); });
}
