#pragma once

// The window, the top of the pipeline: TForm1 shows the controls of its layout
// (tform1.ui) and binds their events to its handlers. The handlers' behaviour lives in
// trainer/: ButtonStartClick in run_controller.cpp, ButtonSolveClick and
// SolSolutionChange in answer_check.cpp. Only ButtonCloseClick belongs to the window itself.

#include "ui_tform1.h"

#include <QWidget>

class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

public slots:
    void ButtonSolveClick();
    void ButtonStartClick();
    void ButtonCloseClick();
    void SolSolutionChange();
};
