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

std::string SpokenText(std::string_view text)
{
    constexpr std::string_view minus = "\xE2\x88\x92"; // U+2212 in UTF-8
    std::string spoken;
    spoken.reserve(text.size());
    for (const char c : text) {
        if (c == '-')
            spoken += minus;
        else
            spoken += c;
    }
    return spoken;
}
