// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/equation_generator.h"

#include "generator/random_source.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace {

// Room for any 32-bit coefficients, not only the generator's (whose longest text has 25
// characters), so that no input can write past the end.
constexpr std::size_t NumberLength = std::numeric_limits<std::int32_t>::digits10 + 2;
constexpr std::size_t TermLength = NumberLength + 1 + 3 + NumberLength; // kx - m
constexpr std::size_t EquationLength = NumberLength + 1 + TermLength + 1 + 3 + TermLength;
using TermBuffer = std::array<char, TermLength>;
using EquationBuffer = std::array<char, EquationLength>;

template <typename Integer> char* WriteNumber(char* out, Integer n)
{
    return std::to_chars(out, out + NumberLength, n).ptr;
}

char* WriteText(char* out, std::string_view text)
{
    return std::copy(text.begin(), text.end(), out);
}

// Writes the term kx + m of one side, such as -10x + 7, x - 5, -9 or 0; returns its end.
char* WriteTerm(char* out, std::int32_t k, std::int32_t m)
{
    if (k == 0)
        return WriteNumber(out, m);
    if (k == -1)
        *out++ = '-';
    else if (k != 1)
        out = WriteNumber(out, k);
    *out++ = 'x';
    if (m > 0)
        out = WriteNumber(WriteText(out, " + "), m);
    else if (m < 0)
        // Negated as unsigned, which even the lowest 32-bit value survives.
        out = WriteNumber(WriteText(out, " - "), 0u - static_cast<std::uint32_t>(m));
    return out;
}

char* WriteEquation(char* out, const Equation& e)
{
    if (e.a == -1)
        *out++ = '-';
    else if (e.a != 1)
        out = WriteNumber(out, e.a);
    if (e.a != 1)
        *out++ = '(';
    out = WriteTerm(out, e.b, e.d);
    if (e.a != 1)
        *out++ = ')';
    out = WriteText(out, " = ");
    return WriteTerm(out, e.c, e.e);
}

std::int32_t DrawCoefficient()
{
    return DrawRandom(21) - 10;
}

// The equation collected as ux = v.
struct Collected
{
    std::int32_t u;
    std::int32_t v;
};

Collected Collect(const Equation& e)
{
    return {e.a * e.b - e.c, e.e - e.a * e.d};
}

} // namespace

Equation DrawEquation()
{
    Equation eq;
    if (DrawRandom(2) != 0) {
        eq.a = DrawRandom(11) - 5;
        if (eq.a == 0)
            eq.a = 1;
    }
    do {
        // All four are drawn in every attempt, so each attempt takes the same share of the
        // sequence.
        eq.b = DrawCoefficient();
        eq.c = DrawCoefficient();
        eq.d = DrawCoefficient();
        eq.e = DrawCoefficient();
        // Once dropped, the factor stays 1 for the later attempts of this equation too.
        if (eq.d == 0 || eq.b == 0)
            eq.a = 1;
    } while (!IsAccepted(eq));
    return eq;
}

void GenerateEquation(std::string& text, SolutionCode& solution)
{
    const Equation eq = DrawEquation();
    EquationBuffer buffer;
    // assign reuses the caller's buffer instead of making a new string for each equation.
    text.assign(buffer.data(), WriteEquation(buffer.data(), eq));
    solution = EquationSolution(eq);
}

bool IsAccepted(const Equation& e)
{
    const auto [u, v] = Collect(e);
    if (u != 0 && v % u != 0)
        return false;
    if (e.b == 0)
        return false;
    if (e.a != 1 && e.d == 0)
        return false;
    return !(e.d == 0 && e.e == 0 && e.c != 0);
}

SolutionCode EquationSolution(const Equation& e)
{
    const auto [u, v] = Collect(e);
    if (u == 0)
        return v == 0 ? INFINITE_SOLUTIONS : NO_SOLUTION;
    return v / u;
}

std::string EquationText(const Equation& e)
{
    EquationBuffer buffer;
    return {buffer.data(), WriteEquation(buffer.data(), e)};
}

std::string TermText(std::int32_t k, std::int32_t m)
{
    TermBuffer buffer;
    return {buffer.data(), WriteTerm(buffer.data(), k, m)};
}
