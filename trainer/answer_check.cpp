// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/answer_check.h"

#include "trainer/integer_parse.h"

#include <cstdint>

namespace {

bool IsReserved(SolutionCode code)
{
    return code == NO_SOLUTION || code == INFINITE_SOLUTIONS || code == NO_ANSWER;
}

// Only the two named codes get words; any other prints as the value of x, 5 as "x = 5", so
// NO_ANSWER would come out as a number.
std::string CorrectSolutionText(SolutionCode solution)
{
    std::string text = "Correct solution is:";
    if (solution == NO_SOLUTION)
        text += " No solution";
    else if (solution == INFINITE_SOLUTIONS)
        text += " Infinity of solutions";
    else
        text += " x = " + std::to_string(solution);
    return text;
}

} // namespace

SolutionCode AnswerCode(AnswerOption option, std::string_view typed)
{
    switch (option) {
    case AnswerOption::One: {
        std::int32_t value = 0;
        // A typed 2147483647 is a number, not the option Infinity: a reserved code is no answer.
        if (ParseInteger(typed, value) != 0 || IsReserved(value))
            return NO_ANSWER;
        return value;
    }
    case AnswerOption::None:
        return NO_SOLUTION;
    case AnswerOption::Infinity:
        return INFINITE_SOLUTIONS;
    case AnswerOption::Nothing:
        break;
    }
    // Reached through Nothing, and by a value outside the enumerators.
    return NO_ANSWER;
}

Verdict JudgeAnswer(SolutionCode answer, SolutionCode solution)
{
    // Comparing codes is enough: AnswerCode never lets a typed number through as a reserved code,
    // so no number can match NO_SOLUTION or INFINITE_SOLUTIONS.
    if (answer == solution)
        return {Outcome::Pass, "Your solution is correct"};
    return {Outcome::Fail, CorrectSolutionText(solution)};
}
