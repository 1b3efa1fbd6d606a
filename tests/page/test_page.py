# SPDX-License-Identifier: GPL-3.0-or-later
"""The site in headless Chromium, used as learners use it: by the keyboard, by taps and an
on-screen keyboard's text, zoomed, from file://, installed and offline. What the page shows is
read from the DOM and from the accessibility tree that screen readers get; every verdict is
checked against a solver of the equation's text of its own. The site is served under a sub-path
with a strict Content-Security-Policy, and no case may log an error or throw.

    test_page.py SITE CASE    CASE: run, tablet, zoom, dialog, quit, file, unsupported,
                              failed, manifest, offline
    test_page.py SITE update CMAKE SETTINGS SCRIPT

The update case writes a newer version of the site with SCRIPT (packaging/web_site.cmake)
from the build's SETTINGS. A failing check names the screenshot it was made on."""

import io
import itertools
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
from fractions import Fraction

from PIL import Image

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Site  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
UI = os.path.join(SOURCE, "window", "tform1.ui")
SIZE = (296, 333)
with open(os.path.join(SOURCE, "window", "controls.json")) as facts:
    FACTS = json.load(facts)
# The window's grey, Fusion's, as on the desktop, and the page's around it.
WINDOW_GREY, PAGE_GREY = FACTS["fusion"]["window"], FACTS["page"]
FORM = tuple(bytes.fromhex(WINDOW_GREY[1:]))
# The page's own green and red, 5.6:1 on the field, where the desktop has lime and red.
GREEN, RED = (tuple(bytes.fromhex(FACTS["pageVerdict"][o][1:])) for o in ("pass", "fail"))

RUNNING, ENDED, UNSUPPORTED = ("document.body && document.body.dataset.state === '%s'" % state
                               for state in ("running", "ended", "unsupported"))
DIALOG_END = ("\n\nPress OK to ignore and risk data corruption.\n"
              "Press Abort to kill the program.")

shots = tempfile.mkdtemp(prefix="solvendo-web-")
shot_numbers = itertools.count(1)
failures = []


def read_layout():
    """The controls of tform1.ui: kind, text, accessible name and description; the tab order."""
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
    order = [t.text for t in root.findall("tabstops/tabstop")]
    return controls, order


CONTROLS, TAB_ORDER = read_layout()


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


class Page:
    def __init__(self, browser):
        self.browser = browser

    def shot(self, name):
        path = os.path.join(shots, "%02d-%s.png" % (next(shot_numbers), name))
        image = self.browser.screenshot()
        image.save(path)
        return image, path

    def js(self, expression):
        return self.browser.evaluate(expression)

    def text(self, ident):
        return self.js("(e => e.value !== undefined && e.tagName === 'INPUT' ? e.value : "
                       "e.textContent)(document.getElementById(%r))" % ident)

    def focused(self):
        return self.js("document.activeElement && document.activeElement.id || "
                       "document.activeElement.tagName")

    def rect(self, ident):
        return self.js("(r => [r.left, r.top, r.width, r.height])(document.getElementById(%r)"
                       ".getBoundingClientRect())" % ident)

    def centre(self, ident):
        """The middle of a control, scrolled into view first, as a learner would."""
        self.js("document.getElementById(%r).scrollIntoView({block: 'nearest', "
                "inline: 'nearest'})" % ident)
        x, y, w, h = self.rect(ident)
        return x + min(w / 2, 8), y + h / 2

    def state(self):
        return self.js("document.body.dataset.state")

    def colour(self, ident):
        value = self.js("getComputedStyle(document.getElementById(%r)).color" % ident)
        return tuple(int(c) for c in re.findall(r"\d+", value)[:3])

    def selected_all(self, ident):
        return self.js("(e => document.activeElement === e && e.selectionStart === 0 && "
                       "e.selectionEnd === e.value.length)(document.getElementById(%r))" % ident)


def check(condition, what, path=""):
    if condition:
        print("ok: " + what)
    else:
        failures.append(what)
        print("FAILED: %s%s" % (what, " (screenshot: %s)" % path if path else ""))


def solve(equation):
    """The answer as a learner works it out: the two sides as linear functions of x."""
    if not re.fullmatch(r"[-+ 0-9x()=]+", equation):
        raise ValueError("not an equation: %r" % equation)
    expression = re.sub(r"(\d)(x|\()", r"\1*\2", equation)
    left, right = expression.split("=")

    def difference(x):
        return eval(left, {"x": x}) - eval(right, {"x": x})

    slope = difference(Fraction(1)) - difference(Fraction(0))
    constant = difference(Fraction(0))
    if slope == 0:
        return "infinity" if constant == 0 else "none"
    return -constant / slope


def verdict_for(solution, answer):
    if answer == "right":
        return "Your solution is correct"
    shown = {"none": " No solution", "infinity": " Infinity of solutions"}
    return "Correct solution is:" + shown.get(solution, " x = %s" % solution)


def answer_by_keys(b, solution, answer):
    """Chooses the option, or types the value, by the keys the window has for them."""
    if answer == "nothing":
        return
    right = answer == "right"
    if solution == "none":
        b.key("n" if right else "i", ["Alt"])
    elif solution == "infinity":
        b.key("i" if right else "n", ["Alt"])
    else:
        # Alt+O chooses One solution and goes on into the value field.
        b.key("o", ["Alt"])
        b.type(str(solution if right else solution + 1))


def tab_stops(page):
    """The window's tab stops as the desktop has them now, in the layout's order."""
    state = page.js("({locked: document.getElementById('EquTotal').readOnly, solve: "
                    "!document.getElementById('ButtonSolve').disabled, checked: "
                    "[...document.querySelectorAll('input[type=radio]')].filter(r => r.checked)"
                    ".map(r => r.id)})")
    stops = []
    for ident in TAB_ORDER:
        kind = CONTROLS[ident]["class"]
        if ident == "EquTotal":
            stop = not state["locked"]
        elif kind == "QRadioButton":
            stop = ident in state["checked"]
        elif ident in ("SolSolution", "ButtonSolve"):
            stop = state["solve"]
        else:
            stop = kind == "QPushButton"
        if stop:
            stops.append(ident)
    return stops


def check_tabs(page, moment, path):
    """Tab from the first stop goes through the others in order, as the accessibility tree's
    focus says, and then leaves the window for the page's footer."""
    b = page.browser
    stops = tab_stops(page)
    page.js("document.getElementById(%r).focus()" % stops[0])
    visited = []
    unselected = []
    for _ in range(len(stops)):
        b.key("Tab")
        visited.append(b.accessibility()[None])
        # A field entered by Tab has its text selected.
        if page.js("document.activeElement.type === 'text'") and \
                not page.selected_all(visited[-1]):
            unselected.append(visited[-1])
    expected = stops[1:] + ["footer"]
    visited[-1] = "footer" if page.js("document.activeElement.closest('footer') !== null") \
        else visited[-1]
    check(visited == expected, "%s, Tab goes %s: %s" % (moment, expected, visited), path)
    check(unselected == [], "%s, the fields that Tab enters have their text selected: %s"
          % (moment, unselected or "all do"), path)


def check_tree(page, path):
    """Every control's role, name and description in the accessibility tree."""
    tree = page.browser.accessibility()
    for ident, (role, name, description) in expected_tree().items():
        node = tree.get(ident)
        # Names are read with their runs of blanks as one, as the tree gives them.
        name = " ".join(name.split())
        got = node and (node["role"], node["name"], node["description"])
        check(got == (role, name, description), "%s is a %s named %r%s: %s" % (
            ident, role, name, " described %r" % description if description else "", got), path)
    return tree


def check_errors(browser, what):
    check(browser.errors == [], "no console error and no uncaught exception %s: %s"
          % (what, browser.errors))


def start(browser, site, url=None):
    page = Page(browser)
    browser.open(url or site.url)
    state = browser.wait_for(RUNNING, 30)
    image, path = page.shot("started")
    check(state, "the page starts Solvendo", path)
    if not state:
        print("\n".join(browser.console[-20:]))
        return None
    x, y, w, h = page.rect("TForm1")
    width, height = page.js("[innerWidth, innerHeight]")
    check((w, h) == SIZE, "the window is %d x %d: %s x %s" % (SIZE + (w, h)), path)
    if width > w + 40 and height > h + 80:
        check(abs(x + w / 2 - width / 2) <= 2 and abs(y + h / 2 - height / 2) <= 40,
              "the window is centred on the page (at %s, %s of %s x %s)"
              % (x, y, width, height), path)
    check(page.js("document.title") == "Solvendo", "the page's title is Solvendo", path)
    check(page.selected_all("EquTotal"), "at start the count has the focus, its text selected",
          path)
    return page


def case_run(browser, site):
    """A run of four by keyboard, read from the DOM and the accessibility tree: right, wrong,
    none chosen, wrong; the evaluation; a click on the footer and back into the count; Restart
    with one, answered rightly."""
    page = start(browser, site)
    if not page:
        return
    b = browser
    image, path = page.shot("start")
    tree = check_tree(page, path)
    check(tree["EquNumber"]["text"] == "Equation 0 / 0", "the progress reads Equation 0 / 0 "
          "to a screen reader: %r" % tree["EquNumber"]["text"], path)
    live = tree["SolCheck"]["properties"]
    check(live.get("live") == "polite" and live.get("atomic") is True,
          "the verdict is a polite, atomic live region: %s" % live, path)
    check_tabs(page, "at start", path)
    page.js("document.getElementById('EquTotal').focus()")
    b.key("a", ["Ctrl"])
    b.type("4")
    b.key("Return")
    plan = ["right", "wrong", "nothing", "wrong"]
    for number, answer in enumerate(plan, 1):
        image, path = page.shot("equation%d" % number)
        tree = b.accessibility()
        progress, equation = page.text("EquNumber"), page.text("EquEquation")
        check(progress == tree["EquNumber"]["text"] == "Equation %d / 4" % number,
              "the progress reads %r, to a screen reader %r" % (progress,
                                                                tree["EquNumber"]["text"]),
              path)
        check(equation and tree["EquEquation"]["text"] == equation,
              "a screen reader reads the equation %r: %r" % (equation,
                                                           tree["EquEquation"]["text"]), path)
        check(tree[None] == "SolSolution" and page.selected_all("SolSolution"),
              "the value of x has the focus for equation %d: %s" % (number, tree[None]), path)
        solution = solve(equation)
        answer_by_keys(b, solution, answer)
        if number == 1:
            image, path = page.shot("answered")
            check_tabs(page, "with an answer given", path)
            page.js("document.getElementById('SolSolution').focus()")
        if answer == "nothing":
            # Solve pressed on itself: disabled by its verdict, it passes the focus on to the
            # next button, as on the desktop.
            b.key("Tab")
            b.key("Space")
            check(page.focused() == "ButtonStart", "Solve, disabled, passes the focus on to "
                  "Next: %s" % page.focused())
        else:
            b.key("Return")  # Solve
        image, path = page.shot("verdict%d" % number)
        tree = b.accessibility()
        expected = verdict_for(solution, answer)
        verdict = page.text("SolCheck")
        check(verdict == expected == tree["SolCheck"]["text"],
              "%s answer to %s: %r, announced %r" % (answer, equation, verdict,
                                                    tree["SolCheck"]["text"]), path)
        check(tree["SolCheck"]["properties"].get("live") == "polite",
              "the verdict is announced", path)
        colour = GREEN if answer == "right" else RED
        check(page.colour("SolCheck") == colour, "the verdict is in %s: %s"
              % (colour, page.colour("SolCheck")), path)
        caption = "Evaluation" if number == len(plan) else "Next"
        check(page.text("ButtonStart") == caption, "after the verdict the one button reads %r: %r"
              % (caption, page.text("ButtonStart")), path)
        b.key("Return")  # Next, or after the last one Evaluation
    image, path = page.shot("evaluation")
    tree = b.accessibility()
    evaluation = page.text("SolCheck")
    check(evaluation == tree["SolCheck"]["text"] == "Correct answers = 1; Success = 25%",
          "the evaluation reads %r, announced %r" % (evaluation, tree["SolCheck"]["text"]), path)
    check(page.colour("SolCheck") == RED, "an evaluation below 50% is red", path)
    check(page.text("ButtonStart") == "Restart", "at the evaluation the one button reads "
          "Restart: %r" % page.text("ButtonStart"), path)
    check(tree[None] == "EquTotal" and page.selected_all("EquTotal"),
          "the count has the focus at the evaluation, its text selected: %s" % tree[None], path)

    # A click on the footer's text takes the focus out of the window; a click into the count
    # brings the keys back.
    x, y, w, h = page.js("(r => [r.left, r.top, r.width, r.height])"
                         "(document.querySelector('footer').getBoundingClientRect())")
    b.click(x + 4, y + 4)
    check(page.focused() == "BODY", "a click on the footer leaves the window: %s"
          % page.focused())
    b.click(*page.centre("EquTotal"))
    b.key("a", ["Ctrl"])
    b.type("1")
    image, path = page.shot("back-in-count")
    check(page.text("EquTotal") == "1", "typing works in the count after the footer: %r"
          % page.text("EquTotal"), path)
    b.key("Return")  # Restart, the default button wherever the focus is
    check(page.text("EquNumber") == "Equation 1 / 1", "Restart starts a run of one", path)
    answer_by_keys(b, solve(page.text("EquEquation")), "right")
    b.key("Return")
    b.key("Return")
    image, path = page.shot("evaluation-all-right")
    check(page.text("SolCheck") == "Correct answers = 1; Success = 100%",
          "the second evaluation reads %r" % page.text("SolCheck"), path)
    check(page.colour("SolCheck") == GREEN, "a full success is green", path)
    check_errors(b, "through the run")
    # The policy holds: an inline script does not run.
    ran = page.js("(() => { const s = document.createElement('script'); "
                  "s.textContent = 'window.inlineRan = true'; document.body.append(s); "
                  "return window.inlineRan === true; })()")
    check(ran is False, "the page runs under the policy, which stops an inline script")


def contrast(one, other):
    def luminance(rgb):
        def channel(c):
            c /= 255
            return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = (channel(c) for c in rgb)
        return 0.2126 * r + 0.7152 * g + 0.0722 * b
    light, dark = sorted((luminance(one), luminance(other)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def case_zoom(browser, site):
    """At 100, 200 and 400 % of a 1280 x 1024 screen, and in a short window, the window keeps
    its size in CSS pixels, nothing is cut, every control can be scrolled to and the footer
    stays below it; a pixel-ratio change in the middle of a run leaves it whole and working;
    more contrast and forced colours give verdicts of 4.5:1."""
    page = start(browser, site)
    if not page:
        return
    b = browser
    for width, height, zoom in ((1280, 1024, 1), (640, 512, 2), (320, 256, 4), (500, 420, 1)):
        b.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
               deviceScaleFactor=zoom, mobile=False)
        b.pump(0.2)
        image, path = page.shot("zoom%d-%dx%d" % (zoom * 100, width, height))
        x, y, w, h = page.rect("TForm1")
        check((w, h) == SIZE, "at %d %% the window is %d x %d: %s x %s"
              % ((zoom * 100,) + SIZE + (w, h)), path)
        overflow = page.js("document.documentElement.scrollWidth - innerWidth")
        check(overflow <= 0, "at %d %% the page needs no sideways scrolling (%s px too wide)"
              % (zoom * 100, overflow), path)
        hidden = []
        for ident in list(CONTROLS) + ["TForm1Title"]:
            page.centre(ident)
            cx, cy, cw, ch = page.rect(ident)
            width, height = page.js("[innerWidth, innerHeight]")
            if cx < 0 or cy < 0 or cx + cw > width + 0.5 or cy + ch > height + 0.5:
                hidden.append(ident)
        check(hidden == [], "at %d %% every control scrolls into view: %s"
              % (zoom * 100, hidden or "all do"), path)
        below = page.js("document.querySelector('footer').getBoundingClientRect().top - "
                        "document.getElementById('Window').getBoundingClientRect().bottom")
        check(below >= 0, "at %d %% the footer lies below the window (%s px)"
              % (zoom * 100, below), path)
    b.call("Emulation.setDeviceMetricsOverride", width=800, height=600, deviceScaleFactor=1,
           mobile=False)
    page.js("document.getElementById('EquTotal').focus()")
    b.key("a", ["Ctrl"])
    b.type("2")
    b.key("Return")
    answer_by_keys(b, solve(page.text("EquEquation")), "right")
    b.key("Return")
    b.call("Emulation.setDeviceMetricsOverride", width=800, height=600, deviceScaleFactor=2,
           mobile=False)
    b.pump(0.3)
    image, path = page.shot("pixel-ratio-2")
    x, y, w, h = page.rect("TForm1")
    corners = [image.getpixel((int(2 * px), int(2 * py))) for px, py in
               ((x + 1, y + 1), (x + w - 2, y + 1), (x + 1, y + h - 2), (x + w - 2, y + h - 2))]
    cx, cy, cw, ch = page.rect("SolCheck")
    drawn = set(image.crop((int(2 * cx), int(2 * cy), int(2 * (cx + cw)),
                            int(2 * (cy + ch)))).getdata())
    check(all(c == FORM for c in corners) and GREEN in drawn,
          "at twice the pixel ratio the window is drawn whole, the verdict in green: %s"
          % corners, path)
    b.key("Return")
    answer_by_keys(b, solve(page.text("EquEquation")), "right")
    b.key("Return")
    image, path = page.shot("pixel-ratio-2-run")
    check(page.text("SolCheck") == "Your solution is correct",
          "the run goes on after the change: %r" % page.text("SolCheck"), path)
    background = page.colour("TForm1") and tuple(int(c) for c in re.findall(
        r"\d+", page.js("getComputedStyle(document.getElementById('TForm1')).backgroundColor")))
    check(contrast(page.colour("SolCheck"), background) >= 4.5,
          "by default the verdict's green is 4.5:1 and more (%s)" % (page.colour("SolCheck"),),
          path)
    for feature, value in (("prefers-contrast", "more"), ("forced-colors", "active")):
        for answer in ("right", "wrong"):
            b.call("Emulation.setEmulatedMedia", features=[])
            page.js("document.getElementById('SolCheck').className = 'field readonly %s'"
                    % ("pass" if answer == "right" else "fail"))
            b.call("Emulation.setEmulatedMedia", features=[{"name": feature, "value": value}])
            b.pump(0.1)
            image, path = page.shot("%s-%s" % (feature, answer))
            ground = tuple(int(c) for c in re.findall(r"\d+", page.js(
                "getComputedStyle(document.getElementById('SolCheck')).backgroundColor"))[:3])
            ratio = contrast(page.colour("SolCheck"), ground)
            check(ratio >= 4.5, "with %s: %s a %s verdict is %.2f:1 on its field" %
                  (feature, value, answer, ratio), path)
    b.call("Emulation.setEmulatedMedia", features=[])
    check_errors(b, "through the zoom")


def case_tablet(browser, site):
    """A phone held upright and then sideways: taps on every control, text as an on-screen
    keyboard sends it, a minus sign in the value, and the window whole by scrolling."""
    b = browser
    b.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3,
           mobile=True)
    b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page = start(browser, site)
    if not page:
        return

    def tap(ident):
        # A field that the run has focused already would prove nothing.
        page.js("document.activeElement.blur()")
        b.tap(*page.centre(ident))

    modes = page.js("[...document.querySelectorAll('input[type=text]')]"
                    ".map(e => [e.id, e.inputMode, e.readOnly])")
    check(all(mode in ("", "text", "numeric", "decimal") for _, mode, _ in modes),
          "each field opens an on-screen keyboard: %s" % modes)
    check(dict((i, m) for i, m, _ in modes).get("SolSolution") in ("", "text"),
          "the value's keyboard is a text one, which has a minus sign: %s" % modes)
    tap("EquTotal")
    check(page.focused() == "EquTotal", "a tap on the count focuses it: %s" % page.focused())
    page.js("document.getElementById('EquTotal').select()")
    b.insert_text("3")
    image, path = page.shot("count-typed")
    check(page.text("EquTotal") == "3", "an on-screen keyboard types the count: %r"
          % page.text("EquTotal"), path)
    tap("ButtonStart")
    plan = ["right", "right", "wrong"]
    for number, answer in enumerate(plan, 1):
        if number == 2:
            # Turned sideways in the middle of the run.
            b.call("Emulation.setDeviceMetricsOverride", width=844, height=390,
                   deviceScaleFactor=3, mobile=True)
            b.pump(0.2)
        image, path = page.shot("tablet-equation%d" % number)
        check(page.text("EquNumber") == "Equation %d / 3" % number,
              "a tap on the button shows equation %d: %r" % (number, page.text("EquNumber")),
              path)
        solution = solve(page.text("EquEquation"))
        right = answer == "right"
        if isinstance(solution, Fraction):
            tap("SolSolution")
            check(page.focused() == "SolSolution", "a tap on the value focuses it")
            b.insert_text(str(solution if right else solution - 1))
            check(page.js("document.getElementById('SolOne').checked"),
                  "typing the value chooses One solution", path)
        else:
            choice = {"none": "SolNone", "infinity": "SolInfinity"}
            other = {"none": "infinity", "infinity": "none"}
            tap(choice[solution if right else other[solution]])
        tap("ButtonSolve")
        image, path = page.shot("tablet-verdict%d" % number)
        expected = verdict_for(solution, answer)
        check(page.text("SolCheck") == expected, "a tap on Solve judges %s: %r"
              % (page.text("EquEquation"), page.text("SolCheck")), path)
        tap("ButtonStart")
    overflow = page.js("document.documentElement.scrollWidth - innerWidth")
    check(overflow <= 0, "sideways, the page needs no sideways scrolling: %s" % overflow)
    image, path = page.shot("tablet-evaluation")
    check(page.text("SolCheck").startswith("Correct answers = 2;"),
          "the evaluation after the taps: %r" % page.text("SolCheck"), path)
    # The dialog's buttons take taps too: an emptied count, Start, OK.
    tap("EquTotal")
    page.js("document.getElementById('EquTotal').select()")
    b.key("Backspace")
    tap("ButtonStart")
    opened = page.js("document.getElementById('ErrorDialog').open")
    b.tap(*page.centre("ErrorDialogOK"))
    image, path = page.shot("tablet-dialog-ok")
    check(opened and not page.js("document.getElementById('ErrorDialog').open"),
          "a tap on OK closes the dialog that a tap on Start opened", path)
    # A minus sign reaches the value as a keyboard sends it.
    tap("EquTotal")
    page.js("document.getElementById('EquTotal').select()")
    b.insert_text("1")
    tap("ButtonStart")
    tap("SolSolution")
    b.insert_text("-12")
    check(page.text("SolSolution") == "-12", "the value takes a minus sign: %r"
          % page.text("SolSolution"))
    tap("ButtonClose")
    image, path = page.shot("tablet-quit")
    check(page.state() == "ended", "a tap on Quit ends Solvendo", path)
    check_errors(b, "through the taps")


def open_dialog(page):
    b = page.browser
    page.js("(e => { e.focus(); e.select(); })(document.getElementById('EquTotal'))")
    b.key("Backspace")
    b.key("Return")
    return page.js("document.getElementById('ErrorDialog').open")


def case_dialog(browser, site):
    """An empty count: the alert dialog, modal, OK focused, read on opening; Return, Escape and
    Space close it; Abort ends Solvendo."""
    page = start(browser, site)
    if not page:
        return
    b = browser
    opened = open_dialog(page)
    image, path = page.shot("dialog")
    tree = b.accessibility()
    dialog = tree.get("ErrorDialog", {})
    message = '"" is an invalid integer.' + DIALOG_END
    check(opened and dialog.get("role") == "alertdialog" and dialog.get("name") == "solvendo",
          "an empty count opens the alert dialog titled solvendo: %s" % dialog, path)
    check(page.text("ErrorDialogMessage") == message and
          dialog.get("description") == " ".join(message.split()),
          "it reads the desktop's message on opening: %r" % dialog.get("description"), path)
    check(tree[None] == "ErrorDialogOK", "OK has the focus: %s" % tree[None], path)
    # Nothing behind it takes a click or a key.
    b.click(*page.centre("ButtonClose"))
    b.type("7")
    check(page.state() == "running" and page.text("EquTotal") == "",
          "a click on Quit and a key behind the dialog do nothing", path)
    for key in ("Return", "Escape", "Space"):
        if key != "Return":
            open_dialog(page)
        b.key(key)
        b.pump(0.1)
        image, path = page.shot("closed-by-" + key)
        check(not page.js("document.getElementById('ErrorDialog').open") and
              page.focused() == "EquTotal",
              "%s on OK closes the dialog, the count focused again: %s" % (key, page.focused()),
              path)
    b.type("2")
    b.key("Return")
    check(page.text("EquNumber") == "Equation 1 / 2", "the window goes on after OK")
    for _ in range(4):
        b.key("Return")  # through the run of two to Restart
    open_dialog(page)
    b.key("Tab")
    check(page.focused() == "ErrorDialogAbort", "Tab moves from OK to Abort")
    b.key("Tab")
    check(page.focused() == "ErrorDialogOK", "and back to OK")
    b.key("Tab")
    b.key("Return")
    state = b.wait_for(ENDED, 10)
    image, path = page.shot("aborted")
    check_ended(page, state, "Abort", path)
    check_errors(b, "through the dialog")


def check_ended(page, state, how, path):
    text = page.js("document.getElementById('status').textContent")
    check(state and text == "Solvendo has ended. Start Solvendo again" and
          page.js("!document.getElementById('TForm1')"),
          "%s ends Solvendo, the window gone, and the page says so: %r" % (how, text), path)
    page.js("document.querySelector('#status a').click()")
    state = page.browser.wait_for(RUNNING, 30)
    image, path = page.shot("started-again")
    check(state and page.text("EquNumber") == "Equation 0 / 0",
          "the page's link starts Solvendo again", path)


def case_quit(browser, site):
    """Tab to Quit and Space ends Solvendo; the page says so and starts it again."""
    page = start(browser, site)
    if not page:
        return
    b = browser
    b.key("Tab")
    b.key("Tab")
    b.key("Space")
    state = b.wait_for(ENDED, 10)
    image, path = page.shot("quit")
    check_ended(page, state, "Quit", path)
    check_errors(b, "through Quit")


def solve_one(page):
    """A run of one equation, answered rightly by the keyboard: the verdict it shows."""
    b = page.browser
    page.js("document.getElementById('EquTotal').focus()")
    b.key("a", ["Ctrl"])
    b.type("1")
    b.key("Return")
    answer_by_keys(b, solve(page.text("EquEquation")), "right")
    b.key("Return")
    return page.text("SolCheck")


def case_file(browser, site):
    """The site opened from its folder, file://, works as served."""
    url = "file://" + os.path.join(os.path.abspath(sys.argv[1]), "index.html")
    page = start(browser, site, url)
    if not page:
        return
    verdict = solve_one(page)
    image, path = page.shot("file-run")
    check(verdict == "Your solution is correct", "a run works from file://: %r" % verdict, path)
    fonts = page.js("[...document.fonts].filter(f => f.family.replace(/\"/g, '') === "
                    "'Liberation Sans' && f.status === 'loaded').length")
    check(fonts == 2, "both faces of Liberation Sans load from file://: %s" % fonts, path)


def case_unsupported(browser, site):
    """A browser without WebAssembly gets a plain message instead of the window."""
    page = Page(browser)
    # As a browser that has it turned off: Chromium's V8 flags do not reach a headless page.
    browser.call("Page.addScriptToEvaluateOnNewDocument", source="delete self.WebAssembly;")
    browser.open(site.url)
    state = browser.wait_for(UNSUPPORTED, 30)
    image, path = page.shot("unsupported")
    text = browser.evaluate("document.getElementById('status').textContent")
    check(state and "needs WebAssembly" in text,
          "without WebAssembly the page says what it needs: %r" % text, path)


def case_failed(browser, site):
    """A run that cannot be loaded: the page says why, in one sentence, and offers to start
    again."""
    page = Page(browser)
    browser.call("Network.enable")
    browser.call("Network.setBlockedURLs", urls=["*run.wasm*"])
    browser.open(site.url)
    state = browser.wait_for("document.body.dataset.state === 'failed'", 30)
    image, path = page.shot("failed")
    text = browser.evaluate("document.getElementById('status').textContent")
    check(state and re.fullmatch(r"Solvendo could not go on: [^\n]*[^.]\. Start Solvendo again",
                                 text),
          "without its module the page says why, with one full stop: %r" % text, path)


def kept(browser, seconds=60):
    """Waits until the page's service worker controls it and has kept the site: the names of
    the caches then, or None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        names = browser.evaluate("navigator.serviceWorker.controller ? caches.keys() : null",
                                 await_promise=True)
        if names:
            return names
        browser.pump(0.2)
    return None


def footer(browser):
    return browser.evaluate("document.querySelector('footer').textContent")


def refused(site):
    try:
        urllib.request.urlopen(site.url, timeout=5)
    except urllib.error.URLError:
        return True
    return False


def case_offline(browser, site):
    """After a first visit, with the server stopped, the page starts again and a run works."""
    page = start(browser, site)
    if not page:
        return
    names = kept(browser)
    image, path = page.shot("kept")
    check(names is not None and len(names) == 1,
          "the service worker keeps the site in one cache: %s" % names, path)
    site.close()
    check(refused(site), "the server is stopped", path)
    page = start(browser, site)
    if not page:
        return
    verdict = solve_one(page)
    image, path = page.shot("offline-run")
    check(verdict == "Your solution is correct", "a run works offline: %r" % verdict, path)


def case_update(browser, site, cmake, settings, script):
    """A newer version on the server shows at the next visit and replaces the kept one, whose
    cache goes; the newer version then starts offline."""
    page = start(browser, site)
    if not page:
        return
    old_names = kept(browser)
    image, path = page.shot("kept")
    check(old_names is not None and len(old_names) == 1,
          "the first version is kept in one cache: %s" % old_names, path)
    check("99.0.0" not in footer(browser), "the first version is not 99.0.0", path)

    newer = tempfile.mkdtemp(prefix="solvendo-site-")
    subprocess.run([cmake, "-DSETTINGS=" + settings, "-DSITE=" + newer,
                    "-DPROJECT_VERSION=99.0.0", "-P", script], check=True)
    site.close()
    site = Site(newer, site.port)
    try:
        page = start(browser, site)
        if not page:
            return
        image, path = page.shot("newer")
        text = footer(browser)
        check("Solvendo 99.0.0" in text, "the next visit shows the newer version: %r" % text,
              path)
        deadline = time.monotonic() + 60
        names = old_names
        while time.monotonic() < deadline and (names == old_names or len(names) != 1):
            browser.pump(0.2)
            names = kept(browser) or []
        check(len(names) == 1 and names != old_names,
              "the newer version's cache replaces the old one: %s, was %s" % (names, old_names),
              path)
    finally:
        site.close()
    page = start(browser, site)
    if not page:
        return
    image, path = page.shot("newer-offline")
    text = footer(browser)
    check("Solvendo 99.0.0" in text, "offline, the newer version starts: %r" % text, path)
    verdict = solve_one(page)
    image, path = page.shot("newer-offline-run")
    check(verdict == "Your solution is correct", "a run works in it: %r" % verdict, path)


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def case_manifest(browser, site):
    """The manifest that Chromium reads: the name, description and icons of the desktop files,
    standalone, the window's colour as the theme; and the page installable."""
    page = start(browser, site)
    if not page:
        return
    names = kept(browser)
    image, path = page.shot("manifest")
    check(names is not None, "the service worker controls the page", path)
    answer = browser.call("Page.getAppManifest")
    check(answer.get("url", "").startswith(site.url + "manifest.webmanifest"),
          "the page links its manifest: %r" % answer.get("url"), path)
    check(answer.get("errors") == [], "Chromium reads it without errors: %s"
          % answer.get("errors"), path)
    manifest = json.loads(answer.get("data") or "{}")
    expected = {
        "name": "Solvendo", "short_name": "Solvendo",
        "description": "Drill for linear equations in one variable",
        "display": "standalone", "start_url": "./", "scope": "./", "id": "./",
        "theme_color": WINDOW_GREY, "background_color": PAGE_GREY,
    }
    for key, value in expected.items():
        check(manifest.get(key) == value, "the manifest's %s is %r: %r"
              % (key, value, manifest.get(key)), path)
    # The theme is the window's own background, as the page draws it.
    x, y, _, _ = page.rect("TForm1")
    drawn = hex_colour(image.getpixel((int(x) + 2, int(y) + 2)))
    check(drawn == manifest.get("theme_color"), "the window is drawn in the theme colour: %s"
          % drawn, path)
    background = browser.evaluate("getComputedStyle(document.documentElement).backgroundColor")
    check(background == "rgb(%d, %d, %d)" % tuple(bytes.fromhex(PAGE_GREY[1:])),
          "the page's background is the manifest's: %s"
          % background, path)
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
            check(data == source.read() and (width, height) == (size, size)
                  and icon["type"] == "image/png",
                  "the icon %s is the hicolor set's %s" % (icon["src"], icon["sizes"]), path)
    check(sorted(sizes) == [16, 32, 48, 64, 128, 256],
          "the manifest names the icons of every size: %s" % sizes, path)
    errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors")
    check(errors == [], "Chromium can install the page: %s" % errors, path)
    check_errors(browser, "while the page is kept")


CASES = {"run": case_run, "tablet": case_tablet, "zoom": case_zoom, "dialog": case_dialog,
         "quit": case_quit, "file": case_file, "unsupported": case_unsupported,
         "failed": case_failed, "manifest": case_manifest, "offline": case_offline,
         "update": case_update}


def main():
    folder, name = sys.argv[1], sys.argv[2]
    case = CASES[name]
    site = Site(folder)
    browser = Browser()
    try:
        case(browser, site, *sys.argv[3:])
    finally:
        browser.close()
        site.close()
    print("screenshots: " + shots)
    if failures:
        print("%d checks failed" % len(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
