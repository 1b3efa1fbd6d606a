# SPDX-License-Identifier: GPL-3.0-or-later
"""The SCORM packages in a learning platform, as a teacher relies on them: scorm-again, a
platform's runtime, holds the API in a small page of its own (scorm/host.html), which launches
the package's page in a frame or in a new window; the learner's page is driven through its own
controls, and the platform's record is read after each commit. For SCORM 1.2 and 2004, in one
engine (Chromium, Firefox ESR or WebKitGTK):

- a run of 3 answered rightly: 100, passed (2004: scaled 1, completed), three interactions
  correct; then a run of 3 with one right in the same attempt: 33, failed, the interactions of
  both runs; Quit: the session's time, then its end, once, after the last commit;
- in a new window, whose API is the opener's: a run, then Abort, which ends the session too;
- the frame removed mid-run: the session ends all the same;
- every call answered with error code 0, the session opened first, nothing personal read,
  no console error, under the strict policy on the package's files;
- a broken platform, whose calls answer false or throw: the run goes on, with one warning;
- a global of the API's name that is no platform's: the run goes on, without a message;
- no platform: the package's page alone starts and runs without a console message at all.

    test_scorm.py ZIP12 ZIP2004 SCORM_AGAIN ENGINE    SCORM_AGAIN: its dist/scorm-again.js;
                                                      each ZIP unpacked as a platform does
    test_scorm.py package ZIP12 ZIP2004 SITE    each package's manifest and files

A failing check says what a teacher would meet."""

import json
import os
import re
import shutil
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

sys.dont_write_bytecode = True  # nothing written into the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import browser  # noqa: E402
import engines  # noqa: E402
import learner  # noqa: E402

failures = []

# The console's every message, uncaught errors and the policy's refusals, kept in each window
# that the server sends HTML to, for the platform's page to read from its learner's window.
PROBE_NAME = "solvendo-scorm-probe.js"
PROBE = """'use strict';
(() => {
  const kept = window.solvendoConsole = [];
  for (const level of ['error', 'warn', 'log', 'info', 'debug']) {
    const original = console[level];
    console[level] = (...args) => {
      kept.push(level + ': ' + args.join(' '));
      original.apply(console, args);
    };
  }
  addEventListener('error', (e) => kept.push('error: ' + (e.target === window ? e.message
    : 'not loaded: ' + (e.target.src || e.target.href))), true);
  addEventListener('unhandledrejection', (e) => kept.push('error: unhandled ' + e.reason));
  document.addEventListener('securitypolicyviolation',
    (e) => kept.push('error: blocked by ' + e.effectiveDirective + ': ' + e.blockedURI));
})();
"""


class ProbeHandler(engines.ProbeHandler):
    """The folder's files, with this test's probe first in every HTML page."""

    probe_name = PROBE_NAME
    probe = PROBE


def check(condition, what):
    if condition:
        print("ok: " + what)
    else:
        failures.append(what)
        print("FAILED: " + what)
    return condition


# Each standard's names for what the tests read.
STANDARDS = {
    "1.2": {"initialize": "LMSInitialize", "set": "LMSSetValue", "get": "LMSGetValue",
            "commit": "LMSCommit", "finish": "LMSFinish", "status": "cmi.core.lesson_status",
            "session_time": "cmi.core.session_time", "response": "student_response",
            "wrong": "wrong", "time": r"\d{2,4}:\d\d:\d\d(\.\d{1,2})?",
            "max_text": 255},
    "2004": {"initialize": "Initialize", "set": "SetValue", "get": "GetValue",
             "commit": "Commit", "finish": "Terminate", "status": "cmi.success_status",
             "session_time": "cmi.session_time", "response": "learner_response",
             "wrong": "incorrect", "time": r"PT\d+H\d+M\d+(\.\d{1,2})?S", "max_text": 250},
}
# What the page may read of the platform: nothing of the learner.
READABLE = {"cmi.interactions._count"}


class Platform:
    """The platform's page in the engine, and the learner's page it launched."""

    def __init__(self, engine, site):
        self.engine = engine
        self.site = site

    def launch(self, standard, launch="frame", platform="scorm-again"):
        self.standard = STANDARDS[standard]
        # The page before stays until the new one comes: it is told from the new by a mark.
        self.engine.evaluate("window.solvendoLeft = true")
        self.engine.open("%shost.html?standard=%s&launch=%s&platform=%s&package=%s"
                         % (self.site.url, standard, launch, platform, folder_of(standard)))
        if not self.engine.wait_for("!window.solvendoLeft && document.readyState === 'complete' && "
                                   "!!window.host", 30):
            raise RuntimeError("the platform's page did not load")
        self.engine.click("#launch")
        return self.engine.wait_for(
            "(() => { const l = host.learner; return !!(l && l.document && l.document.body && "
            "l.document.body.dataset.state === 'running'); })()", 60)

    def passed(self):
        """Whether the page's evaluation shows a pass, in its colour."""
        return self.js("D.getElementById('SolCheck').classList.contains('pass')")

    def js(self, expression):
        """Evaluates expression in the platform's page, with L the learner's window and D its
        document."""
        return self.engine.evaluate("(() => { const L = host.learner, D = L && L.document; "
                                    "return (%s); })()" % expression)

    def calls(self):
        return self.js("host.calls")

    def records(self):
        return self.js("host.records")

    def console(self):
        return self.js("L.solvendoConsole")

    def click(self, ident):
        self.js("D.getElementById(%s).click()" % json.dumps(ident))

    def run(self, plan):
        """A run of len(plan) equations, each answered "right" or "wrong", through the page's
        controls; its evaluation; and what the platform is to record of each equation."""
        self.js("D.getElementById('EquTotal').value = '%d'" % len(plan))
        self.click("ButtonStart")
        expected = []
        for kind in plan:
            equation = self.js("D.getElementById('EquEquation').textContent")
            solution = learner.solve(equation)
            if not isinstance(solution, (int, str)):
                raise RuntimeError("no integer solution, none or infinity for %r" % equation)
            if isinstance(solution, int):
                given = str(solution if kind == "right" else solution + 1)
                self.js("(e => { e.value = %s; e.dispatchEvent(new L.Event('input')); })"
                        "(D.getElementById('SolSolution'))" % json.dumps(given))
            else:
                given = solution if kind == "right" else \
                    {"none": "infinity", "infinity": "none"}[solution]
                self.click({"none": "SolNone", "infinity": "SolInfinity"}[given])
            self.click("ButtonSolve")
            expected.append({"equation": equation, "response": given, "solution": str(solution),
                             "right": kind == "right"})
            self.click("ButtonStart")  # Next, and after the last one Evaluation
        return expected

    def wait_calls(self, count):
        """Until the platform has heard count calls; the page sends its reports once the
        learner's frame has been drawn."""
        self.engine.wait_for("host.calls.length >= %d" % count, 10)
        return self.calls()


def described(call):
    return "%s(%s)" % (call["call"], ", ".join(call["args"]))


def listed(array):
    """The record's array, which scorm-again keeps as an object by index."""
    return [array[key] for key in sorted(array, key=int)]


def check_record(platform, record, percent, interactions, what):
    """The record as the last commit left it: the score, the status and every equation."""
    s = platform.standard
    cmi = record["cmi"]
    shown = platform.passed()
    expected_status = "passed" if shown else "failed"
    check(shown == (percent >= s["mastery"]),
          "%s: the package's mastery score, %d %%, agrees with the evaluation at %d %%, which "
          "%s" % (what, s["mastery"], percent, "passes" if shown else "fails"))
    if s["initialize"] == "LMSInitialize":
        core = cmi["core"]
        score, status = core["score"], core["lesson_status"]
        completion = None
    else:
        score, status = cmi["score"], cmi["success_status"]
        completion = cmi["completion_status"]
        check(float(score["scaled"]) == percent / 100,
              "%s: the scaled score is %s, for %d %%" % (what, score["scaled"], percent))
    check((score["raw"], score["min"], score["max"]) == (str(percent), "0", "100"),
          "%s: the teacher's gradebook shows %s of %s..%s, the evaluation %d %%"
          % (what, score["raw"], score["min"], score["max"], percent))
    check(status == expected_status,
          "%s: the platform records the learner as %r at %d %%, where the evaluation says %s"
          % (what, status, percent, expected_status))
    if completion is not None:
        check(completion == "completed", "%s: the activity is %r, not completed" %
              (what, completion))
    kept = listed(cmi["interactions"])
    check(len(kept) == len(interactions),
          "%s: the teacher's report lists %d equations, the learner answered %d"
          % (what, len(kept), len(interactions)))
    ids = [k["id"] for k in kept]
    check(len(set(ids)) == len(ids) and all(re.fullmatch(r"[A-Za-z0-9]{1,255}", i) for i in ids),
          "%s: each equation has an id of its own, letters and digits alone: %s" % (what, ids))
    for number, (k, e) in enumerate(zip(kept, interactions), 1):
        shown = {"type": k["type"], "response": k[s["response"]], "result": k["result"],
                 "correct": [p["pattern"] for p in listed(k["correct_responses"])]}
        wanted = {"type": "fill-in", "response": e["response"],
                  "result": "correct" if e["right"] else s["wrong"],
                  "correct": [e["solution"]]}
        if s["initialize"] == "Initialize":
            shown["description"] = k["description"]
            wanted["description"] = e["equation"]
        texts = [shown["response"], *shown["correct"], shown.get("description", "")]
        check(shown == wanted and all(len(v) <= s["max_text"] for v in texts),
              "%s: equation %d, %s, in the teacher's report as %s" % (
                  what, number, e["equation"], shown))


def check_calls(platform, calls, what):
    """Every call answered without error, nothing personal read, the session opened first."""
    s = platform.standard
    check(calls and described(calls[0]) == s["initialize"] + "()",
          "%s: the page opens the session before anything else: %s"
          % (what, described(calls[0]) if calls else "no call at all"))
    refused = [described(c) + " -> error " + c["error"] for c in calls if c["error"] != "0"]
    check(not refused, "%s: the platform accepted every report; what it refuses never reaches "
          "the gradebook: %s" % (what, refused))
    read = {c["args"][0] for c in calls if c["call"] == s["get"]}
    check(read <= READABLE, "%s: the page reads nothing of the learner: it read %s"
          % (what, sorted(read)))


def check_end(platform, calls, what):
    """The session's time, then its end, once, after the last commit."""
    s = platform.standard
    finishes = [i for i, c in enumerate(calls) if c["call"] == s["finish"]]
    commits = [i for i, c in enumerate(calls) if c["call"] == s["commit"]]
    if not check(len(finishes) == 1, "%s: the platform hears the end of the session once "
                 "(here %d times; without it, the platform may keep the attempt open and lose "
                 "the time spent)" % (what, len(finishes))):
        return
    end = finishes[0]
    before = calls[end - 1] if end else {"call": "", "args": [""]}
    check(before["call"] == s["set"] and before["args"][0] == s["session_time"] and
          re.fullmatch(s["time"], before["args"][1]) is not None,
          "%s: the session's time, in the standard's form, comes just before its end: %s"
          % (what, described(before)))
    check(end == len(calls) - 1 and (not commits or commits[-1] < end),
          "%s: nothing is sent after the end, and the last commit comes before it: %s"
          % (what, [described(c) for c in calls[end:]]))


def check_ended(platform, what):
    """The ended page inside the platform: no start again, which would record nothing."""
    status = platform.js("D.getElementById('status').textContent")
    check("learning platform" in status and not platform.js("!!D.querySelector('#status a')"),
          "%s: the page sends the learner back to the platform and offers no start again, "
          "whose run the platform would never record: %r" % (what, status))


def check_console(messages, what, warnings=0):
    errors = [m for m in messages if not m.startswith("warn:")]
    warned = [m for m in messages if m.startswith("warn:")]
    check(not errors and len(warned) == warnings,
          "%s: the console has %d warning(s) and nothing else: %s" % (what, warnings, messages))


def frame_case(platform, standard):
    what = "SCORM %s in a frame" % standard
    if not check(platform.launch(standard), "%s: the page starts" % what):
        return
    first = platform.run(["right"] * 3)
    calls = platform.wait_calls(1)
    platform.engine.wait_for("host.records.length >= 1", 10)
    records = platform.records()
    if check(len(records) == 1, "%s: the first run's evaluation is committed" % what):
        check_record(platform, records[0], 100, first, what + ", a run of 3 right")
    second = platform.run(["right", "wrong", "wrong"])
    platform.engine.wait_for("host.records.length >= 2", 10)
    records = platform.records()
    if check(len(records) == 2, "%s: the second run's evaluation is committed" % what):
        check_record(platform, records[1], 33, first + second, what + ", then 1 of 3 right")
    calls = platform.calls()
    status = [c["args"][1] for c in calls
              if c["call"] == platform.standard["set"] and c["args"][0] ==
              {"1.2": "cmi.core.lesson_status", "2004": "cmi.completion_status"}[standard]]
    check(status == {"1.2": ["incomplete", "passed", "failed"],
                     "2004": ["incomplete", "completed", "completed"]}[standard],
          "%s: the activity is incomplete from the first run's start, and each evaluation "
          "then stands until the next: %s" % (what, status))
    platform.click("ButtonClose")  # Quit
    calls = platform.wait_calls(len(calls) + 2)
    check_calls(platform, calls, what)
    check_end(platform, calls, what + ", Quit")
    check_ended(platform, what + ", Quit")
    check_console(platform.console(), what)


def window_case(platform, standard):
    what = "SCORM %s in a new window" % standard
    if not check(platform.launch(standard, "window"), "%s: the page starts, its API the "
                 "opener's" % what):
        return
    run = platform.run(["right", "wrong", "right"])
    platform.engine.wait_for("host.records.length >= 1", 10)
    records = platform.records()
    if check(len(records) == 1, "%s: the evaluation is committed" % what):
        check_record(platform, records[0], 66, run, what)
    # An empty count, and Abort in the error dialog.
    platform.js("D.getElementById('EquTotal').value = ''")
    platform.click("ButtonStart")
    before = len(platform.calls())
    platform.click("ErrorDialogAbort")
    calls = platform.wait_calls(before + 2)
    check_calls(platform, calls, what)
    check_end(platform, calls, what + ", Abort")
    check_ended(platform, what + ", Abort")
    check_console(platform.console(), what)
    platform.js("L.close()")


def removed_case(platform, standard):
    what = "SCORM %s, the frame removed" % standard
    if not check(platform.launch(standard), "%s: the page starts" % what):
        return
    platform.js("D.getElementById('EquTotal').value = '2'")
    platform.click("ButtonStart")
    console = platform.console()
    before = len(platform.calls())
    platform.js("host.frame.remove()")
    calls = platform.wait_calls(before + 2)
    check_calls(platform, calls, what)
    check_end(platform, calls, what)
    check_console(console, what)


def broken_case(platform, standard, kind):
    what = "SCORM %s, a platform whose calls %s" % (standard, {"false": "answer false",
                                                           "throws": "throw"}[kind])
    if not check(platform.launch(standard, platform=kind), "%s: the page starts" % what):
        return
    platform.run(["right", "right"])
    platform.engine.pump(0.5)
    evaluation = platform.js("D.getElementById('SolCheck').textContent")
    check(evaluation == learner.evaluation(2, 2) and
          platform.js("D.body.dataset.state") == "running",
          "%s: the learner goes on practising: %r" % (what, evaluation))
    platform.click("ButtonClose")
    check_console(platform.console(), what, warnings=1)


def other_case(platform):
    what = "a page whose API global is no platform's"
    if not check(platform.launch("1.2", platform="other"), "%s: the page starts" % what):
        return
    platform.run(["right"])
    platform.engine.pump(0.5)
    check(platform.js("D.getElementById('SolCheck').textContent") == learner.evaluation(1, 1),
          "%s: a run and its evaluation" % what)
    check_console(platform.console(), what)


def alone_case(engine, site):
    what = "the package's page alone"
    engine.open(site.url + folder_of("1.2") + "/index.html")
    if not check(engine.wait_for(learner.RUNNING, 60), "%s: it starts" % what):
        return
    engine.evaluate("(document.getElementById('EquTotal').value = '1', "
                    "document.getElementById('ButtonStart').click(), 1)")
    check(engine.text("EquNumber") == "Equation 1 / 1", "%s: a run starts" % what)
    engine.pump(0.5)
    check(not engine.evaluate("!!document.querySelector('link[rel=manifest], "
                              "script[data-worker]')"),
          "%s: it neither installs as an app nor keeps itself for offline starts, which "
          "would show learners stale versions inside the platform" % what)
    check_console(engine.evaluate("window.solvendoConsole"), what)


def folder_of(standard):
    return "scorm" + standard.replace(".", "")


def mastery(root):
    """The pass mark in percent that the manifest gives the platform."""
    for element in root.iter():
        if element.tag.endswith("}masteryscore"):
            return float(element.text)
        if element.tag.endswith("}minNormalizedMeasure"):
            return float(element.text) * 100
    return None


def browsers(zip12, zip2004, runtime, name):
    with tempfile.TemporaryDirectory(prefix="solvendo-scorm-") as served:
        for standard, path in zip(STANDARDS, (zip12, zip2004)):
            unpacked = os.path.join(served, folder_of(standard))
            with zipfile.ZipFile(path) as archive:
                archive.extractall(unpacked)
            root = ElementTree.parse(os.path.join(unpacked, "imsmanifest.xml")).getroot()
            STANDARDS[standard]["mastery"] = mastery(root)
        for page in ("host.html", "host.js"):
            shutil.copy(os.path.join(HERE, "scorm", page), served)
        shutil.copy(runtime, os.path.join(served, "scorm-again.js"))
        with engines.ENGINES[name]() as engine:
            site = browser.Site(served, handler=ProbeHandler)
            try:
                platform = Platform(engine, site)
                for standard in STANDARDS:
                    frame_case(platform, standard)
                    window_case(platform, standard)
                    removed_case(platform, standard)
                broken_case(platform, "1.2", "false")
                broken_case(platform, "2004", "throws")
                other_case(platform)
                alone_case(engine, site)
                # The browser's own log, beside each window's probe; WebKit keeps none that a
                # test can read.
                errors = [] if name == "webkit" else \
                    [e for e in engine.errors if "favicon" not in e]
                check(not errors,
                      "no console error, uncaught exception or blocked resource: %s" % errors)
            finally:
                site.close()


def packages(zips, site):
    """Each package: a well-formed manifest at its root that lists every other file, the
    launch file among them, and the page for platforms whole, without the site's worker."""
    site_files = sorted(os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
                        for root, _, names in os.walk(site) for name in names)
    for standard, path in zip(STANDARDS, zips):
        what = os.path.basename(path)
        with zipfile.ZipFile(path) as archive:
            names = sorted(n for n in archive.namelist() if not n.endswith("/"))
            try:
                root = ElementTree.fromstring(archive.read("imsmanifest.xml"))
            except (KeyError, ElementTree.ParseError) as error:
                check(False, "%s: a platform cannot import it: its imsmanifest.xml: %s"
                      % (what, error))
                continue
        space = root.tag[:root.tag.index("}") + 1]
        listed = sorted(f.get("href") for f in root.iter(space + "file"))
        resources = list(root.iter(space + "resource"))
        check(listed == [n for n in names if n != "imsmanifest.xml"],
              "%s: the manifest lists every file of the package: %s" % (what,
              sorted(set(listed) ^ set(names) - {"imsmanifest.xml"})))
        check(len(resources) == 1 and resources[0].get("href") in names,
              "%s: its one resource launches a file it holds: %s"
              % (what, [r.get("href") for r in resources]))
        version = root.find(space + "metadata/" + space + "schemaversion")
        check(version is not None and version.text == {"1.2": "1.2",
                                                       "2004": "2004 4th Edition"}[standard],
              "%s: the manifest says SCORM %s" % (what, standard))
        check([n for n in names if n != "imsmanifest.xml"] == site_files,
              "%s: it holds the page for platforms as the build wrote it" % what)
        kept = [n for n in names if n in ("service-worker.js", "manifest.webmanifest")]
        check(not kept, "%s: it carries none of the site's service worker and app manifest "
              "(here: %s), which inside a platform would show learners stale versions of the "
              "page" % (what, kept))


def main():
    if sys.argv[1] == "package":
        packages(sys.argv[2:4], sys.argv[4])
    else:
        browsers(*sys.argv[1:5])
    if failures:
        print("%d checks failed" % len(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
