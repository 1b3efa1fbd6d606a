// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/equation_generator.h"
#include "generator/random_source.h"
#include "trainer/integer_parse.h"
#include "trainer/run_controller.h"
#include "trainer/run_state.h"
#include "window/controls.h"
#include "window/handler_guard.h"
#include "window/tform1.h"

#include <QRadioButton>

namespace {

void LockCount(QLineEdit& count, bool locked)
{
    count.setReadOnly(locked);
    SetTabStop(count, !locked);
    SetFieldColor(count, locked ? FieldColor::Form : FieldColor::Default);
}

// Qt refuses to unselect the selected option of a group, so the group is lifted for a moment.
void Unselect(QRadioButton& option)
{
    option.setAutoExclusive(false);
    option.setChecked(false);
    option.setAutoExclusive(true);
}

} // namespace

void TForm1::ButtonStartClick()
{
    RunHandler([this] {
        // A click on Start or Restart starts a run, given a count above 0; a count of 0 starts
        // none, and the click goes straight on to the evaluation.
        const QString caption = ButtonStart->text();
        if (caption == CaptionStart || caption == CaptionRestart) {
            ReseedRandomSourceFromTicks();
            Run.equationCount = ConvertInteger(EquTotal->text().toStdString());
            if (Run.equationCount > 0) {
                Run.equationNumber = 0;
                Run.correctCount = 0;
                LockCount(*EquTotal, true);
                ButtonStart->setText(CaptionNext);
            }
        }

        // Clear the answer area. Clearing the value selects SolOne through its change
        // handler, so the options are cleared after it.
        SolCheck->setText(QString());
        SolSolution->setText(QString());
        Unselect(*SolOne);
        Unselect(*SolNone);
        Unselect(*SolInfinity);

        // On to the next equation, or past the last one.
        ++Run.equationNumber;

        if (Run.equationNumber > Run.equationCount) {
            // The evaluation.
            Run.successPercent = SuccessPercent(Run.correctCount, Run.equationCount);
            SetFontColor(*SolCheck, ColorOf(EvaluationColor(Run.successPercent)));
            Run.scratchText = EvaluationText(Run.correctCount, Run.successPercent);
            SolCheck->setText(Run.scratchText);
            // A last equation skipped with Next would otherwise stay open for an answer.
            ButtonSolve->setEnabled(false);
            SetTabStop(*SolSolution, false);
            LockCount(*EquTotal, false);
            EquTotal->setFocus();
            EquNumber->setText(ProgressText(0, 0));
            EquEquation->setText(QString());
            ButtonStart->setText(CaptionRestart);
        } else {
            // The next equation.
            EquNumber->setText(ProgressText(Run.equationNumber, Run.equationCount));
            GenerateEquation(Run.equationText, Run.equationSolution);
            EquEquation->setText(QString::fromStdString(Run.equationText));
            ButtonSolve->setEnabled(true);
            SetTabStop(*SolSolution, true);
            SolSolution->setFocus();
        }
    });
}
