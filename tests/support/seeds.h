// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generator/equation_generator.h"
#include "generator/random_source.h"
#include "generator/solution_code.h"

#include <cstdint>
#include <optional>
#include <string>

// The solution code of the first equation a run started on seed draws.
inline SolutionCode FirstSolution(std::uint32_t seed)
{
    ReseedRandomSource(seed);
    std::string text;
    SolutionCode solution = 0;
    GenerateEquation(text, solution);
    return solution;
}

// The lowest seed from 1 up whose first equation's solution code satisfies wanted.
template <typename Predicate>
std::optional<std::uint32_t> FirstSeedWhere(Predicate wanted, std::uint32_t limit = 1'000'000)
{
    for (std::uint32_t seed = 1; seed < limit; ++seed)
        if (wanted(FirstSolution(seed)))
            return seed;
    return std::nullopt;
}
