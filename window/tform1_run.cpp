// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/announcer.h"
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
        const RunStep step = run_.Advance(EquTotal->text().toStdString());
        // An invalid count ends the click before anything changes.
        if (!step.error.empty()) {
            ReportError(QString::fromStdString(step.error));
            return;
        }
        ShowRun(step);
    });
}

void TForm1::ShowRun(const RunStep& step)
{
    const RunView& view = run_.View();
    if (step.clearsAnswer) {
        SolCheck->setText(QString());
        SolSolution->setText(QString());
        Unselect(*SolOne);
        Unselect(*SolNone);
        Unselect(*SolInfinity);
    }

    EquNumber->setText(QString::fromStdString(view.progress));
    EquEquation->setText(QString::fromStdString(view.equation));
    // Until the first verdict the field keeps its own colour.
    if (view.outcome)
        SetFontColor(*SolCheck, ColorOf(*view.outcome));
    SolCheck->setText(QString::fromStdString(view.check));
    // Read-only, out of the tab order and in the window's colour while a run is under way.
    LockCount(*EquTotal, view.countLocked);
    ButtonSolve->setEnabled(view.solveEnabled);
    // The value is in the tab order just as long as Solve is enabled.
    SetTabStop(*SolSolution, view.solveEnabled);
    ButtonStart->setText(QString::fromStdString(view.caption));

    QWidget* focus = nullptr;
    if (step.focus == RunFocus::Count)
        focus = EquTotal;
    else if (step.focus == RunFocus::Value)
        focus = SolSolution;
    announcer_->FocusAndAnnounce(focus, QString::fromStdString(step.announcement));
}
