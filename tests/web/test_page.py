# SPDX-License-Identifier: GPL-3.0-or-later
"""The site in headless Chromium, used as a learner uses it: by the keyboard, with what the
page shows read from its screenshots and, for the texts, from the clipboard after selecting
a field and pressing Ctrl+C, as a learner could.

    test_page.py SITE CASE    CASE: run, dialog, quit, unsupported, manifest, offline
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
FORM = (239, 239, 239)  # Fusion's window colour, also that of the read-only fields
RED, LIME = (255, 0, 0), (0, 255, 0)

# The page's stage, from its body's data-state.
RUNNING, ENDED, UNSUPPORTED = ("document.body && document.body.dataset.state === '%s'" % state
                               for state in ("running", "ended", "unsupported"))

shots = tempfile.mkdtemp(prefix="solvendo-web-")
shot_numbers = itertools.count(1)
failures = []


class Page:
    def __init__(self, browser):
        self.browser = browser
        self.origin = None
        self.controls = {}
        for widget in ElementTree.parse(UI).getroot().iter("widget"):
            rect = widget.find("property[@name='geometry']/rect")
            if rect is not None and widget.get("class") != "QWidget":
                self.controls[widget.get("name")] = tuple(int(rect.find(k).text)
                                                          for k in ("x", "y", "width", "height"))

    def shot(self, name):
        # Numbered across the case's pages, which a new start makes.
        path = os.path.join(shots, "%02d-%s.png" % (next(shot_numbers), name))
        image = self.browser.screenshot()
        image.save(path)
        return image, path

    def find_window(self, image):
        """The client area: the one rectangle of the window's colour of the window's size."""
        width, height = image.size
        pixels = image.load()
        for y in range(0, height - SIZE[1]):
            for x in range(0, width - SIZE[0]):
                if pixels[x, y] == FORM and pixels[x + SIZE[0] - 1, y] == FORM and \
                        pixels[x, y + SIZE[1] - 1] == FORM and \
                        pixels[x + SIZE[0] - 1, y + SIZE[1] - 1] == FORM and \
                        (x == 0 or pixels[x - 1, y] != FORM) and \
                        (y == 0 or pixels[x, y - 1] != FORM):
                    return x, y
        return None

    def at(self, name, dx=4, dy=4):
        x, y, _, _ = self.controls[name]
        return self.origin[0] + x + dx, self.origin[1] + y + dy

    def region(self, image, name, height=None):
        x, y, w, h = self.controls[name]
        x0, y0 = self.origin[0] + x, self.origin[1] + y
        return image.crop((x0, y0, x0 + w, y0 + (height or h)))

    def text_of(self, name):
        """Selects the field by a click, copies it with Ctrl+C and reads the clipboard."""
        self.browser.clear_clipboard()
        self.browser.click(*self.at(name))
        self.browser.key("a", ["Ctrl"])
        self.browser.key("c", ["Ctrl"])
        for _ in range(20):
            text = self.browser.clipboard()
            if text:
                return text
            self.browser.pump(0.1)
        return ""


def check(condition, what, path):
    if condition:
        print("ok: " + what)
    else:
        failures.append(what)
        print("FAILED: %s (screenshot: %s)" % (what, path))


def colours(image):
    return {pixel for pixel in image.getdata()}


def solve(equation):
    """The answer as a learner works it out: the two sides as linear functions of x."""
    expression = re.sub(r"(\d)(x|\()", r"\1*\2", equation)
    left, right = expression.split("=")

    def difference(x):
        return eval(left, {"x": x}) - eval(right, {"x": x})

    slope = difference(Fraction(1)) - difference(Fraction(0))
    constant = difference(Fraction(0))
    if slope == 0:
        return "infinity" if constant == 0 else "none"
    return -constant / slope


def shown(solution):
    if solution == "none":
        return " No solution"
    if solution == "infinity":
        return " Infinity of solutions"
    return " x = %d" % solution


def answer_with(b, solution, answer):
    """Chooses the option, or types the value, by the keys the window has for them."""
    if answer == "none":
        return  # Solve with no option chosen
    right = answer == "right"
    if solution == "none":
        b.key("n" if right else "i", ["Alt"])
    elif solution == "infinity":
        b.key("i" if right else "n", ["Alt"])
    else:
        # Alt+O chooses One solution and goes on into the value field.
        b.key("o", ["Alt"])
        b.type(str(solution if right else solution + 1))


def start(browser, site):
    page = Page(browser)
    browser.open(site.url)
    state = browser.wait_for(RUNNING, 60)
    image, path = page.shot("started")
    check(state, "the page starts the program", path)
    if not state:
        print("\n".join(browser.console[-20:]))
        return None
    # The window's first frame follows the start.
    for _ in range(50):
        page.origin = page.find_window(image)
        if page.origin:
            break
        browser.pump(0.1)
        image, path = page.shot("started")
    check(page.origin is not None, "the window shows at 296 x 333", path)
    if not page.origin:
        return None
    canvas = browser.evaluate("(() => { const r = document.getElementById('screen')"
                              ".getBoundingClientRect(); return [r.width, r.height]; })()")
    centre = (page.origin[0] + SIZE[0] / 2, page.origin[1] + SIZE[1] / 2)
    # The frame's title bar above the client area moves it a little down.
    check(abs(centre[0] - canvas[0] / 2) <= 8 and abs(centre[1] - canvas[1] / 2) <= 20,
          "the window is centred on the page (client centre %s, page %s)" % (centre, canvas),
          path)
    check(browser.evaluate("document.title") == "Solvendo", "the page's title is Solvendo",
          path)
    return page


def case_run(browser, site):
    """A run of four by keyboard: right, wrong, skipped with Next, right; the evaluation;
    Restart."""
    page = start(browser, site)
    if not page:
        return
    b = browser
    # The count has the focus, its text selected.
    b.type("4")
    b.key("Return")
    # Right, wrong, no option chosen (wrong too) and wrong: one of four, 25%, in red.
    plan = ["right", "wrong", "none", "wrong"]
    for number, answer in enumerate(plan, 1):
        image, path = page.shot("equation%d" % number)
        progress = page.text_of("EquNumber")
        check(progress == "Equation %d / 4" % number, "progress reads %r" % progress, path)
        equation = page.text_of("EquEquation")
        solution = solve(equation)
        answer_with(b, solution, answer)
        b.key("Return")  # Solve
        image, path = page.shot("verdict%d" % number)
        verdict_colours = colours(page.region(image, "SolCheck"))
        verdict = page.text_of("SolCheck")
        if answer == "right":
            check(verdict == "Your solution is correct", "a right answer to %s: %r"
                  % (equation, verdict), path)
            check(LIME in verdict_colours and RED not in verdict_colours,
                  "a right verdict is lime", path)
        else:
            check(verdict == "Correct solution is:" + shown(solution),
                  "a %s answer to %s shows the solution: %r" % (answer, equation, verdict),
                  path)
            check(RED in verdict_colours and LIME not in verdict_colours,
                  "a wrong verdict is red", path)
        # Next, or after the last one Evaluation; the focus is back in the window.
        b.key("Return")
    # The count has the focus again, its text selected: the new count replaces it. The texts
    # are read after, since reading a field moves the focus there.
    b.type("1")
    image, path = page.shot("evaluation")
    check(page.text_of("EquTotal") == "1", "the count has the focus at the evaluation, "
          "its text selected", path)
    evaluation = page.text_of("SolCheck")
    check(evaluation == "Correct answers = 1; Success = 25%",
          "the evaluation reads %r" % evaluation, path)
    evaluation_colours = colours(page.region(image, "SolCheck"))
    check(RED in evaluation_colours and LIME not in evaluation_colours,
          "an evaluation below 50% is red", path)
    # Restart, the default button wherever the focus is, starts a run of one, answered rightly:
    # the evaluation turns lime.
    b.key("Return")
    image, path = page.shot("restarted")
    check(page.text_of("EquNumber") == "Equation 1 / 1", "Restart starts a run of one", path)
    answer_with(b, solve(page.text_of("EquEquation")), "right")
    b.key("Return")
    b.key("Return")
    image, path = page.shot("evaluation-all-right")
    evaluation = page.text_of("SolCheck")
    check(evaluation == "Correct answers = 1; Success = 100%",
          "the second evaluation reads %r" % evaluation, path)
    evaluation_colours = colours(page.region(image, "SolCheck"))
    check(LIME in evaluation_colours and RED not in evaluation_colours,
          "a full success is lime", path)


def case_dialog(browser, site):
    """An empty count: the error dialog over the window, which a click does not reach; OK goes
    on, and Abort ends the program, which the page then says."""
    page = start(browser, site)
    if not page:
        return
    b = browser
    before, _ = page.shot("before-dialog")
    b.key("Backspace")
    b.key("Return")
    b.pump(0.5)
    image, path = page.shot("dialog")
    opened = sum(1 for p, q in zip(before.getdata(), image.getdata()) if p != q)
    check(opened > 10000, "a dialog opens for an empty count (%d pixels changed)" % opened,
          path)
    # The page goes on answering: its script runs, and the program draws.
    check(b.evaluate("1 + 1") == 2, "the page answers while the dialog shows", path)
    # A click on Quit behind the dialog does nothing.
    b.click(*page.at("ButtonClose", 10, 8))
    b.pump(0.5)
    state = b.evaluate("document.body.dataset.state")
    image, path = page.shot("click-behind")
    check(state == "running", "a click on Quit behind the dialog does not end the program",
          path)
    # Return is OK: the dialog closes, and the window takes keys again.
    b.key("Return")
    b.pump(0.5)
    image, path = page.shot("after-ok")
    # Only the emptied count differs from before the dialog.
    changed = sum(1 for p, q in zip(before.getdata(), image.getdata()) if p != q)
    check(changed < opened / 20, "OK closes the dialog (%d pixels differ from before)" % changed,
          path)
    b.type("2")
    b.key("Return")
    image, path = page.shot("run-after-ok")
    check(page.text_of("EquNumber") == "Equation 1 / 2", "the window goes on after OK", path)
    # Again an empty count, and this time Abort: Tab from OK to Abort, then Space.
    b.click(*page.at("EquNumber"))
    for _ in range(4):
        b.key("Return")  # through the run of two to Restart
    b.click(*page.at("EquTotal"))
    b.key("a", ["Ctrl"])
    b.key("Backspace")
    b.key("Return")
    b.pump(0.5)
    image, path = page.shot("dialog-again")
    b.key("Tab")
    b.key("Space")
    state = b.wait_for(ENDED, 10)
    image, path = page.shot("aborted")
    text = b.evaluate("document.getElementById('status').textContent")
    check(state and "Solvendo has ended" in text,
          "Abort ends the program and the page says so: %r" % text, path)
    check(b.evaluate("!document.getElementById('screen')"),
          "the ended program's canvas is gone", path)
    restart(page)


def restart(page):
    b = page.browser
    b.evaluate("document.querySelector('#status a').click()")
    state = b.wait_for(RUNNING, 60)
    image, path = page.shot("started-again")
    check(state, "the page's link starts Solvendo again", path)


def case_quit(browser, site):
    """Tab to Quit and Space ends the program; the page says so and starts it again."""
    page = start(browser, site)
    if not page:
        return
    b = browser
    # From the count: Start, then Quit (Solve is disabled before a run).
    b.key("Tab")
    b.key("Tab")
    b.key("Space")
    state = b.wait_for(ENDED, 10)
    image, path = page.shot("quit")
    text = b.evaluate("document.getElementById('status').textContent")
    check(state and "Solvendo has ended" in text,
          "Quit ends the program and the page says so: %r" % text, path)
    restart(page)


def case_unsupported(browser, site):
    """A browser without WebGL gets a plain message instead of the program."""
    page = Page(browser)
    browser.open(site.url)
    state = browser.wait_for(UNSUPPORTED, 30)
    image, path = page.shot("unsupported")
    text = browser.evaluate("document.getElementById('status').textContent")
    check(state and "needs WebGL" in text,
          "without WebGL the page says what it needs: %r" % text, path)


def solve_one(page):
    """A run of one equation, answered rightly by the keyboard: the verdict it shows."""
    b = page.browser
    b.click(*page.at("EquTotal"))
    b.key("a", ["Ctrl"])
    b.type("1")
    b.key("Return")
    answer_with(b, solve(page.text_of("EquEquation")), "right")
    b.key("Return")
    return page.text_of("SolCheck")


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
        "theme_color": "#efefef", "background_color": "#d4d4d4",
    }
    for key, value in expected.items():
        check(manifest.get(key) == value, "the manifest's %s is %r: %r"
              % (key, value, manifest.get(key)), path)
    # The theme is the window's own background, as the page draws it.
    drawn = hex_colour(image.getpixel((page.origin[0] + 2, page.origin[1] + 2)))
    check(drawn == manifest.get("theme_color"), "the window is drawn in the theme colour: %s"
          % drawn, path)
    background = browser.evaluate("getComputedStyle(document.body).backgroundColor")
    check(background == "rgb(212, 212, 212)", "the page's background is the manifest's: %s"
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


CASES = {"run": (case_run, ()), "dialog": (case_dialog, ()), "quit": (case_quit, ()),
         "unsupported": (case_unsupported, ("--disable-webgl", "--disable-3d-apis")),
         "manifest": (case_manifest, ()), "offline": (case_offline, ()),
         "update": (case_update, ())}


def main():
    folder, name = sys.argv[1], sys.argv[2]
    case, flags = CASES[name]
    site = Site(folder)
    browser = Browser(flags)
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
