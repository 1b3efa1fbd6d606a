// SPDX-License-Identifier: GPL-3.0-or-later
// The page as an activity of a learning platform, which imports it as a SCORM 1.2 or 2004
// package: when the platform launched the page, this script tells the platform's API what the
// view (view.js) announces. At load it starts the session; at the first run's start the
// activity is incomplete; each judged equation is an interaction; each evaluation gives the
// score, passed or failed by the run's own rule, and commits; at Quit, Abort or when the page
// is left, the session's time, then the end of the session, once.
//
// A guest in the platform's page: it finds the API as the standards say (the window and its
// parents, then the opener's, bounded), reads nothing of the learner, sends nothing but
// through the API, and never stops the run: a failed call is one warning in the console.
// Without a platform it does nothing at all. The calls wait until the frame that a key press
// changed has been drawn, so that a slow platform never holds the learner's page up.
"use strict";
(function () {
  // Both standards' calls and data model, 2004 first, as a platform may offer both.
  const STANDARDS = [
    {
      api: "API_1484_11", bound: 500,
      calls: { start: "Initialize", set: "SetValue", get: "GetValue", commit: "Commit",
               finish: "Terminate", error: "GetLastError", message: "GetErrorString" },
      started: [["cmi.completion_status", "incomplete"]],
      evaluated: function (percent, passed) {
        return [["cmi.score.scaled", String(percent / 100)], ["cmi.score.raw", String(percent)],
                ["cmi.score.min", "0"], ["cmi.score.max", "100"],
                ["cmi.success_status", passed ? "passed" : "failed"],
                ["cmi.completion_status", "completed"]];
      },
      interaction: function (prefix, judged) {
        return [[prefix + "id", judged.id], [prefix + "type", "fill-in"],
                [prefix + "learner_response", judged.answer],
                [prefix + "correct_responses.0.pattern", judged.solution],
                [prefix + "result", judged.correct ? "correct" : "incorrect"],
                [prefix + "description", judged.equation.slice(0, 250)]];
      },
      // An ISO 8601 duration, to the hundredth of a second.
      sessionTime: function (centiseconds) {
        const seconds = centiseconds % 6000;
        const minutes = Math.floor(centiseconds / 6000) % 60;
        const hours = Math.floor(centiseconds / 360000);
        return ["cmi.session_time", "PT" + hours + "H" + minutes + "M" +
                Math.floor(seconds / 100) + "." + String(seconds % 100).padStart(2, "0") + "S"];
      },
    },
    {
      api: "API", bound: 7,
      calls: { start: "LMSInitialize", set: "LMSSetValue", get: "LMSGetValue",
               commit: "LMSCommit", finish: "LMSFinish", error: "LMSGetLastError",
               message: "LMSGetErrorString" },
      started: [["cmi.core.lesson_status", "incomplete"]],
      evaluated: function (percent, passed) {
        return [["cmi.core.score.raw", String(percent)], ["cmi.core.score.min", "0"],
                ["cmi.core.score.max", "100"],
                ["cmi.core.lesson_status", passed ? "passed" : "failed"]];
      },
      interaction: function (prefix, judged) {
        return [[prefix + "id", judged.id], [prefix + "type", "fill-in"],
                [prefix + "student_response", judged.answer],
                [prefix + "correct_responses.0.pattern", judged.solution],
                [prefix + "result", judged.correct ? "correct" : "wrong"]];
      },
      // HHHH:MM:SS.SS, the hours at least two digits and at most four.
      sessionTime: function (centiseconds) {
        const two = function (n) { return String(n).padStart(2, "0"); };
        const hours = Math.min(Math.floor(centiseconds / 360000), 9999);
        const minutes = Math.floor(centiseconds / 6000) % 60;
        const seconds = centiseconds % 6000;
        return ["cmi.core.session_time", two(hours) + ":" + two(minutes) + ":" +
                two(Math.floor(seconds / 100)) + "." + two(seconds % 100)];
      },
    },
  ];

  // The API on win or one of its parents, at most bound steps up: an object with the
  // standard's calls, for a global of the same name that is something else is no platform. A
  // window of another origin keeps its own to itself.
  function scan(win, name, bound, start) {
    try {
      for (let steps = 0; win; steps++) {
        if (win[name] && typeof win[name][start] === "function")
          return win[name];
        if (steps >= bound || !win.parent || win.parent === win)
          return null;
        win = win.parent;
      }
    } catch (error) {
      return null;
    }
    return null;
  }

  let standard = null;
  let api = null;
  for (const candidate of STANDARDS) {
    const start = candidate.calls.start;
    api = scan(window, candidate.api, candidate.bound, start) ||
      (window.opener ? scan(window.opener, candidate.api, candidate.bound, start) : null);
    if (api) {
      standard = candidate;
      break;
    }
  }
  if (!api)
    return;
  const calls = standard.calls;

  let warned = false;
  function warn(text) {
    if (warned)
      return;
    warned = true;
    console.warn("Solvendo could not report to the learning platform, and goes on without: " +
                 text);
  }
  // One call, whose failure is a warning and never the run's.
  function call(name, ...args) {
    try {
      const result = api[calls[name]](...args);
      if (name === "get" ? String(api[calls.error]()) === "0" : String(result) === "true")
        return result;
      const code = api[calls.error]();
      warn(calls[name] + "(" + args.join(", ") + "): error " + code + ", " +
           api[calls.message](code));
    } catch (error) {
      warn(calls[name] + "(" + args.join(", ") + "): " + error);
    }
    return null;
  }

  // The session, from its start on load to its one end.
  const startTime = performance.now();
  if (call("start", "") === null)
    return;
  let finished = false;
  // Interactions already in the attempt keep their numbers.
  let interactions = Number(call("get", "cmi.interactions._count")) || 0;

  let queue = [];
  let scheduled = false;
  function flush() {
    scheduled = false;
    const values = queue;
    queue = [];
    for (const [element, value] of values) {
      if (element === null)
        call("commit", "");
      else
        call("set", element, value);
    }
  }
  // After the next frame, or soon in a hidden page, which draws none.
  function later(values) {
    queue.push(...values);
    if (scheduled)
      return;
    scheduled = true;
    requestAnimationFrame(function () { setTimeout(flush, 0); });
    setTimeout(flush, 250);
  }
  const COMMIT = [null, null];

  // The view's phase and Solve before each step, to tell what the step did.
  let before = { phase: "not-started", solveEnabled: false };
  // Once a run has been evaluated, its score stands until the next evaluation replaces it:
  // practising on does not make the activity incomplete again.
  let evaluated = false;
  // What a step did, from the view before and after it: the reports it calls for.
  function heard(action, run) {
    const view = run.view();
    const report = run.report();
    const underWay = before.phase === "running" || before.phase === "last-judged";
    if (view.phase === "running" && !underWay && !evaluated)
      later(standard.started);
    if (action === "answer" && before.solveEnabled && !view.solveEnabled) {
      const prefix = "cmi.interactions." + interactions + ".";
      interactions++;
      later(standard.interaction(prefix, {
        id: "Equation" + interactions, answer: report.answer, solution: report.solution,
        correct: view.outcome === "pass", equation: view.equation,
      }));
    }
    if (view.phase === "evaluated" && underWay) {
      evaluated = true;
      later(standard.evaluated(report.percent, view.outcome === "pass").concat([COMMIT]));
    }
    before = view;
  }
  document.addEventListener("solvendo-step", function (event) {
    if (finished)
      return;
    try {
      heard(event.detail.action, event.detail.run);
    } catch (error) {
      warn(String(error));
    }
  });

  function finish() {
    if (finished)
      return;
    finished = true;
    flush();
    call("set", ...standard.sessionTime(Math.round((performance.now() - startTime) / 10)));
    call("finish", "");
  }
  // A page started again after its session's end would report to nobody: the ended page
  // sends the learner back to the platform instead (ended.js).
  document.addEventListener("solvendo-end", function () {
    finish();
    document.body.dataset.platform = "ended";
  });
  addEventListener("pagehide", finish);
})();
