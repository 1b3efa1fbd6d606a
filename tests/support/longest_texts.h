// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The longest texts the handlers write into each display field during a run of up to 100
// equations: whatever holds for the window's texts must hold for these.

#include <QString>

#include <vector>

// Field name and text, with a row name for QtTest.
struct WrittenText
{
    const char* row;
    QString field;
    QString text;
};

inline std::vector<WrittenText> LongestWrittenTexts()
{
    return {
        {"evaluation of a hundred", "SolCheck", "Correct answers = 100; Success = 100%"},
        {"infinite verdict", "SolCheck", "Correct solution is: Infinity of solutions"},
        {"lowest solution", "SolCheck", "Correct solution is: x = -60"},
        {"progress of a hundred", "EquNumber", "Equation 100 / 100"},
        {"longest equation", "EquEquation", "-5(-10x - 10) = -10x - 10"},
    };
}
