#include "generator/equation_generator.h"
#include "generator/random_source.h"
#include "trainer/integer_parse.h"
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

// Truncated toward zero; a count of 0 or less started no run, so there is nothing to rate.
std::int32_t SuccessPercent(std::int64_t correct, std::int32_t count)
{
    if (count <= 0)
        return 0;
    return static_cast<std::int32_t>(correct * 100 / count);
}

} // namespace

void TForm1::ButtonStartClick()
{
    RunHandler([this] {
        // 1. A click on Start or Restart starts a run, given a count above 0.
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

        // 2. Clear the answer area. Clearing the value selects SolOne through its change
        // handler, so the options are cleared after it.
        SolCheck->setText(QString());
        SolSolution->setText(QString());
        Unselect(*SolOne);
        Unselect(*SolNone);
        Unselect(*SolInfinity);

        // 3.
        ++Run.equationNumber;

        if (Run.equationNumber > Run.equationCount) {
            // 4. The evaluation.
            Run.successPercent = SuccessPercent(Run.correctCount, Run.equationCount);
            SetFontColor(*SolCheck, Run.successPercent < 50 ? RedColor() : LimeColor());
            Run.scratchText = QStringLiteral("Correct answers = ") +
                              QString::number(Run.correctCount) + QStringLiteral("; Success = ") +
                              QString::number(Run.successPercent) + QStringLiteral("%");
            SolCheck->setText(Run.scratchText);
            // A last equation skipped with Next would otherwise stay open for an answer.
            ButtonSolve->setEnabled(false);
            SetTabStop(*SolSolution, false);
            LockCount(*EquTotal, false);
            EquTotal->setFocus();
            EquNumber->setText(QStringLiteral("Equation 0 / 0"));
            EquEquation->setText(QString());
            ButtonStart->setText(CaptionRestart);
        } else {
            // 4. The next equation.
            EquNumber->setText(QStringLiteral("Equation ") + QString::number(Run.equationNumber) +
                               QStringLiteral(" / ") + QString::number(Run.equationCount));
            GenerateEquation(Run.equationText, Run.equationSolution);
            EquEquation->setText(QString::fromStdString(Run.equationText));
            ButtonSolve->setEnabled(true);
            SetTabStop(*SolSolution, true);
            SolSolution->setFocus();
        }
    });
}
