// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/run_texts.h"

// Builds the strings a run shows and the percentage behind them, and rewrites such a string for
// speech, in free functions that keep no state between calls.
std::string ProgressText(std::int64_t number, std::int32_t count)
{
    return "Equation " + std::to_string(number) + " / " + std::to_string(count);
}

std::int32_t SuccessPercent(std::int64_t correct, std::int32_t count)
{
    if (count <= 0)
        return 0;
    // Multiplying before dividing keeps the fraction: 2 of 3 gives 200 / 3 = 66, where 2 / 3 would
    // already be 0.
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
    constexpr std::string_view slash = " / ";
    std::string spoken;
    spoken.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '-') {
            spoken += minus;
        } else if (text.substr(i).starts_with(slash)) {
            spoken += " of ";
            // The loop's own ++i steps over the third byte, so "Equation 3 / 10" becomes "Equation
            // 3 of 10".
            i += slash.size() - 1;
        } else {
            spoken += text[i];
        }
    }
    return spoken;
}
