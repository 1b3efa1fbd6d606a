# SPDX-License-Identifier: GPL-3.0-or-later
"""The site used as learners use it, each case in Chromium, Firefox ESR and WebKitGTK alike
(engines.py), except the few that need Chromium's DevTools, which say why: by the keyboard, by
clicks, from file://, installed and offline; in Chromium also by taps and an on-screen
keyboard's text, zoomed, and as the accessibility tree gives it to screen readers. The site is
served under a sub-path with a strict Content-Security-Policy, and its pages carry a probe
script that stops the clock at the run of learner.json, whose equations meet every kind of
answer; every verdict is checked against the learner's own solver (learner.py).

    test_page.py --list                 the cases, "CASE ENGINE" a line
    test_page.py --expect TESTS         fails unless TESTS, with commas between, name each run
                                        as web_CASE_ENGINE
    test_page.py --site SITE [--cmake CMAKE --settings SETTINGS --script SCRIPT] CASE ENGINE

The update case writes a newer version of the site with SCRIPT (packaging/web_site.cmake)
from the build's SETTINGS. A failing check names the screenshot taken at its failure.
Every function named case_* is a case: the list has no other source."""

import argparse
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
import xml.etree.ElementTree as ElementTree

from PIL import Image

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
import learner  # noqa: E402
from learner import GREEN, RED  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
UI = os.path.join(SOURCE, "window", "tform1.ui")
SIZE = (296, 333)
with open(os.path.join(SOURCE, "window", "controls.json")) as facts:
    FACTS = json.load(facts)
# The window's grey, Fusion's, as on the desktop, and the page's around it.
WINDOW_GREY, PAGE_GREY = FACTS["fusion"]["window"], FACTS["page"]
FORM = tuple(bytes.fromhex(WINDOW_GREY[1:]))

# The window's tab stops at each moment of a run, in the order Tab takes them.
STOPS_AT_START = ["EquTotal", "ButtonStart", "ButtonClose"]
# With nothing chosen the options are a web radio group: Tab enters it at its first option, and
# from the value goes on past its last.
STOPS_NOTHING_CHOSEN = ["SolOne", "SolSolution", "ButtonSolve", "ButtonStart", "ButtonClose"]
STOPS_VALUE_TYPED = ["SolOne", "SolSolution", "ButtonSolve", "ButtonStart", "ButtonClose"]
STOPS_NONE_CHOSEN = ["SolSolution", "SolNone", "ButtonSolve", "ButtonStart", "ButtonClose"]
STOPS_AFTER_VERDICT = ["SolOne", "ButtonStart", "ButtonClose"]
STOPS_AFTER_NOTHING = ["ButtonStart", "ButtonClose"]
STOPS_AT_EVALUATION = ["EquTotal", "ButtonStart", "ButtonClose"]

OPTIONS = ("SolOne", "SolNone", "SolInfinity")


def read_layout():
    """The controls of tform1.ui: kind, text, accessible name and description."""
    root = ElementTree.parse(UI).getroot()
    controls = {}
    for widget in root.find("widget").findall("widget"):
        def prop(name):
            node = widget.find("property[@name='%s']/*" % name)
            return node.text if node is not None else None
        controls[widget.get("name")] = {
            "class": widget.get("class"), "text": prop("text") or "",
            "name": prop("accessibleName"), "description": prop("accessibleDescription"),
            "buddy": prop("buddy"), "readOnly": prop("readOnly") == "true",
        }
    return controls


CONTROLS = read_layout()


def expected_tree():
    """Each control's role and name, and description where the layout gives one, as screen
    readers are to get them."""
    roles = {"QPushButton": "button", "QRadioButton": "radio"}
    labels = {c["buddy"]: c["text"] for c in CONTROLS.values() if c["buddy"]}
    expected = {}
    for ident, control in CONTROLS.items():
        if control["class"] == "QLabel":
            continue
        if control["class"] == "QLineEdit":
            role = "status" if control["readOnly"] else "textbox"
        else:
            role = roles[control["class"]]
        # An option whose caption goes on to label the value beside it is named by what
        # comes before the colon: "One solution".
        caption = control["text"].split(":")[0] if role == "radio" else control["text"]
        expected[ident] = (role, control["name"] or labels.get(ident) or caption,
                           control["description"] or "")
    expected["SolutionGroup"] = ("radiogroup", CONTROLS["Label2"]["text"], "")
    expected["TForm1"] = ("form", "Drill for linear equations in one variable", "")
    expected["Window"] = ("region", "Solvendo's window", "")
    return expected


shots = tempfile.mkdtemp(prefix="solvendo-page-")
failures = []


class Page:
    """One engine on the site, with the test's checks: a failed check saves a screenshot."""

    def __init__(self, engine, site, options):
        self.engine = engine
        self.site = site
        self.options = options
        self.check = engines.Checks(engine, shots, failures)

    def js(self, expression):
        return self.engine.evaluate(expression)

    def element(self, ident):
        return "document.getElementById(%s)" % json.dumps(ident)

    def text(self, ident):
        """A field's value, or an element's text."""
        return self.js("(e => e.tagName === 'INPUT' ? e.value : e.textContent)(%s)"
                       % self.element(ident))

    def focused(self):
        return self.engine.focused()

    def rect(self, ident):
        return self.js("(r => [r.left, r.top, r.width, r.height])(%s.getBoundingClientRect())"
                       % self.element(ident))

    def colour(self, ident, what="color"):
        value = self.js("getComputedStyle(%s).%s" % (self.element(ident), what))
        return tuple(int(c) for c in re.findall(r"\d+", value)[:3])

    def selected_all(self, ident):
        return self.js("(e => document.activeElement === e && e.selectionStart === 0 && "
                       "e.selectionEnd === e.value.length)(%s)" % self.element(ident))

    def chosen(self):
        """The options that are checked."""
        return self.js("[%s].filter(id => document.getElementById(id).checked)"
                       % ", ".join(json.dumps(o) for o in OPTIONS))

    def open(self, url):
        """Opens url; wait then tells the page that was open before from the new one, which may
        be at the same address."""
        self.js("window.solvendoTestLeft = true")
        self.engine.open(url)

    def wait(self, expression, seconds=30):
        """The value of expression in the page opened last once it holds, or None."""
        return self.engine.wait_for("!window.solvendoTestLeft && (%s)" % expression, seconds)

    def focus(self, ident):
        self.js("%s.focus()" % self.element(ident))

    def shot(self, name):
        """A screenshot, for the cases that read its pixels."""
        image = self.engine.screenshot()
        image.save(os.path.join(shots, "%s-%s.png" % (self.engine.name, name)))
        return image


def chromium_only(reason):
    """Marks a case that runs in Chromium alone, for the reason given."""
    def mark(case):
        case.chromium_only = reason
        return case
    return mark


def served(**site):
    """The keywords of the case's engines.Site: probe=False for the site as it is."""
    def mark(case):
        case.site = site
        return case
    return mark


def check_tabs(page, moment, expected):
    """Tab from just before the window goes through expected, in order, and then leaves the
    window for the page's footer; each field it enters has its text selected. The focus then
    goes back where it was, the field's text selected again if it was."""
    before = page.focused()
    selected = before and page.selected_all(before)
    page.js("(() => { const s = document.createElement('span'); s.id = 'BeforeWindow'; "
            "s.tabIndex = 0; document.body.prepend(s); s.focus(); })()")
    visited = []
    unselected = []
    for _ in range(len(expected) + 1):
        page.engine.key("Tab")
        ident = page.focused()
        if page.js("document.activeElement.closest('footer') !== null"):
            ident = "footer"
        visited.append(ident)
        # A field entered by Tab has its text selected.
        if page.js("document.activeElement.type === 'text'") and not page.selected_all(ident):
            unselected.append(ident)
    page.js("document.getElementById('BeforeWindow').remove()")
    if before:
        page.focus(before)
        if selected:
            page.js("%s.select()" % page.element(before))
    page.check(visited == expected + ["footer"], "%s, Tab goes %s: %s"
               % (moment, expected + ["footer"], visited))
    page.check(unselected == [], "%s, the fields that Tab enters have their text selected: %s"
               % (moment, unselected or "all do"))


def check_errors(page, what):
    if not page.engine.hears_errors(page.site):
        print("not heard in %s without the probe: the errors %s" % (page.engine.name, what))
        return
    errors = list(page.engine.errors)
    page.check(errors == [], "no console error, uncaught exception or blocked resource %s: %s"
               % (what, errors))


def start(page, url=None):
    """Opens the page and waits for the run: the window whole, centred, the count focused."""
    page.open(url or page.site.url)
    if not page.check(page.wait(learner.RUNNING, 60),
                      "the page starts Solvendo at %s" % (url or page.site.url)):
        print("\n".join(page.engine.errors))
        return False
    x, y, w, h = page.rect("TForm1")
    width, height = page.js("[innerWidth, innerHeight]")
    page.check((w, h) == SIZE, "the window is %d x %d: %s x %s" % (SIZE + (w, h)))
    if width > w + 40 and height > h + 80:
        page.check(abs(x + w / 2 - width / 2) <= 2 and abs(y + h / 2 - height / 2) <= 40,
                   "the window is centred on the page (at %s, %s of %s x %s)"
                   % (x, y, width, height))
    page.check(page.js("document.title") == "Solvendo", "the page's title is Solvendo")
    page.check(page.selected_all("EquTotal"),
               "at start the count has the focus, its text selected")
    return True


def begin(page, count):
    """Types the count over the count's text, and Start or Restart by Return."""
    page.focus("EquTotal")
    page.engine.key("a", ["Ctrl"])
    page.engine.type(str(count))
    page.engine.key("Return")


def equation(page, number, total):
    """The equation shown as the number-th of total, and its solution; the focus on the value,
    the count locked."""
    progress, text = page.text("EquNumber"), page.text("EquEquation")
    page.check(progress == "Equation %d / %d" % (number, total), "progress: %r" % progress)
    page.check(page.focused() == "SolSolution" and page.selected_all("SolSolution"),
               "the value of x has the focus for equation %d: %s" % (number, page.focused()))
    try:
        solution = learner.solve(text)
    except ValueError as error:
        page.check(False, "the learner reads the equation %r: %s" % (text, error))
        return text, None
    return text, solution


def judge(page, text, solution, answer, last):
    """Solve by Return (or, for no answer, Space on Solve): the verdict, its colour, the one
    button's caption."""
    if answer == "nothing":
        # Solve pressed on itself: disabled by its verdict, it passes the focus on to the
        # next button, as on the desktop.
        page.engine.key("Tab")
        page.engine.key("Space")
        page.check(page.focused() == "ButtonStart",
                   "Solve, disabled, passes the focus on to Next: %s" % page.focused())
    else:
        page.engine.key("Return")
    verdict = page.text("SolCheck")
    colour = GREEN if answer == "right" else RED
    page.check(verdict == learner.verdict(solution, answer) and page.colour("SolCheck") == colour,
               "a %s answer to %s: %r, in %s" % (answer, text, verdict, colour))
    caption = "Evaluation" if last else "Next"
    page.check(page.text("ButtonStart") == caption and
               page.js("document.getElementById('ButtonSolve').disabled"),
               "after the verdict Solve is disabled and the one button reads %r: %r"
               % (caption, page.text("ButtonStart")))


def check_cleared(page, moment):
    """The answer area as a new equation has it: no value, no option, no verdict."""
    value, chosen = page.text("SolSolution"), page.chosen()
    page.check(value == "" and chosen == [], "%s the value and the options are cleared: %r, %s"
               % (moment, value, chosen))


def check_count_locked(page, count):
    """The count during a run: read-only, in the window's grey, and typing into it changes
    nothing."""
    page.check(page.js("document.getElementById('EquTotal').readOnly") and
               page.colour("EquTotal", "backgroundColor") == page.colour("TForm1",
                                                                         "backgroundColor"),
               "during the run the count is read-only, in the window's grey")
    page.engine.click("#EquTotal")
    page.engine.type("5")
    page.check(page.text("EquTotal") == str(count), "typing into the count during the run "
               "leaves it %r: %r" % (str(count), page.text("EquTotal")))
    page.engine.click("#SolSolution")


def check_count_free(page, count):
    """The count at the evaluation: editable, white, focused with its text selected."""
    page.check(not page.js("document.getElementById('EquTotal').readOnly") and
               page.colour("EquTotal", "backgroundColor") != page.colour("TForm1",
                                                                         "backgroundColor"),
               "at the evaluation the count is editable again, in the fields' white")
    page.check(page.focused() == "EquTotal" and page.selected_all("EquTotal") and
               page.text("EquTotal") == str(count),
               "at the evaluation the count has the focus, its text %r selected" % str(count))


def pinned_equations(page, number, text):
    """The pinned run's equation of the kind learner.json says: else the generator has changed,
    and the clock must be found again."""
    kinds = learner.PINNED["kinds"]
    try:
        kind = learner.kind(learner.solve(text))
    except ValueError:
        kind = None
    page.check(kind == kinds[number - 1],
               "the pinned run's equation %d, %r, has %s: %s (if the equations changed, find a "
               "clock whose run meets every kind: node page_run.js RUN_JS WASM --find %d, and "
               "write it into learner.json)" % (number, text, kinds[number - 1], kind,
                                                len(kinds)))


def option_keys(page):
    """Alt+I and Alt+N choose their options and stay on them; Alt+O goes on into the value."""
    for key, option in (("i", "SolInfinity"), ("n", "SolNone"), ("o", "SolOne")):
        page.engine.key(key, ["Alt"])
        focus = "SolSolution" if key == "o" else option
        page.check(page.chosen() == [option] and page.focused() == focus,
                   "Alt+%s chooses %s, the focus on %s: %s, %s"
                   % (key.upper(), option, focus, page.chosen(), page.focused()))
    page.js("document.getElementById('SolSolution').select()")


def case_run(page):
    """Two runs of the pinned four equations by keyboard, each kind answered rightly in one and
    wrongly in the other, and once not at all: each verdict and its colour, the tab stops at
    each moment, the answer area cleared at Next, the count locked through the run and free at
    the evaluation; the evaluation in both its colours; a click on the footer and back into the
    count; a Restart with one; the policy, and the errors heard."""
    if not start(page):
        return
    engine = page.engine
    check_tabs(page, "at start", STOPS_AT_START)
    count = learner.PINNED["count"]
    # Each run's answers, and its evaluation's colour: half right passes.
    runs = [(["right", "wrong", "right", "wrong"], GREEN),
            (["wrong", "nothing", "wrong", "right"], RED)]
    shown = []
    for plan, colour in runs:
        # At start and at the evaluation the count's text is selected: typing replaces it.
        engine.type(str(count))
        engine.key("Return")
        texts = []
        for number, answer in enumerate(plan, 1):
            text, solution = equation(page, number, count)
            texts.append(text)
            pinned_equations(page, number, text)
            if solution is None:
                return
            first = number == 1 and plan is runs[0][0]
            if first:
                check_count_locked(page, count)
                check_tabs(page, "during the run with nothing chosen", STOPS_NOTHING_CHOSEN)
            if number == 2 and plan is runs[0][0]:
                option_keys(page)
            learner.answer_by_keys(engine, solution, answer)
            if first:
                page.check(page.chosen() == ["SolOne"], "typing the value chooses One solution")
                check_tabs(page, "with a value typed", STOPS_VALUE_TYPED)
            judge(page, text, solution, answer, number == count)
            if first:
                check_tabs(page, "after a verdict", STOPS_AFTER_VERDICT)
            if answer == "nothing" and number < count:
                check_tabs(page, "after a verdict on nothing chosen", STOPS_AFTER_NOTHING)
            engine.key("Return")  # Next, or after the last one Evaluation
            check_cleared(page, "at Next" if number < count else "at the evaluation")
            if number < count:
                page.check(page.text("SolCheck") == "", "at Next the verdict is cleared")
        shown.append(texts)
        right = plan.count("right")
        text = page.text("SolCheck")
        page.check(text == learner.evaluation(right, count) and page.colour("SolCheck") == colour,
                   "the evaluation reads %r, in %s" % (text, colour))
        page.check(page.text("ButtonStart") == "Restart", "at the evaluation the one button "
                   "reads Restart: %r" % page.text("ButtonStart"))
        check_count_free(page, count)
        if plan is runs[0][0]:
            check_tabs(page, "at the evaluation", STOPS_AT_EVALUATION)
    page.check(shown[0] == shown[1], "Restart at the same clock shows the same equations")

    # A click on the footer's text takes the focus out of the window; a click into the count
    # brings the keys back.
    engine.click("footer", (2, 2))  # on its text, not on a link
    page.check(page.focused() is None, "a click on the footer leaves the window: %s"
               % page.focused())
    engine.click("#EquTotal")
    engine.key("a", ["Ctrl"])
    engine.type("1")
    page.check(page.text("EquTotal") == "1", "typing works in the count after the footer: %r"
               % page.text("EquTotal"))
    engine.key("Return")  # Restart, the default button wherever the focus is
    text, solution = equation(page, 1, 1)
    learner.answer_by_keys(engine, solution, "right")
    judge(page, text, solution, "right", True)
    engine.key("Return")
    page.check(page.text("SolCheck") == learner.evaluation(1, 1) and
               page.colour("SolCheck") == GREEN,
               "the evaluation of a run of one reads %r, in green" % page.text("SolCheck"))
    check_errors(page, "through the runs")

    # That the policy holds and the errors are heard: an inline script, an error logged and
    # one thrown must each be reported.
    before = list(engine.errors)
    ran = page.js("(() => { const s = document.createElement('script'); "
                  "s.textContent = 'window.inlineRan = true'; document.head.append(s); "
                  "console.error('logged'); setTimeout(() => { throw new Error('thrown'); }); "
                  "return window.inlineRan === true; })()")
    engine.pump(0.5)
    heard = engine.errors[len(before):]
    page.check(ran is False, "the page runs under the policy, which stops an inline script")
    page.check(len(heard) == 3 and any("logged" in e for e in heard) and
               any("thrown" in e for e in heard),
               "errors are heard, the inline script's refusal too: %s" % heard)


# What is done to an equation before Next: (name, typed, option clicked after, solved).
NEXT_ROWS = [
    ("value typed", "4", None, False),
    ("value typed and solved", "4", None, True),
    ("SolNone", "", "SolNone", False),
    ("SolNone solved", "", "SolNone", True),
    ("SolInfinity", "", "SolInfinity", False),
    ("value typed, then SolNone", "4", "SolNone", True),
]


def case_next(page):
    """Whatever was chosen, typed or judged for one equation, the next starts with no value,
    no option selected and none a tab stop, and so does the evaluation; clicking into the value
    chooses nothing, and typing into it, or deleting from it, chooses One solution."""
    if not start(page):
        return
    engine = page.engine
    begin(page, len(NEXT_ROWS))
    # Clicking into the value is no change; typing is.
    engine.click("#SolInfinity")
    engine.click("#SolSolution")
    page.check(page.chosen() == ["SolInfinity"], "a click into the value chooses nothing: %s"
               % page.chosen())
    engine.type("5")
    page.check(page.chosen() == ["SolOne"] and page.text("SolCheck") == "",
               "typing the value chooses One solution alone, and judges nothing: %s"
               % page.chosen())
    # Deleting the value is a change too.
    engine.click("#SolNone")
    check_tabs(page, "with No solution chosen", STOPS_NONE_CHOSEN)
    engine.click("#SolSolution")
    engine.key("End")
    engine.key("Backspace")
    page.check(page.text("SolSolution") == "" and page.chosen() == ["SolOne"],
               "deleting the value chooses One solution: %s" % page.chosen())
    for number, (name, typed, option, solved) in enumerate(NEXT_ROWS, 1):
        engine.click("#SolSolution")
        engine.key("a", ["Ctrl"])
        engine.type(typed)
        if option:
            engine.click("#" + option)
        if solved:
            engine.click("#ButtonSolve")
        engine.click("#ButtonStart")
        moment = "after %s, at %s" % (name, "Next" if number < len(NEXT_ROWS) else
                                      "the evaluation")
        check_cleared(page, moment)
        stops = page.js("[...document.querySelectorAll('input[type=radio]')]"
                        ".filter(r => r.tabIndex >= 0).map(r => r.id)")
        # Nothing is chosen: while an answer is wanted, the group's ends are its stops, for
        # Tab and Shift+Tab; at the evaluation none.
        ends = ["SolOne", "SolInfinity"] if number < len(NEXT_ROWS) else []
        page.check(stops == ends, "%s the options' tab stops are %s: %s" % (moment, ends, stops))
    page.check(page.text("ButtonStart") == "Restart", "the six equations end at Restart")
    check_errors(page, "through the equations")


def open_dialog(page):
    page.js("(e => { e.focus(); e.select(); })(document.getElementById('EquTotal'))")
    page.engine.key("Backspace")
    page.engine.key("Return")
    return page.js("document.getElementById('ErrorDialog').open")


def check_ended(page, how):
    """The window gone, the page saying so, its link focused, which starts Solvendo again."""
    ended = page.engine.wait_for(learner.ENDED, 10)
    text = page.text("status")
    page.check(ended and text == learner.ENDED_TEXT and page.js("!document.getElementById("
                                                                "'TForm1')"),
               "%s ends Solvendo, the window gone, and the page says so: %r" % (how, text))
    page.check(page.js("document.activeElement.textContent") == learner.AGAIN,
               "the link to start again has the focus")
    page.engine.key("Return")
    page.check(page.engine.wait_for(learner.RUNNING, 60) and
               page.text("EquNumber") == "Equation 0 / 0",
               "the page's link starts Solvendo again")


def case_dialog(page):
    """An empty count: the error dialog, modal, OK focused, with the desktop's message;
    Return, Escape and Space close it; Tab goes round its buttons; Abort ends Solvendo."""
    if not start(page):
        return
    engine = page.engine
    opened = open_dialog(page)
    message = page.text("ErrorDialogMessage")
    page.check(opened and message == learner.dialog_text('"" is an invalid integer'),
               "an empty count opens the dialog with the desktop's message: %r" % message)
    page.check(page.focused() == "ErrorDialogOK", "OK has the focus: %s" % page.focused())
    # Nothing behind it takes a click or a key.
    engine.click("#ButtonClose")
    engine.type("7")
    page.check(page.js("document.body.dataset.state") == "running" and
               page.text("EquTotal") == "",
               "a click on Quit and a key behind the dialog do nothing")
    for key in ("Return", "Escape", "Space"):
        if key != "Return":
            open_dialog(page)
        engine.key(key)
        engine.pump(0.1)
        page.check(not page.js("document.getElementById('ErrorDialog').open") and
                   page.focused() == "EquTotal",
                   "%s on OK closes the dialog, the count focused again: %s"
                   % (key, page.focused()))
    engine.type("2")
    engine.key("Return")
    page.check(page.text("EquNumber") == "Equation 1 / 2", "the window goes on after OK")
    for _ in range(4):
        engine.key("Return")  # through the run of two to Restart
    open_dialog(page)
    engine.key("Tab")
    page.check(page.focused() == "ErrorDialogAbort", "Tab moves from OK to Abort")
    engine.key("Tab")
    page.check(page.focused() == "ErrorDialogOK", "and back to OK")
    engine.key("Tab")
    engine.key("Return")
    check_ended(page, "Abort")
    check_errors(page, "through the dialog")


# What is pasted into the count, and what Start then shows: the progress, the evaluation of a
# count that starts no run, or the dialog with the count quoted as pasted.
PASTES = [
    (" 12", {"progress": "Equation 1 / 12"}),
    ("0x10", {"progress": "Equation 1 / 16"}),
    ("-0", {"progress": "Equation 0 / 0", "check": "Correct answers = 0; Success = 0%"}),
    ("  12 ", {"dialog": learner.dialog_text('"  12 " is an invalid integer')}),
    ("1e3", {"dialog": learner.dialog_text('"1e3" is an invalid integer')}),
]


def copy(page, text):
    """Onto the browser's own clipboard with Ctrl+C, from the value of x, which takes any
    text."""
    page.engine.click("#SolSolution")
    page.engine.key("a", ["Ctrl"])
    page.engine.type(text)
    page.engine.key("a", ["Ctrl"])
    page.engine.key("c", ["Ctrl"])


def drop(page, text):
    """Chromium's drag and drop of a text onto the count, as a learner drags a selection."""
    x, y = page.engine.point("#EquTotal")
    data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        page.engine.browser.call("Input.dispatchDragEvent", type=kind, x=x, y=y, data=data)
    page.engine.pump(0.1)


def case_paste(page):
    """Text pasted into the count, with the browser's own Ctrl+C and Ctrl+V, goes in as it is,
    and Start judges it as any count, as on the desktop; in Chromium dropped text too. Typed
    keys stay digits, between and around what was pasted, and in Chromium so does what an
    on-screen keyboard composes."""
    entries = [("pasted", text, shows) for text, shows in PASTES]
    if page.engine.name == "chromium":
        entries.append(("dropped", " 12", {"progress": "Equation 1 / 12"}))
    for how, text, shows in entries:
        if not start(page):
            return
        if how == "pasted":
            copy(page, text)
            page.engine.click("#EquTotal")
            page.engine.key("a", ["Ctrl"])
            page.engine.key("v", ["Ctrl"])
        else:
            page.engine.click("#EquTotal")
            page.engine.key("a", ["Ctrl"])
            page.engine.key("Backspace")
            drop(page, text)
        count = page.text("EquTotal")
        if not page.check(count == text, "%r %s into the count goes in as it is; refused, the "
                          "count reads %r, and Start would run a count the learner did not give"
                          % (text, how, count)):
            continue
        page.engine.click("#ButtonStart")
        page.engine.pump(0.1)
        if page.js("document.getElementById('ErrorDialog').open"):
            shown = {"dialog": page.text("ErrorDialogMessage")}
        else:
            shown = {"progress": page.text("EquNumber")}
            if page.text("SolCheck"):
                shown["check"] = page.text("SolCheck")
        page.check(shown == shows, "Start judges the %s %r as any count: %s" % (how, text, shown))

    if not start(page):
        return
    copy(page, " 1")
    page.engine.click("#EquTotal")
    page.engine.key("a", ["Ctrl"])
    page.engine.type("2a-")
    page.engine.key("v", ["Ctrl"])
    page.engine.type(" x3")
    count = page.text("EquTotal")
    page.check(count == "2 13", "typed letters, signs and blanks stay out of the count, and the "
               "paste stays whole: %r" % count)
    if page.engine.name == "chromium":
        # As an on-screen keyboard composes a word, then commits it.
        page.engine.browser.call("Input.imeSetComposition", text="4b", selectionStart=2,
                                 selectionEnd=2)
        page.engine.browser.insert_text("4b")
        count = page.text("EquTotal")
        page.check(count == "2 134", "of what an on-screen keyboard composes, the digits alone go "
                   "in: %r" % count)
    check_errors(page, "through the pastes")


def case_quit(page):
    """Tab from the count past Start to Quit, and Space ends Solvendo; the page says so and
    starts it again."""
    if not start(page):
        return
    page.engine.key("Tab")
    page.engine.key("Tab")
    page.check(page.focused() == "ButtonClose", "Tab goes from the count past Start to Quit")
    page.engine.key("Space")
    check_ended(page, "Quit")
    check_errors(page, "through Quit")


def solve_one(page):
    """A run of one equation, answered rightly by the keyboard: the verdict it shows."""
    begin(page, 1)
    learner.answer_by_keys(page.engine, learner.solve(page.text("EquEquation")), "right")
    page.engine.key("Return")
    return page.text("SolCheck")


@served(probe=False)
def case_file(page):
    """The site opened from its folder, file://, works as served."""
    url = "file://" + os.path.join(os.path.abspath(page.options.site), "index.html")
    if not start(page, url):
        return
    verdict = solve_one(page)
    page.check(verdict == learner.RIGHT, "a run works from file://: %r" % verdict)
    if page.engine.name == "webkit":
        print("not checked: WebKit loads no fonts into a page from file://")
        return
    fonts = page.js("[...document.fonts].filter(f => f.family.replace(/\"/g, '') === "
                    "'Liberation Sans' && f.status === 'loaded').length")
    page.check(fonts == 2, "both faces of Liberation Sans load from file://: %s" % fonts)


def case_unsupported(page):
    """A browser without WebAssembly gets a plain message instead of the window."""
    page.open(page.site.url + "?no-webassembly")
    state = page.wait(learner.UNSUPPORTED)
    text = page.text("status")
    page.check(state and "needs WebAssembly" in text,
               "without WebAssembly the page says what it needs: %r" % text)


def case_failed(page):
    """A run that cannot be loaded, refused by the server or lost on the way: the page says
    why, in one sentence, and offers to start again."""
    page.site.close()
    for how in ("refused", "dropped"):
        page.site = engines.Site(page.options.site, **{how: ("run.wasm",)})
        try:
            page.open(page.site.url)
            state = page.wait(learner.FAILED)
            text = page.text("status")
        finally:
            page.site.close()
        page.check(state and re.fullmatch(r"Solvendo could not go on: [^\n]*[^.]\. " +
                                          learner.AGAIN, text),
                   "without its module, %s, the page says why, with one full stop: %r"
                   % (how, text))


def kept(engine, seconds=60):
    """Waits until the page's service worker controls it and has kept the site: the names of
    the caches then, or None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        names = engine.evaluate("navigator.serviceWorker.controller ? caches.keys() : null")
        if names:
            return names
        engine.pump(0.2)
    return None


def footer(page):
    return page.js("document.querySelector('footer').textContent")


def refused(site):
    try:
        urllib.request.urlopen(site.url, timeout=5)
    except urllib.error.URLError:
        return True
    return False


@served(probe=False)
def case_offline(page):
    """After a first visit, with the server stopped, the page starts again and a run works."""
    if not start(page):
        return
    names = kept(page.engine)
    page.check(names is not None and len(names) == 1,
               "the service worker keeps the site in one cache: %s" % names)
    page.site.close()
    page.check(refused(page.site), "the server is stopped")
    if not start(page):
        return
    verdict = solve_one(page)
    page.check(verdict == learner.RIGHT, "a run works offline: %r" % verdict)


@served(probe=False)
def case_update(page):
    """A newer version on the server shows at the next visit and replaces the kept one, whose
    cache goes; the newer version then starts offline."""
    if not start(page):
        return
    old_names = kept(page.engine)
    page.check(old_names is not None and len(old_names) == 1,
               "the first version is kept in one cache: %s" % old_names)
    page.check("99.0.0" not in footer(page), "the first version is not 99.0.0")

    newer = tempfile.mkdtemp(prefix="solvendo-site-")
    options = page.options
    subprocess.run([options.cmake, "-DSETTINGS=" + options.settings, "-DSITE=" + newer,
                    "-DPROJECT_VERSION=99.0.0", "-P", options.script], check=True)
    page.site.close()
    page.site = engines.Site(newer, probe=False, port=page.site.port)
    try:
        if not start(page):
            return
        text = footer(page)
        page.check("Solvendo 99.0.0" in text, "the next visit shows the newer version: %r"
                   % text)
        deadline = time.monotonic() + 60
        names = old_names
        while time.monotonic() < deadline and (names == old_names or len(names) != 1):
            page.engine.pump(0.2)
            names = kept(page.engine) or []
        page.check(len(names) == 1 and names != old_names,
                   "the newer version's cache replaces the old one: %s, was %s"
                   % (names, old_names))
    finally:
        page.site.close()
    if not start(page):
        return
    text = footer(page)
    page.check("Solvendo 99.0.0" in text, "offline, the newer version starts: %r" % text)
    verdict = solve_one(page)
    page.check(verdict == learner.RIGHT, "a run works in it: %r" % verdict)


@chromium_only("reads the accessibility tree over DevTools")
def case_screen_reader(page):
    """What a screen reader gets: every control's role, name and description, the live
    region, and through the pinned run the progress, the equation, the focus, each verdict and
    the evaluation; the error dialog an alert dialog read on opening."""
    if not start(page):
        return
    engine, chromium = page.engine, page.engine.browser
    tree = chromium.accessibility()
    for ident, (role, name, description) in expected_tree().items():
        node = tree.get(ident)
        # Names are read with their runs of blanks as one, as the tree gives them.
        name = " ".join(name.split())
        got = node and (node["role"], node["name"], node["description"])
        page.check(got == (role, name, description), "%s is a %s named %r%s: %s" % (
            ident, role, name, " described %r" % description if description else "", got))
    page.check(tree["EquNumber"]["text"] == "Equation 0 / 0", "the progress reads Equation "
               "0 / 0 to a screen reader: %r" % tree["EquNumber"]["text"])
    live = tree["SolCheck"]["properties"]
    page.check(live.get("live") == "polite" and live.get("atomic") is True,
               "the verdict is a polite, atomic live region: %s" % live)
    page.focus("EquTotal")
    engine.key("Tab")
    page.check(chromium.accessibility()[None] == "ButtonStart",
               "Tab moves the screen reader's focus too")
    count = learner.PINNED["count"]
    plan = ["right", "wrong", "nothing", "wrong"]
    begin(page, count)
    for number, answer in enumerate(plan, 1):
        tree = chromium.accessibility()
        text = page.text("EquEquation")
        page.check(tree["EquNumber"]["text"] == "Equation %d / %d" % (number, count) and
                   tree["EquEquation"]["text"] == text,
                   "a screen reader reads the progress %r and the equation %r"
                   % (tree["EquNumber"]["text"], tree["EquEquation"]["text"]))
        page.check(tree[None] == "SolSolution", "the screen reader's focus is on the value of "
                   "x: %s" % tree[None])
        solution = learner.solve(text)
        learner.answer_by_keys(engine, solution, answer)
        judge(page, text, solution, answer, number == count)
        tree = chromium.accessibility()
        page.check(tree["SolCheck"]["text"] == learner.verdict(solution, answer) and
                   tree["SolCheck"]["properties"].get("live") == "polite",
                   "the verdict is announced: %r" % tree["SolCheck"]["text"])
        engine.key("Return")
    tree = chromium.accessibility()
    page.check(tree["SolCheck"]["text"] == learner.evaluation(plan.count("right"), count),
               "the evaluation is announced: %r" % tree["SolCheck"]["text"])
    page.check(tree[None] == "EquTotal", "the screen reader's focus is on the count at the "
               "evaluation: %s" % tree[None])
    open_dialog(page)
    tree = chromium.accessibility()
    dialog = tree.get("ErrorDialog", {})
    message = learner.dialog_text('"" is an invalid integer')
    page.check(dialog.get("role") == "alertdialog" and dialog.get("name") == "solvendo",
               "an empty count opens the alert dialog titled solvendo: %s" % dialog)
    page.check(dialog.get("description") == " ".join(message.split()),
               "it reads the desktop's message on opening: %r" % dialog.get("description"))
    page.check(tree[None] == "ErrorDialogOK", "OK has the screen reader's focus: %s"
               % tree[None])
    check_errors(page, "through the run")


def centre(page, ident):
    """The middle of a control, scrolled into view first, as a learner would."""
    page.js("%s.scrollIntoView({block: 'nearest', inline: 'nearest'})" % page.element(ident))
    x, y, w, h = page.rect(ident)
    return x + min(w / 2, 8), y + h / 2


@chromium_only("emulates the screen's size and pixel ratio and the media features over "
               "DevTools")
def case_zoom(page):
    """At 100, 200 and 400 % of a 1280 x 1024 screen, and in a short window, the window keeps
    its size in CSS pixels, nothing is cut, every control can be scrolled to and the footer
    stays below it; a pixel-ratio change in the middle of a run leaves it whole and working;
    more contrast and forced colours give verdicts of 4.5:1."""
    if not start(page):
        return
    engine, chromium = page.engine, page.engine.browser
    for width, height, zoom in ((1280, 1024, 1), (640, 512, 2), (320, 256, 4), (500, 420, 1)):
        chromium.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=zoom, mobile=False)
        engine.pump(0.2)
        x, y, w, h = page.rect("TForm1")
        page.check((w, h) == SIZE, "at %d %% the window is %d x %d: %s x %s"
                   % ((zoom * 100,) + SIZE + (w, h)))
        overflow = page.js("document.documentElement.scrollWidth - innerWidth")
        page.check(overflow <= 0, "at %d %% the page needs no sideways scrolling (%s px too "
                   "wide)" % (zoom * 100, overflow))
        hidden = []
        for ident in list(CONTROLS) + ["TForm1Title"]:
            centre(page, ident)
            cx, cy, cw, ch = page.rect(ident)
            width, height = page.js("[innerWidth, innerHeight]")
            if cx < 0 or cy < 0 or cx + cw > width + 0.5 or cy + ch > height + 0.5:
                hidden.append(ident)
        page.check(hidden == [], "at %d %% every control scrolls into view: %s"
                   % (zoom * 100, hidden or "all do"))
        below = page.js("document.querySelector('footer').getBoundingClientRect().top - "
                        "document.getElementById('Window').getBoundingClientRect().bottom")
        page.check(below >= 0, "at %d %% the footer lies below the window (%s px)"
                   % (zoom * 100, below))
    chromium.call("Emulation.setDeviceMetricsOverride", width=800, height=600,
                  deviceScaleFactor=1, mobile=False)
    begin(page, 2)
    learner.answer_by_keys(engine, learner.solve(page.text("EquEquation")), "right")
    engine.key("Return")
    chromium.call("Emulation.setDeviceMetricsOverride", width=800, height=600,
                  deviceScaleFactor=2, mobile=False)
    engine.pump(0.3)
    image = page.shot("pixel-ratio-2")
    x, y, w, h = page.rect("TForm1")
    corners = [image.getpixel((int(2 * px), int(2 * py))) for px, py in
               ((x + 1, y + 1), (x + w - 2, y + 1), (x + 1, y + h - 2), (x + w - 2, y + h - 2))]
    cx, cy, cw, ch = page.rect("SolCheck")
    drawn = set(image.crop((int(2 * cx), int(2 * cy), int(2 * (cx + cw)),
                            int(2 * (cy + ch)))).getdata())
    page.check(all(c == FORM for c in corners) and GREEN in drawn,
               "at twice the pixel ratio the window is drawn whole, the verdict in green: %s"
               % corners)
    engine.key("Return")
    learner.answer_by_keys(engine, learner.solve(page.text("EquEquation")), "right")
    engine.key("Return")
    page.check(page.text("SolCheck") == learner.RIGHT,
               "the run goes on after the change: %r" % page.text("SolCheck"))
    page.check(learner.contrast(page.colour("SolCheck"),
                                page.colour("TForm1", "backgroundColor")) >= 4.5,
               "by default the verdict's green is 4.5:1 and more (%s)" % (page.colour("SolCheck"),))
    for feature, value in (("prefers-contrast", "more"), ("forced-colors", "active")):
        for answer in ("right", "wrong"):
            chromium.call("Emulation.setEmulatedMedia", features=[])
            page.js("document.getElementById('SolCheck').className = 'field readonly %s'"
                    % ("pass" if answer == "right" else "fail"))
            chromium.call("Emulation.setEmulatedMedia",
                          features=[{"name": feature, "value": value}])
            engine.pump(0.1)
            ratio = learner.contrast(page.colour("SolCheck"),
                                     page.colour("SolCheck", "backgroundColor"))
            page.check(ratio >= 4.5, "with %s: %s a %s verdict is %.2f:1 on its field" %
                       (feature, value, answer, ratio))
    chromium.call("Emulation.setEmulatedMedia", features=[])
    check_errors(page, "through the zoom")


@chromium_only("emulates a phone, its touch screen and its on-screen keyboard over DevTools")
def case_tablet(page):
    """A phone held upright and then sideways: taps on every control, text as an on-screen
    keyboard sends it, a minus sign in the value, and the window whole by scrolling."""
    engine, chromium = page.engine, page.engine.browser
    chromium.call("Emulation.setDeviceMetricsOverride", width=390, height=844,
                  deviceScaleFactor=3, mobile=True)
    chromium.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    if not start(page):
        return

    def tap(ident):
        # A field that the run has focused already would prove nothing.
        page.js("document.activeElement.blur()")
        chromium.tap(*centre(page, ident))

    modes = page.js("[...document.querySelectorAll('input[type=text]')]"
                    ".map(e => [e.id, e.inputMode, e.readOnly])")
    page.check(all(mode in ("", "text", "numeric", "decimal") for _, mode, _ in modes),
               "each field opens an on-screen keyboard: %s" % modes)
    page.check(dict((i, m) for i, m, _ in modes).get("SolSolution") in ("", "text"),
               "the value's keyboard is a text one, which has a minus sign: %s" % modes)
    tap("EquTotal")
    page.check(page.focused() == "EquTotal", "a tap on the count focuses it: %s"
               % page.focused())
    page.js("document.getElementById('EquTotal').select()")
    chromium.insert_text("3")
    page.check(page.text("EquTotal") == "3", "an on-screen keyboard types the count: %r"
               % page.text("EquTotal"))
    tap("ButtonStart")
    # The pinned run's first three: one solution, one solution, infinitely many.
    plan = ["right", "wrong", "right"]
    for number, answer in enumerate(plan, 1):
        if number == 2:
            # Turned sideways in the middle of the run.
            chromium.call("Emulation.setDeviceMetricsOverride", width=844, height=390,
                          deviceScaleFactor=3, mobile=True)
            engine.pump(0.2)
        page.check(page.text("EquNumber") == "Equation %d / 3" % number,
                   "a tap on the button shows equation %d: %r"
                   % (number, page.text("EquNumber")))
        solution = learner.solve(page.text("EquEquation"))
        right = answer == "right"
        if learner.kind(solution) == "one":
            tap("SolSolution")
            page.check(page.focused() == "SolSolution", "a tap on the value focuses it")
            chromium.insert_text(str(solution if right else learner.wrong_value(solution)))
            page.check(page.chosen() == ["SolOne"], "typing the value chooses One solution")
        else:
            choice = {"none": "SolNone", "infinity": "SolInfinity"}
            other = {"none": "infinity", "infinity": "none"}
            tap(choice[solution if right else other[solution]])
        tap("ButtonSolve")
        expected = learner.verdict(solution, answer)
        page.check(page.text("SolCheck") == expected, "a tap on Solve judges %s: %r"
                   % (page.text("EquEquation"), page.text("SolCheck")))
        tap("ButtonStart")
    overflow = page.js("document.documentElement.scrollWidth - innerWidth")
    page.check(overflow <= 0, "sideways, the page needs no sideways scrolling: %s" % overflow)
    page.check(page.text("SolCheck") == learner.evaluation(2, 3),
               "the evaluation after the taps: %r" % page.text("SolCheck"))
    # The dialog's buttons take taps too: an emptied count, Start, OK.
    tap("EquTotal")
    page.js("document.getElementById('EquTotal').select()")
    engine.key("Backspace")
    tap("ButtonStart")
    opened = page.js("document.getElementById('ErrorDialog').open")
    chromium.tap(*centre(page, "ErrorDialogOK"))
    page.check(opened and not page.js("document.getElementById('ErrorDialog').open"),
               "a tap on OK closes the dialog that a tap on Start opened")
    # A minus sign reaches the value as a keyboard sends it.
    tap("EquTotal")
    page.js("document.getElementById('EquTotal').select()")
    chromium.insert_text("1")
    tap("ButtonStart")
    tap("SolSolution")
    chromium.insert_text("-12")
    page.check(page.text("SolSolution") == "-12", "the value takes a minus sign: %r"
               % page.text("SolSolution"))
    tap("ButtonClose")
    page.check(page.engine.wait_for(learner.ENDED, 10), "a tap on Quit ends Solvendo")
    check_errors(page, "through the taps")


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


@chromium_only("reads the manifest and the installability as Chromium parses them, over "
               "DevTools")
@served(probe=False)
def case_manifest(page):
    """The manifest that Chromium reads: the name, description and icons of the desktop files,
    standalone, the window's colour as the theme; and the page installable."""
    if not start(page):
        return
    chromium, site = page.engine.browser, page.site
    names = kept(page.engine)
    image = page.shot("manifest")
    page.check(names is not None, "the service worker controls the page")
    answer = chromium.call("Page.getAppManifest")
    page.check(answer.get("url", "").startswith(site.url + "manifest.webmanifest"),
               "the page links its manifest: %r" % answer.get("url"))
    page.check(answer.get("errors") == [], "Chromium reads it without errors: %s"
               % answer.get("errors"))
    manifest = json.loads(answer.get("data") or "{}")
    expected = {
        "name": "Solvendo", "short_name": "Solvendo",
        "description": "Drill for linear equations in one variable",
        "display": "standalone", "start_url": "./", "scope": "./", "id": "./",
        "theme_color": WINDOW_GREY, "background_color": PAGE_GREY,
    }
    for key, value in expected.items():
        page.check(manifest.get(key) == value, "the manifest's %s is %r: %r"
                   % (key, value, manifest.get(key)))
    # The theme is the window's own background, as the page draws it.
    x, y, _, _ = page.rect("TForm1")
    drawn = hex_colour(image.getpixel((int(x) + 2, int(y) + 2)))
    page.check(drawn == manifest.get("theme_color"), "the window is drawn in the theme colour: "
               "%s" % drawn)
    background = page.js("getComputedStyle(document.documentElement).backgroundColor")
    page.check(background == "rgb(%d, %d, %d)" % tuple(bytes.fromhex(PAGE_GREY[1:])),
               "the page's background is the manifest's: %s" % background)
    # The icons are the hicolor set's, each of the size it says.
    sizes = []
    for icon in manifest.get("icons", []):
        with urllib.request.urlopen(site.url + icon["src"]) as answer_body:
            data = answer_body.read()
        width, height = Image.open(io.BytesIO(data)).size
        size = int(icon["sizes"].split("x")[0])
        sizes.append(size)
        hicolor = os.path.join(SOURCE, "packaging", "icons", "%dx%d" % (size, size),
                               "solvendo.png")
        with open(hicolor, "rb") as source:
            page.check(data == source.read() and (width, height) == (size, size)
                       and icon["type"] == "image/png",
                       "the icon %s is the hicolor set's %s" % (icon["src"], icon["sizes"]))
    page.check(sorted(sizes) == [16, 32, 48, 64, 128, 256],
               "the manifest names the icons of every size: %s" % sizes)
    errors = chromium.call("Page.getInstallabilityErrors").get("installabilityErrors")
    page.check(errors == [], "Chromium can install the page: %s" % errors)
    check_errors(page, "while the page is kept")


CASES = {name[len("case_"):]: case for name, case in globals().items()
         if name.startswith("case_") and callable(case)}


def runs():
    """Each case with each engine it runs in."""
    return [(name, engine) for name, case in CASES.items() for engine in engines.ENGINES
            if engine == "chromium" or not hasattr(case, "chromium_only")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--expect", help="the build's tests, with commas between")
    parser.add_argument("--site")
    parser.add_argument("--cmake")
    parser.add_argument("--settings")
    parser.add_argument("--script")
    parser.add_argument("case", nargs="?")
    parser.add_argument("engine", nargs="?")
    options = parser.parse_args()
    if options.list:
        for name, engine in runs():
            print(name, engine)
        return
    if options.expect is not None:
        # A test of a case that is gone fails by itself, as no case of that name.
        missing = {"web_%s_%s" % run for run in runs()} - set(options.expect.split(","))
        if missing:
            raise SystemExit("FAILED: the build runs no %s: configure again" % sorted(missing))
        print("ok: the build runs every case in every engine it runs in")
        return
    if (options.case, options.engine) not in runs():
        raise SystemExit("no case %s in %s: test_page.py --list names them"
                         % (options.case, options.engine))
    case = CASES[options.case]
    with engines.ENGINES[options.engine]() as engine:
        site = engines.Site(options.site, **getattr(case, "site", {}))
        try:
            case(Page(engine, site, options))
        finally:
            site.close()
    if failures:
        print("%d checks failed; screenshots in %s" % (len(failures), shots))
        sys.exit(1)


if __name__ == "__main__":
    main()
