// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generator/solution_code.h"

#include <cstdint>
#include <string>

// An equation a(bx + d) = cx + e. Collected, it reads (ab - c)x = e - ad.
struct Equation
{
    std::int32_t a = 1; // the factor before the parentheses; 1 means there are none
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;
    std::int32_t e = 0;

    friend bool operator==(const Equation&, const Equation&) = default;
};

// Draws a new equation from the random source and writes its text and solution code.
void GenerateEquation(std::string& text, SolutionCode& solution);

// Draws the coefficients of an equation the generator accepts.
Equation DrawEquation();

// Whether the generator hands out e: x on the left, two terms inside any parentheses,
// an integer solution where there is exactly one, and not of the form bx = cx.
bool IsAccepted(const Equation& e);

// The text the learner sees, such as 3(2x - 5) = -x - 1.
std::string EquationText(const Equation& e);

// The unique solution, NO_SOLUTION or INFINITE_SOLUTIONS. Needs an accepted equation.
SolutionCode EquationSolution(const Equation& e);

// The term kx + m of one side, such as -10x + 7, x - 5, -9 or 0.
std::string TermText(std::int32_t k, std::int32_t m);
