// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The training run, the middle of the pipeline: the run controller (ButtonStartClick) starts
// a run, shows each equation the generator draws and finally the evaluation; the answer check
// (ButtonSolveClick, SolSolutionChange) judges each answer. Both work on the one run state
// below, with the decisions of run_controller.h and answer_check.h. The phase of a run is no
// variable: it is ButtonStart's caption.

#include "generator/solution_code.h"

#include <QString>

#include <cstdint>
#include <string>

struct RunState
{
    std::int32_t equationCount = 0;
    // Goes one past the count at the evaluation, so it must hold more than 32 bits.
    std::int64_t equationNumber = 0;
    std::int64_t correctCount = 0;
    std::int32_t successPercent = 0;
    std::string equationText;
    SolutionCode equationSolution = 0;
    SolutionCode answerCode = 0;
    // These two only complete the record of what a run works with; nothing reads them back.
    int parseResult = 0; // of the last typed answer; 0 when it was a valid number
    QString scratchText; // the typed answer, then the verdict or evaluation being shown
};

// One run state for the whole program, beside the window rather than inside it.
extern RunState Run;

// The captions of ButtonStart, which name the phase of the run.
inline const QString CaptionStart = QStringLiteral("Start");
inline const QString CaptionNext = QStringLiteral("Next");
inline const QString CaptionEvaluation = QStringLiteral("Evaluation");
inline const QString CaptionRestart = QStringLiteral("Restart");
