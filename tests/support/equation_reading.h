// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An equation's text read back as a reader of it would, and its solution checked by putting
// values in: written apart from the generator's code, so that a test can hold the generator's
// text and solution code against them.

#include "generator/equation_generator.h"
#include "generator/solution_code.h"

#include <QString>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace equation_reading {

class Reader
{
public:
    explicit Reader(std::string_view text) : m_rest(text) {}

    std::optional<Equation> Read()
    {
        Equation eq;
        const bool opened = Factor(eq.a);
        if (!Term(eq.b, eq.d) || eq.b == 0)
            return std::nullopt;
        if (opened && !Take(")"))
            return std::nullopt;
        if (!Take(" = ") || !Term(eq.c, eq.e) || !m_rest.empty())
            return std::nullopt;
        return eq;
    }

private:
    bool Take(std::string_view expected)
    {
        if (!m_rest.starts_with(expected))
            return false;
        m_rest.remove_prefix(expected.size());
        return true;
    }

    std::optional<std::int32_t> Digits()
    {
        std::int32_t value = 0;
        const auto [end, error] =
            std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value);
        if (error != std::errc() || end == m_rest.data() || value < 0)
            return std::nullopt;
        m_rest.remove_prefix(static_cast<std::size_t>(end - m_rest.data()));
        return value;
    }

    // Whether the left side opens parentheses; a is the factor in front of them.
    bool Factor(std::int32_t& a)
    {
        const std::string_view start = m_rest;
        const bool minus = Take("-");
        const std::optional<std::int32_t> digits = Digits();
        if ((minus || digits) && Take("(")) {
            a = (minus ? -1 : 1) * digits.value_or(1);
            return true;
        }
        m_rest = start;
        a = 1;
        return false;
    }

    // kx + m, or a bare number m with k = 0.
    bool Term(std::int32_t& k, std::int32_t& m)
    {
        const std::int32_t sign = Take("-") ? -1 : 1;
        const std::optional<std::int32_t> digits = Digits();
        if (!Take("x")) {
            k = 0;
            m = sign * digits.value_or(0);
            return digits.has_value();
        }
        k = sign * digits.value_or(1);
        m = 0;
        const std::int32_t constantSign = Take(" + ") ? 1 : Take(" - ") ? -1 : 0;
        if (constantSign == 0)
            return true;
        const std::optional<std::int32_t> constant = Digits();
        m = constantSign * constant.value_or(0);
        return constant.has_value();
    }

    std::string_view m_rest;
};

} // namespace equation_reading

// The coefficients of a text such as 3(2x - 5) = -x - 1, or nothing when it is no equation
// with x on the left: no digits before x mean 1, a lone minus -1, no parentheses a factor of
// 1, a missing constant 0.
inline std::optional<Equation> ReadEquation(std::string_view text)
{
    return equation_reading::Reader(text).Read();
}

inline std::optional<Equation> ReadEquation(const QString& text)
{
    const std::string latin = text.toStdString();
    return ReadEquation(std::string_view(latin));
}

// The left side less the right side of a(bx + d) = cx + e at x, in 64 bits.
inline std::int64_t SideDifference(const Equation& eq, std::int64_t x)
{
    return std::int64_t{eq.a} * (eq.b * x + eq.d) - (eq.c * x + eq.e);
}

// Whether s is the solution code of the equation, found by putting values in: the sides
// differ alike at every x for no solution, never for infinitely many, and only at one x
// otherwise, which s must be.
inline bool Solves(const Equation& eq, SolutionCode s)
{
    const bool flat = SideDifference(eq, 0) == SideDifference(eq, 1);
    if (s == NO_SOLUTION)
        return flat && SideDifference(eq, 0) != 0;
    if (s == INFINITE_SOLUTIONS)
        return flat && SideDifference(eq, 0) == 0;
    return !flat && SideDifference(eq, s) == 0;
}
