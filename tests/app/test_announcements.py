#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader hears of a run: the program on a virtual X server, with a session bus
and an accessibility bus of its own, driven by keys (xdotool) while this script listens to
the accessibility events as a screen reader does (python3-pyatspi), having told the bus that
one is running. After Start, Solve, Next, the evaluation and Restart, the program must tell
what changed without the learner moving: on Qt 6.8 and later as an announcement, on older Qt
as the new description of the control that has the focus (whose event carries the control,
not the text). Prints every event it heard.

Usage: test_announcements.py PROGRAM SESSION_BUS_CONFIG QT_VERSION
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

program, bus_config, qt_version = sys.argv[1:4]
ANNOUNCES = tuple(int(n) for n in qt_version.split(".")[:2]) >= (6, 8)
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
MINUS = "\u2212"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def need(path, package):
    if not shutil.which(path):
        sys.exit("%s not found: install the Debian package %s" % (path, package))


for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("dbus-daemon", "dbus-daemon"),
                      (LAUNCHER, "at-spi2-core")):
    need(tool, package)

work = tempfile.mkdtemp()
processes = []


def start(command, **options):
    process = subprocess.Popen(command, **options)
    processes.append(process)
    return process


def first_line(process, what):
    line = process.stdout.readline().decode().strip()
    if not line:
        sys.exit("%s did not start" % what)
    return line


try:
    # A display and a session bus of the test's own, each writing where it can be reached.
    xvfb = start(["Xvfb", "-displayfd", "1", "-nolisten", "tcp"], stdout=subprocess.PIPE,
                 stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = ":" + first_line(xvfb, "Xvfb")
    bus = start(["dbus-daemon", "--config-file=" + bus_config, "--nofork", "--nopidfile",
                 "--print-address=1"], stdout=subprocess.PIPE)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = first_line(bus, "dbus-daemon")
    os.environ["XDG_RUNTIME_DIR"] = work  # mkdtemp's, private as Qt wants it
    for name in ("AT_SPI_BUS_ADDRESS", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                 "NO_AT_BRIDGE", "WAYLAND_DISPLAY"):
        os.environ.pop(name, None)
    # The accessibility bus, as a desktop session starts it, with its registry. It keeps its
    # settings in memory: the desktop's settings service is not there.
    start([LAUNCHER, "--launch-immediately"], env=dict(os.environ, GSETTINGS_BACKEND="memory"),
          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    try:
        import gi
        gi.require_version("Gio", "2.0")
        from gi.repository import Gio, GLib
        import pyatspi
    except (ImportError, ValueError) as error:
        sys.exit("%s: install the Debian package python3-pyatspi" % error)

    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    deadline = time.monotonic() + 10
    while True:
        try:
            # As a screen reader does when it starts: Qt switches its bridge on for it.
            session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                              "Set", GLib.Variant("(ssv)", ("org.a11y.Status",
                                                            "ScreenReaderEnabled",
                                                            GLib.Variant("b", True))),
                              None, Gio.DBusCallFlags.NONE, 2000, None)
            break
        except GLib.Error:
            if time.monotonic() > deadline:
                sys.exit("the accessibility bus did not start (Debian package at-spi2-core)")
            time.sleep(0.1)

    heard = []

    def listen(event):
        source = event.source
        try:
            name, role = source.name, source.getRoleName()
            focused = source.getState().contains(pyatspi.STATE_FOCUSED)
            # Qt 6.4 sends the object itself with a new description, not the text: a screen
            # reader reads the text from the object.
            if isinstance(event.any_data, str):
                text = event.any_data
            elif event.type.endswith("accessible-description"):
                text = source.description
            else:
                text = ""
        except Exception:  # the object may be gone
            name, role, focused, text = "?", "?", False, ""
        heard.append((event.type, role, name, text, focused, repr(event.any_data)))

    kinds = ["object:announcement", "object:property-change:accessible-description",
             "object:state-changed:focused", "object:text-changed:insert"]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(listen, kind)
    context = GLib.MainContext.default()

    def pump(seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.01)

    solvendo = start([program, "-platform", "xcb"], stderr=subprocess.PIPE)

    def xdotool(*arguments):
        result = subprocess.run(["xdotool", *arguments], capture_output=True, timeout=30)
        if result.returncode != 0:
            sys.exit("xdotool %s: %s" % (" ".join(arguments), result.stderr.decode()))

    xdotool("search", "--sync", "--onlyvisible", "--pid", str(solvendo.pid), "--name",
            "^Solvendo$", "windowfocus", "--sync")

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == solvendo.pid:
                return app
        return None

    app = None
    deadline = time.monotonic() + 20
    while app is None and time.monotonic() < deadline:
        pump(0.1)
        app = application()
    if not app:
        solvendo.terminate()
        sys.exit("Solvendo did not show itself on the accessibility bus: %s"
                 % solvendo.communicate()[1].decode())

    def shown(name):
        """The text of the field named so, as a screen reader reads it."""
        found = pyatspi.findDescendant(app, lambda o: o.name == name)
        text = found.queryText()
        return text.getText(0, text.characterCount)

    # What the last action told: the events since it, waited for.
    def act(what, *keys, expected):
        print("--", what)
        del heard[:]
        xdotool("key", "--delay", "50", *keys)
        wanted = expected()
        told = []
        end = time.monotonic() + 10
        while time.monotonic() < end:
            pump(0.1)
            told = [e for e in heard if e[0] == ("object:announcement" if ANNOUNCES else
                                                 "object:property-change:accessible-description")
                    and e[3]]
            if any(e[3] == wanted for e in told):
                break
        pump(0.3)
        for event in heard:
            print("   %s from %s %r, data %s: %r%s" % (event[0], event[1], event[2], event[5],
                                                       event[3], ", focused" if event[4] else ""))
        texts = [e[3] for e in told]
        check(wanted in texts, "after %s a screen reader hears nothing of %r; told: %r"
              % (what, wanted, texts))
        check(not ANNOUNCES or texts.count(wanted) == 1, "after %s %r is told %d times"
              % (what, wanted, texts.count(wanted)))
        from_focus = [e[3] for e in told if e[4]]
        check(not any("-" in t for t in from_focus),
              "after %s a minus is told as a hyphen, which screen readers read as a dash: %r"
              % (what, from_focus))
        if not ANNOUNCES:
            # The control told must be the one the focus is on, which a screen reader speaks
            # of: the description of another one it keeps quiet about.
            focus = pyatspi.findDescendant(
                app, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))
            check(focus is not None and focus.description == wanted,
                  "after %s the focused control (%s) is described as %r, not %r"
                  % (what, focus and focus.name, focus and focus.description, wanted))

    def spoken(text):
        return text.replace("-", MINUS).replace(" / ", " of ")

    def equation():
        return spoken(shown("Progress") + ": " + shown("Equation"))

    def check_text():
        return spoken(shown("Verdict"))

    pump(0.5)
    xdotool("type", "2")
    act("Start", "Return", expected=equation)
    check(re.match(r"Equation 1 of 2: .+", equation()), "the first equation: %r" % equation())
    xdotool("type", "--", "-1")
    act("Solve", "Return", expected=check_text)
    act("Next", "Return", expected=equation)
    act("Solve on No solution", "alt+n", "Return", expected=check_text)
    act("Evaluation", "Return", expected=check_text)
    check(check_text().startswith("Correct answers = "), "the evaluation: %r" % check_text())
    act("Restart", "Return", expected=equation)
finally:
    for process in reversed(processes):
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    shutil.rmtree(work, ignore_errors=True)

if failures:
    sys.exit("%d failures" % len(failures))
print("Every change was told.")
