# SPDX-License-Identifier: GPL-3.0-or-later
"""The count in one engine (Chromium, Firefox ESR or WebKitGTK): text pasted into it goes in as
it is, and Start judges it as any count, as on the desktop; typed keys stay digits only. The
text is copied with Ctrl+C from the value of x, which takes any text, and pasted with Ctrl+V,
the browser's own clipboard and paste; in Chromium it is dropped too.

    test_paste.py SITE ENGINE    ENGINE: chromium, firefox, webkit"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
import engines

RUNNING = "document.body && document.body.dataset.state === 'running'"
INVALID = '"%s" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\n' \
          'Press Abort to kill the program.'
NO_RUN = "Correct answers = 0; Success = 0%"

# What is pasted, and what Start then shows: the progress, the evaluation, or the dialog.
PASTES = [
    (" 12", {"progress": "Equation 1 / 12"}),
    ("0x10", {"progress": "Equation 1 / 16"}),
    ("-0", {"progress": "Equation 0 / 0", "check": NO_RUN}),
    ("  12 ", {"dialog": INVALID % "  12 "}),
    ("1e3", {"dialog": INVALID % "1e3"}),
]

failures = []


def check(condition, what, loss=""):
    """loss: what the learner loses when the check fails."""
    print("ok: " + what if condition else "FAILED: %s: %s" % (what, loss))
    if not condition:
        failures.append(what)
    return condition


def fresh(engine, site):
    """The page anew. An engine's open may return before the old page has gone, which is
    marked so that its state does not count."""
    engine.evaluate("window.solvendoLeft = true")
    engine.open(site.url)
    return check(engine.wait_for("!window.solvendoLeft && " + RUNNING, 60), "the page starts at %s" % site.url,
                 engine.errors)


def copy(engine, text):
    """Onto the browser's clipboard, as a learner copies it: from the value of x."""
    engine.click("#SolSolution")
    engine.key("a", ["Ctrl"])
    engine.type(text)
    engine.key("a", ["Ctrl"])
    engine.key("c", ["Ctrl"])


def drop(engine, text):
    """Chromium's drag and drop, as a learner drags a selected text onto the count."""
    x, y = engine.point("#EquTotal")
    data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        engine.browser.call("Input.dispatchDragEvent", type=kind, x=x, y=y, data=data)
    engine.pump(0.1)


def outcome(engine):
    if engine.evaluate("document.getElementById('ErrorDialog').open"):
        return {"dialog": engine.text("ErrorDialogMessage")}
    shown = {"progress": engine.text("EquNumber")}
    if engine.text("SolCheck"):
        shown["check"] = engine.text("SolCheck")
    return shown


def scenario(engine, site):
    entries = [("pasted", text, shows) for text, shows in PASTES]
    if engine.name == "chromium":
        entries += [("dropped", " 12", {"progress": "Equation 1 / 12"})]
    for how, text, shows in entries:
        if not fresh(engine, site):
            return
        if how == "pasted":
            copy(engine, text)
            engine.click("#EquTotal")
            engine.key("a", ["Ctrl"])
            engine.key("v", ["Ctrl"])
        else:
            engine.click("#EquTotal")
            engine.key("a", ["Ctrl"])
            engine.key("Backspace")
            drop(engine, text)
        count = engine.value("EquTotal")
        if not check(count == text, "%r %s into the count goes in as it is" % (text, how),
                     "the count reads %r: the %s text was refused without a word, and Start "
                     "would run a count the learner did not give" % (count, how)):
            continue
        engine.click("#ButtonStart")
        engine.pump(0.1)
        shown = outcome(engine)
        check(shown == shows, "Start judges the %s %r as any count" % (how, text),
              "Start shows %s, not %s" % (shown, shows))

    # Typed keys stay digits only, between and around what was pasted.
    if not fresh(engine, site):
        return
    copy(engine, " 1")
    engine.click("#EquTotal")
    engine.key("a", ["Ctrl"])
    engine.type("2a-")
    engine.key("v", ["Ctrl"])
    engine.type(" x3")
    count = engine.value("EquTotal")
    check(count == "2 13", "typed letters, signs and blanks stay out, the paste stays whole",
          "the count reads %r" % count)
    if engine.name == "chromium":
        # As an on-screen keyboard composes a word, then commits it.
        engine.browser.call("Input.imeSetComposition", text="4b", selectionStart=2,
                            selectionEnd=2)
        engine.browser.insert_text("4b")
        count = engine.value("EquTotal")
        check(count == "2 134", "a composition's digits alone go in", "the count reads %r"
              % count)
    errors = list(engine.errors)
    check(errors == [], "no console error, uncaught exception or blocked resource", errors)


def main():
    folder, name = sys.argv[1], sys.argv[2]
    with engines.ENGINES[name]() as engine:
        site = engines.Site(folder, probe=engine.needs_probe)
        try:
            scenario(engine, site)
        finally:
            site.close()
    if failures:
        print("%d checks failed" % len(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
