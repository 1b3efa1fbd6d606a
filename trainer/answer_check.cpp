#include "trainer/integer_parse.h"
#include "trainer/run_state.h"
#include "window/controls.h"
#include "window/handler_guard.h"
#include "window/tform1.h"

namespace {

QString CorrectSolutionText(SolutionCode solution)
{
    QString text = QStringLiteral("Correct solution is:");
    if (solution == NO_SOLUTION)
        text += QStringLiteral(" No solution");
    else if (solution == INFINITE_SOLUTIONS)
        text += QStringLiteral(" Infinity of solutions");
    else
        text += QStringLiteral(" x = ") + QString::number(solution);
    return text;
}

} // namespace

void TForm1::ButtonSolveClick()
{
    RunHandler([this] {
        // 1. The answer code: the first selected option decides, and the value is read only
        // for SolOne.
        if (SolOne->isChecked()) {
            Run.scratchText = SolSolution->text();
            std::int32_t value = 0;
            Run.parseResult = ParseInteger(Run.scratchText.toStdString(), value);
            Run.answerCode = Run.parseResult == 0 ? value : NO_ANSWER;
        } else if (SolNone->isChecked()) {
            Run.answerCode = NO_SOLUTION;
        } else if (SolInfinity->isChecked()) {
            Run.answerCode = INFINITE_SOLUTIONS;
        } else {
            Run.answerCode = NO_ANSWER;
        }

        // 2. The verdict.
        if (Run.answerCode == Run.equationSolution) {
            SetFontColor(*SolCheck, LimeColor());
            SolCheck->setText(QStringLiteral("Your solution is correct"));
            ++Run.correctCount;
        } else {
            SetFontColor(*SolCheck, RedColor());
            Run.scratchText = CorrectSolutionText(Run.equationSolution);
            SolCheck->setText(Run.scratchText);
        }

        // 3. Each equation is judged once.
        ButtonSolve->setEnabled(false);
        SetTabStop(*SolSolution, false);

        // 4.
        if (Run.equationNumber == Run.equationCount)
            ButtonStart->setText(CaptionEvaluation);
    });
}

void TForm1::SolSolutionChange()
{
    RunHandler([this] { SolOne->setChecked(true); });
}
