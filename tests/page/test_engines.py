# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole run of the page by keyboard in one engine (Chromium, Firefox ESR or WebKitGTK), on
the site served under a sub-path with a strict Content-Security-Policy: right and wrong
answers, judged against a solver of the equation's own text, Next, the evaluation, Restart, the
error dialog's OK and Abort, the link that starts Solvendo again, Quit; and throughout, no
console error, uncaught exception or blocked resource.

    test_engines.py SITE ENGINE    ENGINE: chromium, firefox, webkit

A failing check names the screenshot it was made on."""

import json
import os
import re
import sys
import tempfile
from fractions import Fraction

sys.dont_write_bytecode = True  # nothing written into the source tree
import engines

RUNNING, ENDED = ("document.body && document.body.dataset.state === '%s'" % state
                  for state in ("running", "ended"))
# The page's own green and red, 5.6:1 on the field, where the desktop has lime and red.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window",
                       "controls.json")) as facts:
    PAGE_VERDICT = json.load(facts)["pageVerdict"]
GREEN, RED = ("rgb(%d, %d, %d)" % tuple(bytes.fromhex(PAGE_VERDICT[o][1:]))
              for o in ("pass", "fail"))

shots = tempfile.mkdtemp(prefix="solvendo-engines-")
failures = []

# One side, kx + m or m, as the run writes it: "-10x + 7", "x - 5", "-x", "-9".
TERM = r"(?:(?P<k{0}>-?\d*)x(?: (?P<s{0}>[+-]) (?P<m{0}>\d+))?|(?P<n{0}>-?\d+))"
EQUATION = re.compile(r"(?:(?P<a>-?\d*)\({0}\)|{1}) = {2}".format(
    TERM.format(1), TERM.format(2), TERM.format(3)))


def factor(text):
    """A written factor: "" is 1 and "-" is -1."""
    return {"": 1, "-": -1}[text] if text in ("", "-") else int(text)


def side(match, number):
    """The side's (k, m) in kx + m."""
    group = lambda name: match.group(name + str(number))  # noqa: E731
    if group("n") is not None:
        return 0, int(group("n"))
    k = factor(group("k"))
    m = int(group("m")) if group("m") else 0
    return k, -m if group("s") == "-" else m


def solve(equation):
    """The equation's solution, worked out exactly from its text a(bx + d) = cx + e: an
    integer, "none" or "infinity"; None for a text of another form."""
    match = EQUATION.fullmatch(equation)
    if not match:
        return None
    if match.group("a") is not None:
        a, (b, d) = factor(match.group("a")), side(match, 1)
    else:
        a, (b, d) = 1, side(match, 2)
    c, e = side(match, 3)
    # (ab - c)x = e - ad
    slope, constant = a * b - c, e - a * d
    if slope == 0:
        return "infinity" if constant == 0 else "none"
    x = Fraction(constant, slope)
    return int(x) if x.denominator == 1 else x


def shown(solution):
    return {"none": " No solution", "infinity": " Infinity of solutions"}.get(
        solution, " x = %s" % solution)


class Check:
    def __init__(self, engine):
        self.engine = engine
        self.number = 0

    def __call__(self, condition, what):
        self.number += 1
        if condition:
            print("ok: " + what)
            return True
        path = os.path.join(shots, "%s-%02d.png" % (self.engine.name, self.number))
        self.engine.screenshot().save(path)
        failures.append(what)
        print("FAILED: %s (screenshot: %s)" % (what, path))
        return False


def selected_whole(engine, element_id):
    return engine.evaluate("(() => { const e = document.getElementById('%s'); return "
                           "e.selectionStart === 0 && e.selectionEnd === e.value.length; })()"
                           % element_id)


def colour(engine, element_id):
    return engine.evaluate("getComputedStyle(document.getElementById('%s')).color" % element_id)


def answer(engine, solution, kind):
    """Chooses by the window's keys: typing the value, Alt+N, Alt+I; "nothing" chooses none."""
    if kind == "nothing":
        return
    right = kind == "right"
    if solution == "none":
        engine.key("n" if right else "i", ["Alt"])
    elif solution == "infinity":
        engine.key("i" if right else "n", ["Alt"])
    else:
        engine.type(str(solution if right else solution + 1))


def option_keys(engine, check):
    """Alt+I and Alt+N choose their options and stay on them; Alt+O goes on into the value."""
    for key, option in (("i", "SolInfinity"), ("n", "SolNone"), ("o", "SolOne")):
        engine.key(key, ["Alt"])
        focus = "SolSolution" if key == "o" else option
        check(engine.evaluate("document.getElementById('%s').checked" % option) and
              engine.focused() == focus, "Alt+%s chooses %s, the focus on %s"
              % (key.upper(), option, focus))


def run(engine, check, plan):
    """A run of len(plan) equations answered as planned; returns the number answered right."""
    for number, kind in enumerate(plan, 1):
        progress = engine.text("EquNumber")
        check(progress == "Equation %d / %d" % (number, len(plan)), "progress: %r" % progress)
        check(engine.focused() == "SolSolution", "the value of x has the focus")
        equation = engine.text("EquEquation")
        solution = solve(equation)
        if not check(isinstance(solution, (int, str)),
                     "%r has an integer solution or none or infinitely many: %r"
                     % (equation, solution)):
            return 0
        if kind == "wrong" and number == plan.index("wrong") + 1:
            option_keys(engine, check)
        answer(engine, solution, kind)
        if kind == "right" and isinstance(solution, int):
            check(engine.evaluate("document.getElementById('SolOne').checked"),
                  "typing the value chooses One solution")
        engine.key("Return")  # Solve
        verdict = engine.text("SolCheck")
        if kind == "right":
            check(verdict == "Your solution is correct" and colour(engine, "SolCheck") == GREEN,
                  "a right answer to %s: %r, green" % (equation, verdict))
        else:
            check(verdict == "Correct solution is:" + shown(solution) and
                  colour(engine, "SolCheck") == RED,
                  "a %s answer to %s: %r, red" % (kind, equation, verdict))
        engine.key("Return")  # Next, or after the last one Evaluation
    return plan.count("right")


def scenario(engine, site):
    check = Check(engine)
    engine.open(site.url)
    if not check(engine.wait_for(RUNNING, 60), "the page starts under the policy, at %s"
                 % site.url):
        print("\n".join(engine.errors))
        return
    check(engine.focused() == "EquTotal" and selected_whole(engine, "EquTotal"),
          "at start the count has the focus, its text selected")
    # The count's text is typed over.
    engine.type("4")
    engine.key("Return")  # Start
    right = run(engine, check, ["right", "wrong", "nothing", "wrong"])
    evaluation = engine.text("SolCheck")
    check(evaluation == "Correct answers = %d; Success = %d%%" % (right, right * 25) and
          colour(engine, "SolCheck") == RED, "the evaluation: %r, red" % evaluation)
    check(engine.focused() == "EquTotal" and selected_whole(engine, "EquTotal"),
          "at the evaluation the count has the focus, its text selected")
    check(engine.text("ButtonStart") == "Restart", "the one button reads Restart")

    # Restart with a run of one, answered rightly: the evaluation in green.
    engine.type("1")
    engine.key("Return")
    run(engine, check, ["right"])
    evaluation = engine.text("SolCheck")
    check(evaluation == "Correct answers = 1; Success = 100%" and
          colour(engine, "SolCheck") == GREEN, "the second evaluation: %r, green" % evaluation)

    # An emptied count: the error dialog, OK on Return; then again, and Abort.
    engine.key("Backspace")
    engine.key("Return")
    message = engine.text("ErrorDialogMessage")
    check(engine.evaluate("document.getElementById('ErrorDialog').open") and
          engine.focused() == "ErrorDialogOK" and
          message == '"" is an invalid integer.\n\nPress OK to ignore and risk data '
          'corruption.\nPress Abort to kill the program.',
          "the error dialog for an empty count, OK focused: %r" % message)
    engine.key("Return")
    check(not engine.evaluate("document.getElementById('ErrorDialog').open") and
          engine.wait_for(RUNNING, 1), "OK closes the dialog")
    engine.key("Return")  # the count is still empty
    engine.key("Tab")
    check(engine.focused() == "ErrorDialogAbort", "Tab moves from OK to Abort")
    engine.key("Return")
    ended = engine.wait_for(ENDED, 10)
    status = engine.text("status")
    check(ended and status == "Solvendo has ended. Start Solvendo again",
          "Abort ends Solvendo and the page says so: %r" % status)
    check(engine.evaluate("document.activeElement.textContent") == "Start Solvendo again",
          "the link to start again has the focus")

    # The link starts it again; a click on the footer and back into the count, then Quit.
    engine.key("Return")
    check(engine.wait_for(RUNNING, 60), "the link starts Solvendo again")
    engine.click("footer", (2, 2))  # on its text, not on a link
    engine.click("#EquTotal")
    engine.key("a", ["Ctrl"])
    engine.type("12")
    check(engine.value("EquTotal") == "12", "after a click on the footer and back into the "
          "count, typing works: %r" % engine.value("EquTotal"))
    engine.key("Tab")
    engine.key("Tab")
    check(engine.focused() == "ButtonClose", "Tab goes from the count past Start to Quit")
    engine.key("Space")
    ended = engine.wait_for(ENDED, 10)
    check(ended and engine.text("status").startswith("Solvendo has ended."),
          "Quit ends Solvendo")

    errors = list(engine.errors)
    check(errors == [], "no console error, uncaught exception or blocked resource: %s" % errors)
    # That the policy holds and the errors are heard: an inline script, an error logged and
    # one thrown must each be reported.
    engine.evaluate("(() => { const s = document.createElement('script'); s.textContent = "
                    "'1'; document.head.append(s); console.error('logged'); "
                    "setTimeout(() => { throw new Error('thrown'); }); return 1; })()")
    engine.pump(0.5)
    heard = engine.errors[len(errors):]
    check(len(heard) == 3 and any("logged" in e for e in heard) and
          any("thrown" in e for e in heard), "errors are heard, the inline script blocked: %s"
          % heard)


def main():
    folder, name = sys.argv[1], sys.argv[2]
    with engines.ENGINES[name]() as engine:
        site = engines.Site(folder, probe=engine.needs_probe)
        try:
            scenario(engine, site)
        finally:
            site.close()
    if failures:
        print("%d checks failed; screenshots in %s" % (len(failures), shots))
        sys.exit(1)


if __name__ == "__main__":
    main()
