// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer check's decisions, on plain values: what the learner's answer is, and what the
// verdict on it says. TrainingRun::Answer (trainer/training_run.h) applies them.

#include "generator/solution_code.h"

#include <string>
#include <string_view>

// The option that decides the answer: the first of One, None and Infinity that is selected.
enum class AnswerOption
{
    Nothing, // no option selected
    One,
    None,
    Infinity,
};

// The answer code for the chosen option and the typed value, which is read only for One.
// A value that is no valid number, or a number equal to one of the three reserved codes, is
// NO_ANSWER.
SolutionCode AnswerCode(AnswerOption option, std::string_view typed);

// What a verdict or an evaluation says of the learner; each view shows it in its own way.
enum class Outcome
{
    Pass, // a right answer, or a success rate of 50 % or more
    Fail, // a wrong answer, or a success rate below 50 %
};

struct Verdict
{
    Outcome outcome = Outcome::Fail;
    std::string text;
};

// The verdict on answer for an equation whose solution code is solution.
Verdict JudgeAnswer(SolutionCode answer, SolutionCode solution);
