// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/run_texts.h"

std::string ProgressText(std::int64_t number, std::int32_t count)
{
    return "Equation " + std::to_string(number) + " / " + std::to_string(count);
}

std::int32_t SuccessPercent(std::int64_t correct, std::int32_t count)
{
    if (count <= 0)
        return 0;
    return static_cast<std::int32_t>(correct * 100 / count);
}

std::string EvaluationText(std::int64_t correct, std::int32_t percent)
{
    return "Correct answers = " + std::to_string(correct) +
           "; Success = " + std::to_string(percent) + "%";
}

Outcome EvaluationOutcome(std::int32_t percent)
{
    return percent < 50 ? Outcome::Fail : Outcome::Pass;
}
