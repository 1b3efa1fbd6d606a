// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The training run, the middle of the pipeline. A TrainingRun takes what the learner does
// (Start, Next, Evaluation and Restart on one button, an answer with Solve), draws each
// equation from the generator, judges each answer with answer_check.h and keeps the counts.
// After every action it holds what a view is to show, as a RunView; the view shows it, in its
// own colours, and keeps the rules of its controls to itself.

#include "generator/solution_code.h"
#include "trainer/answer_check.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where a run stands.
enum class RunPhase
{
    NotStarted, // before the first run
    Running,    // an equation is shown, and its verdict if it has been judged
    LastJudged, // the last equation has been judged
    Evaluated,  // the evaluation is shown, after a run or a count that started none
};

// What a view shows of a run between two actions. Its texts, as all the trainer's, are
// UTF-8.
struct RunView
{
    RunPhase phase = RunPhase::NotStarted;
    // The one button's, which names what it does next in this phase: "Start" before the first
    // run, "Next" while running, "Evaluation" once the last equation is judged, "Restart" once
    // evaluated.
    std::string caption = "Start";
    std::string progress = "Equation 0 / 0";
    std::string equation;
    std::string check; // the verdict or the evaluation
    // The last verdict's or evaluation's, none before the first. It outlasts the check's text,
    // which the next equation clears.
    std::optional<Outcome> outcome;
    // The count cannot be changed while a run is under way.
    bool countLocked = false;
    // While an equation awaits its answer.
    bool solveEnabled = false;

    friend bool operator==(const RunView&, const RunView&) = default;
};

// Where an action sends the input focus.
enum class RunFocus
{
    Unchanged,
    Count, // the count, its text selected, for the next run
    Value, // the value of x, for the equation just shown
};

// What an action did beside the new view.
struct RunStep
{
    // A count that is no valid integer: the message to report. Nothing else has changed.
    std::string error;
    // The typed value and the chosen option are cleared, before the new view is shown.
    bool clearsAnswer = false;
    RunFocus focus = RunFocus::Unchanged;
    // What screen readers are to hear of the step, wherever the focus is: the new equation
    // after its progress, the verdict or the evaluation; empty when the step shows nothing
    // new. In the words SpokenText gives it.
    std::string announcement;
};

class TrainingRun
{
public:
    // The click on the one button. Not started or evaluated, it reseeds the random source,
    // then reads count, the text of the count field, and starts a run when it is above 0; a
    // count of 0 or less starts none and goes straight to the evaluation. Running or with the
    // last equation judged, it shows the next equation, or after the last one the evaluation.
    RunStep Advance(std::string_view count);

    // The click on Solve: judges the chosen option, and the typed value for One, against the
    // equation shown. Changes nothing while no equation awaits its answer.
    RunStep Answer(AnswerOption option, std::string_view typed);

    const RunView& View() const { return view_; }

    std::int32_t EquationCount() const { return equationCount_; }
    // One past the count once the evaluation has been reached.
    std::int64_t EquationNumber() const { return equationNumber_; }
    std::int64_t CorrectCount() const { return correctCount_; }
    const std::string& EquationText() const { return equationText_; }
    SolutionCode EquationSolution() const { return equationSolution_; }

private:
    RunStep ShowEvaluation();
    RunStep ShowNextEquation();
    void Enter(RunPhase phase);

    RunView view_;
    std::int32_t equationCount_ = 0;
    // Goes one past the count at the evaluation, so it must hold more than 32 bits.
    std::int64_t equationNumber_ = 0;
    std::int64_t correctCount_ = 0;
    std::string equationText_;
    SolutionCode equationSolution_ = 0;
};
