#include "generator/equation_generator.h"

#include "generator/random_source.h"

namespace {

std::int32_t DrawCoefficient()
{
    return DrawRandom(21) - 10;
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
    text = EquationText(eq);
    solution = EquationSolution(eq);
}

bool IsAccepted(const Equation& e)
{
    const std::int32_t u = e.a * e.b - e.c;
    const std::int32_t v = e.e - e.a * e.d;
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
    const std::int32_t u = e.a * e.b - e.c;
    const std::int32_t v = e.e - e.a * e.d;
    if (u == 0)
        return v == 0 ? INFINITE_SOLUTIONS : NO_SOLUTION;
    return v / u;
}

std::string EquationText(const Equation& e)
{
    std::string text;
    if (e.a == -1)
        text = "-(";
    else if (e.a != 1)
        text = std::to_string(e.a) + "(";
    text += TermText(e.b, e.d);
    if (e.a != 1)
        text += ")";
    text += " = ";
    text += TermText(e.c, e.e);
    return text;
}

std::string TermText(std::int32_t k, std::int32_t m)
{
    if (k == 0)
        return std::to_string(m);
    std::string text = k == 1 ? "x" : k == -1 ? "-x" : std::to_string(k) + "x";
    if (m > 0)
        text += " + " + std::to_string(m);
    else if (m < 0)
        text += " - " + std::to_string(-m);
    return text;
}
