// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generator/equation_generator.h"

#include <initializer_list>

// Every (a, b, c, d, e) the generator could hand out: a in -5..-1 and 1..5, the rest in
// -10..10. Walk it with
//     Equation eq = FirstCandidate();
//     do { ... } while (NextCandidate(eq));

inline Equation FirstCandidate()
{
    return Equation{-5, -10, -10, -10, -10};
}

// Steps to the next candidate, the last coefficient fastest; false after the last one.
inline bool NextCandidate(Equation& eq)
{
    for (std::int32_t* value : {&eq.e, &eq.d, &eq.c, &eq.b}) {
        if (*value < 10) {
            ++*value;
            return true;
        }
        *value = -10;
    }
    if (eq.a == 5)
        return false;
    eq.a = eq.a == -1 ? 1 : eq.a + 1;
    return true;
}
