// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window, between app, which starts it, and the run it shows: TForm1 shows the
// controls of its layout (tform1.ui) and binds their events to its handlers:
// ButtonStartClick in tform1_run.cpp, ButtonSolveClick and SolSolutionChange (the learner's
// edits of the value) in tform1_answer.cpp, ButtonCloseClick in tform1.cpp. The window owns
// its run (trainer/training_run.h): a click becomes one call on it, and ShowRun shows what
// the run then holds, and has announced what it changed (announcer.h).

#include "trainer/training_run.h"
#include "ui_tform1.h"

#include <QWidget>

class Announcer;
class QFont;

class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    const TrainingRun& Run() const { return run_; }

public slots:
    void ButtonSolveClick();
    void ButtonStartClick();
    void ButtonCloseClick();
    void SolSolutionChange();

private:
    void ShowRun(const RunStep& step);

    TrainingRun run_;
    Announcer* announcer_;
};

// Liberation Sans 13 px, the font of every control in the layout. Start-up makes it the
// application's font too.
QFont LayoutFont();
