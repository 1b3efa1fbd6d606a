// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answering the equation shown, rightly or not, and the verdict that answer earns: written
// out here rather than taken from the trainer, for the tests, the tools and the benchmarks
// that drive a run or the window. Plain C++, as the trainer is.

#include "generator/solution_code.h"
#include "trainer/training_run.h"

#include <string>

// What a learner gives: the option, and for One the value typed.
struct GivenAnswer
{
    AnswerOption option = AnswerOption::Nothing;
    std::string value;
};

// A right answer to an equation of that solution, or a wrong one: another option, or another
// value.
inline GivenAnswer AnswerTo(SolutionCode solution, bool right)
{
    if (solution == NO_SOLUTION)
        return {right ? AnswerOption::None : AnswerOption::Infinity, {}};
    if (solution == INFINITE_SOLUTIONS)
        return right ? GivenAnswer{AnswerOption::Infinity, {}}
                     : GivenAnswer{AnswerOption::One, "0"};
    return {AnswerOption::One, std::to_string(right ? solution : solution + 1)};
}

// Solve on the run, answering the equation it shows.
inline RunStep AnswerShown(TrainingRun& run, bool right = true)
{
    const GivenAnswer answer = AnswerTo(run.EquationSolution(), right);
    return run.Answer(answer.option, answer.value);
}

// The verdict on an answer to an equation of that solution.
inline std::string ExpectedVerdict(SolutionCode solution, bool right)
{
    if (right)
        return "Your solution is correct";
    if (solution == NO_SOLUTION)
        return "Correct solution is: No solution";
    if (solution == INFINITE_SOLUTIONS)
        return "Correct solution is: Infinity of solutions";
    return "Correct solution is: x = " + std::to_string(solution);
}
