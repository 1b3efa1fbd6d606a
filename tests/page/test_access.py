# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as an accessibility auditor meets it, in one engine (Chromium, Firefox ESR or
WebKitGTK), on the site under its sub-path and policy: axe-core with the WCAG 2.0, 2.1 and 2.2
A and AA rules at each moment of a run, and what axe cannot see, checked directly: the text
spacing override of WCAG 1.4.12 (no text cut or covered, no sideways scrolling at 320 px),
the borders and the focus ring against what lies beside them, the Tab walk at each moment as
literal lists, the new equation announced, the page without script and without WebAssembly.

    test_access.py SITE ENGINE AXE    ENGINE: chromium, firefox, webkit; AXE: axe.min.js

A failing check names the screenshot it was made on."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
import engines
import learner

RUNNING, ENDED = ("document.body && document.body.dataset.state === '%s'" % state
                  for state in ("running", "ended"))
TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa"]

shots = tempfile.mkdtemp(prefix="solvendo-access-")
failures = []


def js_string(text):
    return json.dumps(text)


class Auditor:
    """axe-core, put into the page again after each load, and its results by moment."""

    def __init__(self, engine, check, path):
        self.engine = engine
        self.check = check
        with open(path, encoding="utf-8") as source:
            self.source = source.read()
        self.counts = {}

    def __call__(self, moment):
        engine = self.engine
        if not engine.evaluate("typeof axe === 'object'"):
            # A function's body, so that each engine's evaluate takes it as an expression.
            engine.evaluate("(() => { %s\n; return true; })()" % self.source)
        result = engine.evaluate(
            "axe.run(document, {runOnly: {type: 'tag', values: %s}, rules: {"
            "'page-has-heading-one': {enabled: true}, 'landmark-unique': {enabled: true}}, "
            "resultTypes: ['violations', 'incomplete']}).then(r => ({violations: "
            "r.violations.map(v => ({id: v.id, impact: v.impact, nodes: v.nodes.map(n => n.target.join(' ') + ': ' "
            "+ n.failureSummary.split('\\n').slice(1).join(' '))})), incomplete: "
            "r.incomplete.map(v => ({id: v.id, nodes: v.nodes.map(n => n.target.join(' ') + "
            "': ' + (n.any.concat(n.all, n.none).map(c => c.message).join(' ')))}))}))"
            % json.dumps(TAGS))
        violations = result["violations"]
        self.counts[moment] = len(violations)
        self.check(violations == [], "%s, axe finds no violation: %s" % (
            moment, "; ".join("%s (%s) at %s" % (v["id"], v["impact"], " | ".join(v["nodes"]))
                              for v in violations) or "none"))
        unread = [(v["id"], node) for v in result["incomplete"] for node in v["nodes"]
                  if not incomplete_known(v["id"], node)]
        self.check(unread == [], "%s, every result axe leaves incomplete is known: %s"
                   % (moment, unread or "all are"))


# What axe cannot decide on its own, each read and found right: (rule, where, why).
INCOMPLETE = [
    ("color-contrast", r"^#(ButtonSolve|ButtonStart|ButtonClose|ErrorDialogOK|ErrorDialogAbort):"
     r".*background gradient",
     "black on the buttons' gradient, from #f7f7f7 to #e6e6e6 (#dae3e8 on the default button): "
     "at least 15:1 all the way, which check_borders measures"),
]
def incomplete_known(rule, node):
    return any(rule == known and re.search(where, node) for known, where, _ in INCOMPLETE)


# The override of WCAG 1.4.12, as a reader's style sheet or bookmarklet sets it; put in through
# the CSS object model, which the page's policy leaves to its readers.
SPACING = ("* { line-height: 1.5 !important; letter-spacing: 0.12em !important; "
           "word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }")


def spacing(engine, on):
    engine.evaluate(
        "(() => { if (%s) { const s = new CSSStyleSheet(); s.replaceSync(%s); "
        "window.testSpacing = s; document.adoptedStyleSheets = [...document.adoptedStyleSheets, "
        "s]; } else { document.adoptedStyleSheets = document.adoptedStyleSheets.filter("
        "s => s !== window.testSpacing); } return 1; })()" % ("true" if on else "false",
                                                             json.dumps(SPACING)))
    engine.pump(0.3)


def viewport(engine, width, height):
    """The page's viewport in CSS pixels, as a window of that size or a phone gives it."""
    if engine.name == "chromium":
        engine.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                            deviceScaleFactor=1, mobile=False)
    elif engine.name == "firefox":
        engine.call("browsingContext.setViewport", context=engine.context,
                    viewport={"width": width, "height": height})
    else:
        chrome_width, chrome_height = engine.evaluate(
            "[outerWidth - innerWidth, outerHeight - innerHeight]")
        engine.driver.set_window_rect(width=width + chrome_width, height=height + chrome_height)
    engine.pump(0.3)
    return engine.evaluate("innerWidth")


# Whatever shows a text in the window, or is a control in it.
SHOWN = "#TForm1Title, #TForm1 .label, #TForm1 .option, #TForm1 .field, #TForm1 button"
LOST_TEXT = """(() => {
  const lost = [];
  const name = e => e.id || e.localName;
  const frame = document.getElementById('Window').getBoundingClientRect();
  const shown = [...document.querySelectorAll('%s')];
  const boxes = shown.map(e => e.getBoundingClientRect());
  shown.forEach((e, i) => {
    const r = boxes[i];
    if (r.left < frame.left - 0.5 || r.right > frame.right + 0.5 || r.bottom > frame.bottom + 0.5)
      lost.push(name(e) + ' runs out of the window');
    if (['INPUT', 'OUTPUT', 'BUTTON'].includes(e.tagName) &&
        (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1))
      lost.push(name(e) + ' cuts its text (' + e.scrollWidth + ' x ' + e.scrollHeight +
                ' in ' + e.clientWidth + ' x ' + e.clientHeight + ')');
    if (e.tagName !== 'INPUT' && e.textContent) {
      const range = document.createRange();
      range.selectNodeContents(e);
      const t = range.getBoundingClientRect();
      if (t.width && (t.left < r.left - 0.5 || t.right > r.right + 0.5 ||
                      t.top < r.top - 0.5 || t.bottom > r.bottom + 0.5))
        lost.push(name(e) + "'s text runs out of it (" + Math.round(t.width) + ' in ' +
                  Math.round(r.width) + ')');
    }
    boxes.forEach((o, j) => {
      if (j > i && !e.contains(shown[j]) && !shown[j].contains(e) && r.left < o.right - 0.5 &&
          o.left < r.right - 0.5 && r.top < o.bottom - 0.5 && o.top < r.bottom - 0.5)
        lost.push(name(e) + ' and ' + name(shown[j]) + ' cover each other');
    });
  });
  const wider = document.documentElement.scrollWidth - innerWidth;
  if (wider > 0)
    lost.push('the page scrolls sideways by ' + wider + ' px');
  return lost;
})()""" % SHOWN


def check_spacing(engine, check, moment):
    """Under the override at 320 px, then without it at 800 px, where the window is the
    desktop's again."""
    viewport(engine, 320, 600)
    spacing(engine, True)
    lost = engine.evaluate(LOST_TEXT)
    check(lost == [], "%s, under the text spacing override at 320 px no text is cut or covered "
          "and nothing scrolls sideways (else a learner who needs the spacing loses: %s)"
          % (moment, "; ".join(lost) or "nothing"))
    spacing(engine, False)
    viewport(engine, 800, 600)
    check_layout(engine, check, moment + ", at the default spacing")


def read_layout():
    """tform1.ui's controls: class and geometry."""
    import xml.etree.ElementTree as ElementTree
    ui = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "window",
                      "tform1.ui")
    layout = {}
    for widget in ElementTree.parse(ui).getroot().find("widget").findall("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        layout[widget.get("name")] = (widget.get("class"), tuple(
            int(rect.find(k).text) for k in ("x", "y", "width", "height")))
    return layout


LAYOUT = read_layout()


def check_layout(engine, check, moment):
    """Each control where the desktop's window has it: its place, and the size of fields and
    buttons, which keep theirs; labels and options fit their texts."""
    boxes = engine.evaluate(
        "(() => { const f = document.getElementById('TForm1').getBoundingClientRect(); "
        "const out = {}; for (const e of document.querySelectorAll('%s')) { "
        "const r = e.getBoundingClientRect(); out[e.id] = [r.left - f.left, r.top - f.top, "
        "r.width, r.height]; } out.TForm1 = [0, 0, f.width, f.height]; return out; })()"
        % SHOWN)
    moved = []
    for name, (kind, (x, y, width, height)) in LAYOUT.items():
        ident = name + "Label" if kind == "QRadioButton" else name
        got = boxes.get(ident)
        want = [x, y] + ([width] if kind == "QLineEdit" else [width, height]
                         if kind == "QPushButton" else [])
        if not got or [round(v, 1) for v in got[:len(want)]] != want:
            moved.append("%s at %s, not %s" % (ident, got and got[:len(want)], want))
    if boxes.get("TForm1")[2:] != [296, 333]:
        moved.append("the window is %s, not 296 x 333" % boxes.get("TForm1")[2:])
    check(moved == [], "%s, the window is the desktop's, pixel for pixel: %s"
          % (moment, "; ".join(moved) or "it is"))


def colours(text):
    """Every rgb() colour in a computed style's text."""
    return [tuple(int(float(c)) for c in found.split(",")[:3])
            for found in re.findall(r"rgba?\(([^)]*)\)", text)]


def check_borders(engine, check, moment):
    """Each enabled field's and button's border against the window's grey around it and its
    own background inside, at least 3:1; a button's text against its gradient, 4.5:1."""
    styles = engine.evaluate(
        "(() => { const g = getComputedStyle(document.getElementById('TForm1'))"
        ".backgroundColor; return [g, [...document.querySelectorAll('#TForm1 .field, "
        "#TForm1 button, #ErrorDialog button')].filter(e => !e.disabled && !e.readOnly && "
        "e.getClientRects().length).map(e => { const s = getComputedStyle(e); return [e.id, "
        "s.borderTopColor, s.backgroundColor + ' ' + s.backgroundImage, s.color]; })]; })()")
    ground = colours(styles[0])[0]
    faint = []
    for ident, border, inside, text in styles[1]:
        edge = colours(border)[0]
        # The background colour, unless transparent, and the gradient's stops.
        fills = colours(inside.replace("rgba(0, 0, 0, 0)", ""))
        for against in [ground] + fills:
            if learner.contrast(edge, against) < 3:
                faint.append("%s's border %s on %s: %.2f:1" % (ident, edge, against,
                                                               learner.contrast(edge, against)))
        for fill in fills:
            if learner.contrast(colours(text)[0], fill) < 4.5:
                faint.append("%s's text on %s: %.2f:1" % (ident, fill,
                                                          learner.contrast(colours(text)[0], fill)))
    check(faint == [], "%s, the borders of the fields and buttons stand out at least 3:1, their "
          "texts 4.5:1 (else a learner with low vision loses where to click: %s)"
          % (moment, "; ".join(faint) or "all do"))
    return ground


def check_focus_ring(engine, check, ground):
    """The focus ring of the focused control against the window's grey and the field's white."""
    ring = engine.evaluate("(() => { const s = getComputedStyle(document.activeElement); "
                           "return [document.activeElement.id, s.outlineStyle, s.outlineColor, "
                           "s.backgroundColor]; })()")
    ident, style, colour, inside = ring
    against = [ground] + [c for c in colours(inside) if inside != "rgba(0, 0, 0, 0)"]
    ratios = [learner.contrast(colours(colour)[0], c) for c in against]
    check(style != "none" and min(ratios) >= 3, "the focus ring on %s stands out: %s" % (
        ident, ", ".join("%.2f:1" % r for r in ratios)))


def where(engine):
    """The focused control's id, or "outside" for anything out of the window: the page's
    footer, the page itself, or the browser's own bar, where each engine goes on."""
    return engine.evaluate(
        "(e => !e || !e.closest('#Window') ? 'outside' : e.id || e.localName)"
        "(document.activeElement)")


def walk(engine, start, presses, back=False):
    """The stops that Tab or Shift+Tab visits from start; the focus then goes back to where it
    was."""
    was = engine.evaluate("document.activeElement.id")
    engine.evaluate("document.getElementById(%s).focus() || 1" % js_string(start))
    visited = []
    for _ in range(presses):
        engine.key("Tab", ["Shift"] if back else [])
        visited.append(where(engine))
    if engine.name == "firefox" and not engine.evaluate("document.hasFocus()"):
        # Firefox's Tab out of the page goes on into its own bar, which keeps the keys; a tab
        # opened and closed gives them back to the page.
        other = engine.call("browsingContext.create", type="tab")["context"]
        engine.call("browsingContext.close", context=other)
        engine.call("browsingContext.activate", context=engine.context)
    if was:
        engine.evaluate("document.getElementById(%s).focus() || 1" % js_string(was))
    return visited


def check_walks(engine, check, moment, walks):
    """Each walk: (from, forward or back, the stops in order), literal."""
    for start, back, expected in walks:
        got = walk(engine, start, len(expected), back)
        check(got == expected, "%s, %s from %s goes %s: %s" % (
            moment, "Shift+Tab" if back else "Tab", start, expected, got))


ARROWS = {"ArrowDown": ("\ue015", 40), "ArrowUp": ("\ue013", 38)}


def arrow(engine, name):
    if engine.name == "chromium":
        code = ARROWS[name][1]
        for kind in ("rawKeyDown", "keyUp"):
            engine.browser.call("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                                windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
        engine.pump(0.05)
    else:
        engine.keys([(ARROWS[name][0], ())])


def chosen(engine):
    return engine.evaluate("[...document.querySelectorAll('input[type=radio]')]"
                           ".filter(r => r.checked).map(r => r.id)")


def check_arrows(engine, check):
    """From the first option the arrow keys choose the next and the previous, round."""
    engine.evaluate("document.getElementById('SolOne').focus() || 1")
    got = []
    for name in ("ArrowDown", "ArrowDown", "ArrowDown", "ArrowUp"):
        arrow(engine, name)
        got.append((where(engine), chosen(engine)))
    expected = [("SolNone", ["SolNone"]), ("SolInfinity", ["SolInfinity"]),
                ("SolOne", ["SolOne"]), ("SolInfinity", ["SolInfinity"])]
    check(got == expected, "the arrow keys move in the options and choose them: %s" % got)


def spoken(engine):
    return engine.evaluate("(e => e ? [e.textContent, e.getAttribute('aria-live'), "
                           "e.getAttribute('aria-atomic')] : [null, null, null])("
                           "document.getElementById('EquationSpoken'))")


class AtSpi:
    """The accessibility bus that Orca reads on Linux, of the test's own: a session bus in a
    runtime folder of its own, on which at-spi2-core starts, and python3-pyatspi's client. Set
    up before the browser, which finds it through the environment."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="solvendo-atspi-")
        os.environ["XDG_RUNTIME_DIR"] = self.folder
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().strip()
        os.environ.pop("NO_AT_BRIDGE", None)
        os.environ["GNOME_ACCESSIBILITY"] = "1"  # Firefox's accessibility, on at once
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.atspi = Atspi
        self.context = GLib.MainContext.default()
        # Text put into an element, by its id, with its live region's politeness: what Orca
        # speaks a live region from.
        self.inserted = []
        self.listener = Atspi.EventListener.new(self._note)
        self.listener.register("object:text-changed:insert")

    def _note(self, event):
        try:
            attributes = event.source.get_attributes() or {}
        except Exception:  # a node that went meanwhile
            return
        self.inserted.append((attributes.get("id"), attributes.get("container-live"),
                              str(event.any_data)))

    def events(self):
        """The text inserted since the last call."""
        deadline = time.monotonic() + 0.5
        while time.monotonic() < deadline:
            while self.context.iteration(False):
                pass
            time.sleep(0.02)
        found, self.inserted = self.inserted, []
        return found

    def find(self, ident):
        """The accessible of the element with the id, as AT-SPI gives it: its attributes and
        its text."""
        desktop = self.atspi.get_desktop(0)
        pending = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
        while pending:
            node = pending.pop()
            if node is None:
                continue
            try:
                attributes = node.get_attributes() or {}
            except Exception:  # a node that went meanwhile
                continue
            if attributes.get("id") == ident:
                text = self.atspi.Text
                return attributes, text.get_text(node, 0, text.get_character_count(node))
            pending += [node.get_child_at_index(i) for i in range(node.get_child_count())]
        return {}, None

    def close(self):
        self.bus.terminate()
        self.bus.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


ATSPI = None


def check_heard(engine, check, moment, number, total):
    """The progress and the new equation, in the polite live region that a screen reader
    speaks from without the learner moving; in Chromium as its accessibility tree has it."""
    equation = engine.text("EquEquation")
    expected = "Equation %d of %d: %s" % (number, total, equation.replace("-", "\u2212"))
    text, live, atomic = spoken(engine)
    heard = None
    if engine.name == "chromium":
        node = engine.browser.accessibility().get("EquationSpoken") or {}
        heard = (node.get("text") or node.get("name"), node.get("properties", {}).get("live"))
        ok = heard == (expected, "polite")
    elif ATSPI:
        # Firefox tells of the text as it goes in, as Orca hears a live region; WebKitGTK
        # tells of none, for the verdict neither, and gives the live region's text when asked.
        attributes, text = ATSPI.find("EquationSpoken")
        heard = (text, attributes.get("container-live"), attributes.get("container-atomic"))
        ok = heard == (expected, "polite", "true")
        if engine.name == "firefox":
            inserted = [e for e in ATSPI.events() if e[0] == "EquationSpoken"]
            heard += (inserted,)
            ok = ok and ("EquationSpoken", "polite", expected) in inserted
    else:
        ok = (text, live, atomic) == (expected, "polite", "true")
    check(ok, "%s, a screen reader hears %r without the learner moving (else a blind learner "
          "must leave the value of x to find each equation): %s" % (
              moment, expected, heard or (text, live, atomic)))


def solve_shown(engine):
    """The shown equation's answer, from its text: an integer, "none" or "infinity"."""
    from fractions import Fraction
    equation = engine.text("EquEquation")
    expression = re.sub(r"(\d)(x|\()", r"\1*\2", equation)
    left, right = expression.split("=")

    def difference(x):
        return eval(left, {"x": x}) - eval(right, {"x": x})

    slope = difference(Fraction(1)) - difference(Fraction(0))
    constant = difference(Fraction(0))
    if slope == 0:
        return "infinity" if constant == 0 else "none"
    return int(-constant / slope)


def answer(engine, right):
    solution = solve_shown(engine)
    if solution == "none":
        engine.key("n" if right else "i", ["Alt"])
    elif solution == "infinity":
        engine.key("i" if right else "n", ["Alt"])
    else:
        engine.type(str(solution if right else solution + 1))


def new_run(engine, count):
    """A new run from the count: its text typed over, Return."""
    engine.evaluate("(e => { e.focus(); e.select(); return 1; })"
                    "(document.getElementById('EquTotal'))")
    engine.type(str(count))
    engine.key("Return")


def check_verdict(engine, check, moment, outcome):
    """The verdict's colour: green for a pass, red for a fail, 4.5:1 on its field."""
    text, ground = engine.evaluate("(s => [s.color, s.backgroundColor])(getComputedStyle("
                                   "document.getElementById('SolCheck')))")
    (r, g, b), field = colours(text)[0], colours(ground)[0]
    hue = g > r and g > b if outcome == "pass" else r > g and r > b
    ratio = learner.contrast((r, g, b), field)
    check(hue and ratio >= 4.5, "%s, the %s is %s, %.2f:1 on its field (else a learner with "
          "low vision cannot read it)" % (moment, "pass" if outcome == "pass" else "fail",
                                          "green" if outcome == "pass" else "red", ratio))


def in_view(engine, ident):
    return engine.evaluate("(r => r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && "
                           "r.right <= innerWidth)(document.getElementById(%s)"
                           ".getBoundingClientRect())" % js_string(ident))


# The Tab walks with an option chosen, by the option: forward from it and back from Quit,
# while an answer is wanted and after its verdict; and from the count at the evaluation.
CHOSEN_WALKS = {
    "SolOne": [("SolSolution", False, ["ButtonSolve", "ButtonStart", "ButtonClose", "outside"]),
               ("ButtonClose", True, ["ButtonStart", "ButtonSolve", "SolSolution", "SolOne",
                                      "outside"])],
    "SolNone": [("SolNone", False, ["ButtonSolve", "ButtonStart", "ButtonClose", "outside"]),
                ("ButtonClose", True, ["ButtonStart", "ButtonSolve", "SolNone", "SolSolution",
                                       "outside"])],
    "SolInfinity": [("SolInfinity", False, ["ButtonSolve", "ButtonStart", "ButtonClose",
                                            "outside"]),
                    ("ButtonClose", True, ["ButtonStart", "ButtonSolve", "SolInfinity",
                                           "SolSolution", "outside"])],
}
JUDGED_WALKS = {
    option: [(option, False, ["ButtonStart", "ButtonClose", "outside"]),
             ("ButtonClose", True, ["ButtonStart", option, "outside"])]
    for option in ("SolOne", "SolNone", "SolInfinity")}


def the_chosen(engine):
    found = chosen(engine)
    return found[0] if found else None


def scenario(engine, site, axe_path):
    check = engines.Checks(engine, shots, failures)
    audit = Auditor(engine, check, axe_path)
    if engine.name == "chromium":
        # As a window in front: a headless page has no focus, and so no focus ring, of its own.
        engine.browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
    engine.open(site.url)
    if not check(engine.wait_for(RUNNING, 60), "the page starts at %s" % site.url):
        print("\n".join(engine.errors))
        return audit
    engine.pump(0.3)
    audit("at start")
    check_layout(engine, check, "at start")
    ground = check_borders(engine, check, "at start")
    check_walks(engine, check, "at start", [
        ("EquTotal", False, ["ButtonStart", "ButtonClose", "outside"]),
        ("ButtonClose", True, ["ButtonStart", "EquTotal", "outside"])])
    check_focus_ring(engine, check, ground)  # on the count, the focus back there
    engine.key("Tab")
    check_focus_ring(engine, check, ground)  # on Start, reached by Tab
    check_spacing(engine, check, "at start")

    # A run of ten, each answered rightly: the evaluation at 100 %.
    new_run(engine, 10)
    check_heard(engine, check, "after Start", 1, 10)
    audit("before Solve")
    check_borders(engine, check, "before Solve")
    check_walks(engine, check, "before Solve, nothing chosen", [
        ("SolOne", False, ["SolSolution", "ButtonSolve", "ButtonStart", "ButtonClose", "outside"]),
        ("ButtonClose", True, ["ButtonStart", "ButtonSolve", "SolInfinity", "SolSolution",
                               "outside"])])
    check_arrows(engine, check)
    check_walks(engine, check, "before Solve, Infinty of solutions chosen",
                CHOSEN_WALKS["SolInfinity"])
    engine.evaluate("document.getElementById('SolSolution').focus() || 1")
    for number in range(1, 11):
        answer(engine, True)
        if number == 1:
            check_walks(engine, check, "before Solve, %s chosen" % the_chosen(engine),
                        CHOSEN_WALKS[the_chosen(engine)])
        engine.key("Return")
        if number == 1:
            check_walks(engine, check, "after a verdict, %s chosen" % the_chosen(engine),
                        JUDGED_WALKS[the_chosen(engine)])
        engine.key("Return")
        if number < 10:
            check_heard(engine, check, "after Next", number + 1, 10)
    check(engine.text("SolCheck") == "Correct answers = 10; Success = 100%",
          "ten right: %r" % engine.text("SolCheck"))
    audit("at an evaluation of 100 %")
    check_verdict(engine, check, "at an evaluation of 100 %", "pass")
    check_walks(engine, check, "at the evaluation", [
        ("EquTotal", False, ["ButtonStart", "ButtonClose", "outside"]),
        ("ButtonClose", True, ["ButtonStart", "EquTotal", "outside"])])
    check_spacing(engine, check, 'at "Correct answers = 10; Success = 100%"')

    # A run of two: right, wrong, and 50 %.
    new_run(engine, 2)
    check_heard(engine, check, "after Restart", 1, 2)
    answer(engine, True)
    engine.key("Return")
    audit("after a right verdict")
    check_verdict(engine, check, "after a right answer", "pass")
    engine.key("Return")
    check_heard(engine, check, "after Next", 2, 2)
    answer(engine, False)
    engine.key("Return")
    audit("after a wrong verdict")
    check_verdict(engine, check, "after a wrong answer", "fail")
    check_spacing(engine, check, "after a wrong verdict")
    engine.key("Return")
    check(engine.text("SolCheck") == "Correct answers = 1; Success = 50%",
          "one of two: %r" % engine.text("SolCheck"))
    audit("at an evaluation of 50 %")

    # A run of one, answered wrongly, at 400 % of a 1280 x 1024 screen: the verdict and the
    # evaluation come into view, the focus where the run puts it.
    new_run(engine, 1)
    viewport(engine, 320, 256)
    engine.evaluate("scrollTo(0, 0) || 1")
    answer(engine, False)
    answered_in = where(engine)
    engine.key("Return")
    check(in_view(engine, "SolCheck") and where(engine) == answered_in,
          "at 400 %%, the verdict is in view, the focus still on %s (else a learner with low "
          "vision does not see it): %s" % (answered_in, where(engine)))
    engine.key("Return")
    check(in_view(engine, "SolCheck") and where(engine) == "EquTotal",
          "at 400 %%, the evaluation is in view, the count focused: %s" % where(engine))
    viewport(engine, 800, 600)
    check(engine.text("SolCheck") == "Correct answers = 0; Success = 0%",
          "none of one: %r" % engine.text("SolCheck"))
    audit("at an evaluation of 0 %")
    check_verdict(engine, check, "at an evaluation of 0 %", "fail")

    # The dialog, for an emptied count.
    engine.evaluate("(e => { e.focus(); e.select(); return 1; })"
                    "(document.getElementById('EquTotal'))")
    engine.key("Backspace")
    engine.key("Return")
    check(engine.evaluate("document.getElementById('ErrorDialog').open"), "the dialog is open")
    audit("with the dialog open")
    check_borders(engine, check, "with the dialog open")
    engine.key("Return")

    # Quit.
    engine.evaluate("document.getElementById('ButtonClose').focus() || 1")
    engine.key("Space")
    check(engine.wait_for(ENDED, 10), "Quit ends Solvendo")
    audit("after Quit")
    heading = engine.evaluate("[...document.querySelectorAll('h1')].map(h => h.textContent)")
    check(heading == ["Solvendo"], "after Quit the page keeps its heading: %s" % heading)
    errors = list(engine.errors)
    check(errors == [], "no console error, uncaught exception or blocked resource: %s" % errors)
    return audit


def visible(engine, selector):
    return engine.evaluate("(e => !!e && e.getClientRects().length > 0 && getComputedStyle(e)"
                           ".visibility !== 'hidden')(document.querySelector(%s))"
                           % js_string(selector))


def check_no_script(engine, check, site):
    """Without script the page says that it needs it, and shows no window whose controls would
    do nothing. Chromium and Firefox turn script off for the tab; WebKit's driver cannot."""
    if engine.name == "chromium":
        engine.browser.call("Emulation.setScriptExecutionDisabled", value=True)
    elif engine.name == "firefox":
        try:
            engine.call("emulation.setScriptingEnabled", contexts=[engine.context], enabled=False)
        except RuntimeError as error:
            print("skipped: Firefox cannot turn script off here: %s" % error)
            return
    else:
        print("skipped: WebKit's driver cannot turn script off")
        return
    engine.open(site.url)
    engine.wait_for("document.readyState === 'complete'", 30)
    engine.pump(0.3)
    message = engine.evaluate("(e => e && e.textContent)(document.getElementById('noscript'))")
    check(visible(engine, "#noscript") and "needs JavaScript" in (message or "") and
          not visible(engine, "#Window") and not visible(engine, "#ErrorDialog"),
          "without script the page says it needs JavaScript and shows no window (else a "
          "learner meets controls that do nothing): %r" % message)
    if engine.name == "chromium":
        engine.browser.call("Emulation.setScriptExecutionDisabled", value=False)
    else:
        engine.call("emulation.setScriptingEnabled", contexts=[engine.context], enabled=None)


def check_no_webassembly(engine, check, site):
    """Without WebAssembly the page says what the learner can do instead, and offers no start
    again, which cannot help."""
    if engine.name == "chromium":
        added = engine.browser.call("Page.addScriptToEvaluateOnNewDocument",
                                    source="delete self.WebAssembly;")
    elif engine.name == "firefox":
        added = engine.call("script.addPreloadScript",
                            functionDeclaration="() => { delete window.WebAssembly; }")
    else:
        print("skipped: WebKit's driver cannot take WebAssembly away before the page runs")
        return
    engine.open(site.url)
    state = engine.wait_for("document.body && document.body.dataset.state === 'unsupported'",
                            30)
    text = engine.text("status")
    offered = engine.evaluate("[...document.querySelectorAll('main a, main button, main input')]"
                              ".filter(e => e.getClientRects().length).map(e => e.textContent)")
    check(state and "install Solvendo on Linux or Windows" in text and "current" in text and
          offered == [], "without WebAssembly the page says what to do instead and offers "
          "nothing that cannot help: %r, offered %s" % (text, offered))
    heading = engine.evaluate("[...document.querySelectorAll('h1')].map(h => h.textContent)")
    check(heading == ["Solvendo"], "without WebAssembly the page keeps its heading: %s"
          % heading)
    if engine.name == "chromium":
        engine.browser.call("Page.removeScriptToEvaluateOnNewDocument",
                            identifier=added["identifier"])
    else:
        engine.call("script.removePreloadScript", script=added["script"])


def check_file(engine, check, folder):
    """From file://, a run works and the console stays clean: no font or manifest that the
    browser refuses to read across origins. WebKit's errors are read by a probe that only the
    server puts into the page."""
    if engine.name == "webkit":
        print("skipped: from file:// WebKit's errors cannot be read")
        return
    before = len(engine.errors)
    engine.open("file://" + os.path.join(os.path.abspath(folder), "index.html"))
    if not check(engine.wait_for(RUNNING, 60), "the page starts from file://"):
        return
    new_run(engine, 1)
    answer(engine, True)
    engine.key("Return")
    engine.pump(0.5)
    errors = list(engine.errors)[before:]
    check(engine.text("SolCheck") == "Your solution is correct" and errors == [],
          "from file:// a run works, with no console error: %s" % errors)


def check_slow_fonts(engine, check, site):
    """While the page's faces are still on their way, as on a slow first visit, the texts show
    at once in the system's Liberation Sans or Arial, which has their metrics: the faces,
    once in, move nothing. Chromium alone holds requests back."""
    if engine.name != "chromium":
        print("skipped: only Chromium's driver holds the faces back")
        return
    b = engine.browser
    b.call("Network.enable")
    b.call("Network.setCacheDisabled", cacheDisabled=True)
    b.call("Fetch.enable", patterns=[{"urlPattern": "*.woff2*"}])
    b.events.clear()
    engine.open(site.url)
    engine.wait_for(RUNNING, 30)
    engine.pump(0.5)
    held = [m["params"]["requestId"] for m in b.events
            if m.get("method") == "Fetch.requestPaused"]
    boxes = "['Label3', 'SolOneLabel', 'SolInfinityLabel', 'Label2'].map(i => (r => [r.left, " \
        "r.top, r.width, r.height])(document.getElementById(i).getBoundingClientRect()))"
    before = engine.evaluate(boxes)
    image = engine.screenshot()
    x, y, width, height = before[0]
    inked = sum(1 for pixel in image.crop((int(x), int(y), int(x + width), int(y + height)))
                .getdata() if sum(pixel) < 300)
    check(held and inked > 30, "while the faces are held back (%d requests), the label "
          "\"Number of equations\" shows in its fallback (else a learner on a slow network "
          "sees no text): %d dark pixels" % (len(held), inked))
    for request in held:
        b.call("Fetch.continueRequest", requestId=request)
    b.call("Fetch.disable")
    loaded = engine.wait_for("document.fonts.status === 'loaded' && [...document.fonts]"
                             ".filter(f => f.status === 'loaded').length >= 2", 30)
    after = engine.evaluate(boxes)
    moved = [(b0, a0) for b0, a0 in zip(before, after)
             if any(abs(p - q) > 1 for p, q in zip(b0, a0))]
    check(loaded and moved == [], "the faces, once in, move no text: %s" % (moved or "none"))
    b.call("Network.setCacheDisabled", cacheDisabled=False)


def main():
    folder, name, axe_path = sys.argv[1:4]
    if not os.path.isfile(axe_path):
        raise SystemExit("No axe-core at %s: scripts/lib/web-setup.sh installs it with npm ci"
                         % axe_path)
    global ATSPI
    # Chromium's own tree is read over DevTools; WebKitGTK and Firefox speak AT-SPI, Firefox
    # on an X server, since headless it has no accessibility.
    ATSPI = AtSpi() if name in ("webkit", "firefox") else None
    try:
        run(folder, name, axe_path)
    finally:
        if ATSPI:
            ATSPI.close()


def run(folder, name, axe_path):
    with engines.ENGINES[name](**({"on_x": True} if name == "firefox" else {})) as engine:
        site = engines.Site(folder)
        try:
            # First, while no service worker keeps the faces.
            check_slow_fonts(engine, engines.Checks(engine, shots, failures), site)
            audit = scenario(engine, site, axe_path)
            check = engines.Checks(engine, shots, failures)
            check_no_script(engine, check, site)
            check_no_webassembly(engine, check, site)
            check_file(engine, check, folder)
        finally:
            site.close()
    print("axe's violations by moment: %s" % json.dumps(audit.counts))
    if failures:
        print("%d checks failed; screenshots in %s" % (len(failures), shots))
        sys.exit(1)


if __name__ == "__main__":
    main()
