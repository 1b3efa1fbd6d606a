// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Equation generation, the bottom of the pipeline: the random source feeds the
// equation generator, which hands each equation's text and solution code up to the trainer.

#include <cstdint>

// One integer that holds either the unique solution x of an equation or the learner's
// answer. Three values far outside any real solution carry the other outcomes.
using SolutionCode = std::int32_t;

inline constexpr SolutionCode NO_SOLUTION = -2147483647;       // 0x80000001
inline constexpr SolutionCode INFINITE_SOLUTIONS = 2147483647; // 0x7FFFFFFF
// The learner gave no usable answer; the generator never produces it.
inline constexpr SolutionCode NO_ANSWER = 1073741823; // 0x3FFFFFFF
