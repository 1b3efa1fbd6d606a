// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of a run's progress and evaluation, and the success rate they show. TrainingRun
// (trainer/training_run.h) puts them in what a view shows.

#include "trainer/answer_check.h"

#include <cstdint>
#include <string>
#include <string_view>

// "Equation n / count".
std::string ProgressText(std::int64_t number, std::int32_t count);

// Truncated toward zero; a count of 0 or less started no run, so there is nothing to rate.
std::int32_t SuccessPercent(std::int64_t correct, std::int32_t count);

// "Correct answers = c; Success = p%".
std::string EvaluationText(std::int64_t correct, std::int32_t percent);

// A pass from 50 % up.
Outcome EvaluationOutcome(std::int32_t percent);

// A shown text as screen readers are to speak it: each hyphen-minus becomes the minus sign,
// U+2212, which they read as "minus" at every punctuation level, where the hyphen-minus is
// read as "dash" or "hyphen", or left out; the progress's slash becomes "of".
std::string SpokenText(std::string_view text);
