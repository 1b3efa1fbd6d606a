# SPDX-License-Identifier: GPL-3.0-or-later
"""The learner of the page's tests: what the page says (the verdicts, the evaluation, the
dialog's text and the colours, from learner.json, which tests/page/page_run.js reads too), how
a learner works out an equation (a solver of its own, exact, over the equation's text) and
answers it by the window's keys, and the states the page's body is in."""

import json
import os
import re
from fractions import Fraction

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "learner.json"),
          encoding="utf-8") as fixture:
    FIXTURE = json.load(fixture)

# The page's own green and red, where the desktop has lime and red.
GREEN, RED = (tuple(FIXTURE["colours"][name]) for name in ("green", "red"))
PINNED = FIXTURE["pinnedRun"]
RIGHT = FIXTURE["verdicts"]["right"]


def state_is(state):
    """An expression that holds once the page's body is in state: loading, running, ended,
    failed or unsupported."""
    return "document.body && document.body.dataset.state === %s" % json.dumps(state)


RUNNING, ENDED, FAILED, UNSUPPORTED = (state_is(s) for s in
                                       ("running", "ended", "failed", "unsupported"))

ENDED_TEXT = "Solvendo has ended. Start Solvendo again"
AGAIN = "Start Solvendo again"


def verdict(solution, answer):
    """The verdict on an answer ("right", "wrong" or "nothing") to an equation whose solution
    is solution: a number, "none" or "infinity"."""
    if answer == "right":
        return RIGHT
    return FIXTURE["verdicts"][kind(solution)].format(x=solution)


def evaluation(right, total):
    return FIXTURE["evaluation"].format(right=right, percent=right * 100 // total)


def dialog_text(message):
    return FIXTURE["dialog"].format(message=message)


def kind(solution):
    """"one", "none" or "infinity"."""
    return solution if solution in ("none", "infinity") else "one"


# A side's tokens: numbers, x, signs and brackets; blanks between them.
TOKEN = re.compile(r"\s*(\d+|x|[-+()])")


def _side(text):
    """A side of an equation as (k, m) of kx + m, by a reading of its own: sums of terms, each a
    number, x, n x, (sum) or n(sum), with signs in front of terms."""
    tokens, at = [], 0
    while at < len(text.rstrip()):
        match = TOKEN.match(text, at)
        if not match:
            raise ValueError("not a linear expression: %r" % text)
        tokens.append(match.group(1))
        at = match.end()
    tokens.append(None)
    position = 0

    def peek():
        return tokens[position]

    def take(expected=None):
        nonlocal position
        token = tokens[position]
        if expected is not None and token != expected:
            raise ValueError("%r expected in %r" % (expected, text))
        position += 1
        return token

    def term():
        factor = Fraction(int(take())) if peek() and peek().isdigit() else None
        if peek() == "x":
            take()
            return (factor if factor is not None else Fraction(1), Fraction(0))
        if peek() == "(":
            take()
            k, m = total()
            take(")")
            scale = factor if factor is not None else Fraction(1)
            return scale * k, scale * m
        if factor is None:
            raise ValueError("a term expected in %r" % text)
        return Fraction(0), factor

    def total():
        k = m = Fraction(0)
        sign = 1
        if peek() in ("+", "-"):
            sign = -1 if take() == "-" else 1
        while True:
            tk, tm = term()
            k, m = k + sign * tk, m + sign * tm
            if peek() not in ("+", "-"):
                return k, m
            sign = -1 if take() == "-" else 1

    result = total()
    take(None)
    return result


def solve(equation):
    """The equation's solution, exact: an int or a Fraction, "none" or "infinity"."""
    sides = equation.split("=")
    if len(sides) != 2:
        raise ValueError("not an equation: %r" % equation)
    (lk, lm), (rk, rm) = (_side(s) for s in sides)
    slope, constant = lk - rk, rm - lm
    if slope == 0:
        return "infinity" if constant == 0 else "none"
    x = constant / slope
    return int(x) if x.denominator == 1 else x


def wrong_value(solution):
    return solution + 1


def answer_by_keys(engine, solution, answer):
    """Gives the answer ("right", "wrong" or "nothing") by the window's keys: a value typed
    into the value of x, which chooses One solution (Alt+O first for a wrong one); Alt+N or
    Alt+I, the other of the two for a wrong one. The focus is on the value."""
    if answer == "nothing":
        return
    right = answer == "right"
    if solution == "none":
        engine.key("n" if right else "i", ["Alt"])
    elif solution == "infinity":
        engine.key("i" if right else "n", ["Alt"])
    elif right:
        engine.type(str(solution))
    else:
        # Alt+O chooses One solution and goes on into the value field.
        engine.key("o", ["Alt"])
        engine.type(str(wrong_value(solution)))


def contrast(one, other):
    """WCAG's contrast ratio of two sRGB colours, each (r, g, b) from 0 to 255."""
    def luminance(rgb):
        def channel(c):
            c /= 255
            return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = (channel(c) for c in rgb)
        return 0.2126 * r + 0.7152 * g + 0.0722 * b
    light, dark = sorted((luminance(one), luminance(other)), reverse=True)
    return (light + 0.05) / (dark + 0.05)
