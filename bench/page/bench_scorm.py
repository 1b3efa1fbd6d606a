# SPDX-License-Identifier: GPL-3.0-or-later
"""The SCORM packages' figures: each ZIP's bytes and, with gzip -9, the bytes a launch loads;
the calls a platform receives during a run of 3 with one answer wrong, then Quit, with the
time scorm-again takes to answer them; and how long the reports add to a press of Solve and
of Next: the click's handler over 200 equations, with the platform and on the package's page
alone. The platform is test_scorm.py's (tests/page/), with scorm-again.

    bench_scorm.py ZIP12 ZIP2004 SCORM_AGAIN [ENGINE]    (chromium by default)

SCORM_AGAIN is scorm-again's dist/scorm-again.js."""

import gzip
import os
import shutil
import statistics
import sys
import tempfile
import zipfile

sys.dont_write_bytecode = True
import browser  # the page tests' driver (tests/page/)
import engines
import test_scorm

# Loaded by the page only from file://, offered beside it, or compressed already.
NOT_LOADED = ("run-wasm.js", "imsmanifest.xml", ".tar.gz", "LICENSE")

# 200 equations, each Solve and Next timed alone, in the learner's window L and document D.
TIMED = """(() => { const solve = D.getElementById('ButtonSolve');
  const next = D.getElementById('ButtonStart');
  const times = [];
  D.getElementById('EquTotal').value = '200';
  next.click();
  for (let i = 0; i < 200; i++) {
    D.getElementById('SolSolution').value = '1';
    const t0 = L.performance.now(); solve.click();
    const t1 = L.performance.now(); next.click();
    times.push([t1 - t0, L.performance.now() - t1]);
  }
  return times; })()"""


def sizes(path):
    with zipfile.ZipFile(path) as archive:
        loaded = sum(len(gzip.compress(archive.read(name), 9)) for name in archive.namelist()
                     if not name.endswith("/") and
                     not any(part in name for part in NOT_LOADED))
    print("%s: %.1f kB; a launch loads %.1f kB with gzip -9"
          % (os.path.basename(path), os.path.getsize(path) / 1000, loaded / 1000))


def means(times):
    solve, next_ = zip(*times)
    return "Solve %.3f ms (at most %.1f), Next %.3f ms" % (
        statistics.mean(solve), max(solve), statistics.mean(next_))


def main():
    zips, runtime = sys.argv[1:3], sys.argv[3]
    name = sys.argv[4] if len(sys.argv) > 4 else "chromium"
    for path in zips:
        sizes(path)
    with tempfile.TemporaryDirectory(prefix="solvendo-bench-scorm-") as served:
        for standard, path in zip(test_scorm.STANDARDS, zips):
            with zipfile.ZipFile(path) as archive:
                archive.extractall(os.path.join(served, test_scorm.folder_of(standard)))
        for page in ("host.html", "host.js"):
            shutil.copy(os.path.join(test_scorm.HERE, "scorm", page), served)
        shutil.copy(runtime, os.path.join(served, "scorm-again.js"))
        with engines.ENGINES[name]() as engine:
            site = browser.Site(served, handler=test_scorm.ProbeHandler)
            try:
                platform = test_scorm.Platform(engine, site)
                for standard in test_scorm.STANDARDS:
                    platform.launch(standard)
                    platform.run(["right", "wrong", "right"])
                    engine.wait_for("host.records.length >= 1", 10)
                    platform.click("ButtonClose")
                    calls = platform.wait_calls(len(platform.calls()) + 2)
                    print("\nSCORM %s in %s, a run of 3 and Quit: %d calls, answered in %.1f ms"
                          % (standard, name, len(calls), sum(c["ms"] for c in calls)))
                    for call in calls:
                        print("  %s -> %s" % (test_scorm.described(call), call["result"]))
                print()
                for standard in test_scorm.STANDARDS:
                    platform.launch(standard)
                    times = platform.js(TIMED)
                    print("with SCORM %s: %s" % (standard, means(times)))
                engine.evaluate("window.solvendoLeft = true")
                engine.open(site.url + test_scorm.folder_of("1.2") + "/index.html")
                engine.wait_for("!window.solvendoLeft && document.body.dataset.state === "
                                "'running'", 30)
                times = engine.evaluate("(() => { const L = window, D = document; return %s; "
                                        "})()" % TIMED)
                print("alone: %s" % means(times))
            finally:
                site.close()


if __name__ == "__main__":
    main()
