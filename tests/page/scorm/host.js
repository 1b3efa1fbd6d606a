// SPDX-License-Identifier: GPL-3.0-or-later
// A learning platform, as the tests of the SCORM packages (test_scorm.py) need one: it holds
// the API, scorm-again's or a broken one, launches the package's page in a frame or a new
// window, and keeps every call the page makes with its answer and error code, and the record
// as each commit left it.
//   host.html?standard=1.2|2004&launch=frame|window&platform=scorm-again|false|throws|other
//            &package=FOLDER (the unpacked package, beside this page)
"use strict";
(function () {
  const query = new URLSearchParams(location.search);
  const standard = query.get("standard");
  const platform = query.get("platform") || "scorm-again";
  const names = standard === "1.2"
    ? { api: "API", error: "LMSGetLastError", commit: "LMSCommit",
        calls: ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit",
                "LMSGetLastError", "LMSGetErrorString", "LMSGetDiagnostic"] }
    : { api: "API_1484_11", error: "GetLastError", commit: "Commit",
        calls: ["Initialize", "Terminate", "GetValue", "SetValue", "Commit", "GetLastError",
                "GetErrorString", "GetDiagnostic"] };

  // What the tests read.
  const host = { calls: [], records: [], learner: null, frame: null };
  window.host = host;

  let api;
  if (platform === "other") {
    // No platform, but a global of the API's name that is something else.
    api = { for: "another script of the page" };
    names.calls = [];
  } else if (platform === "scorm-again") {
    const settings = { autocommit: false, lmsCommitUrl: false, logLevel: 5 };
    api = standard === "1.2" ? new Scorm12API(settings) : new Scorm2004API(settings);
  } else {
    // A broken platform: every call answers false; or the session opens, and every call
    // after that throws.
    api = {};
    for (const name of names.calls) {
      if (platform === "throws" && name.endsWith("Initialize"))
        api[name] = function () { return "true"; };
      else if (platform === "throws")
        api[name] = function () { throw new Error("the platform is broken"); };
      else
        api[name] = function () { return name.endsWith("LastError") ? "101" : "false"; };
    }
  }
  const original = {};
  for (const name of names.calls)
    original[name] = api[name].bind(api);
  for (const name of names.calls) {
    if (name.includes("Error") || name.includes("Diagnostic"))
      continue;
    api[name] = function (...args) {
      const entry = { call: name, args: args };
      host.calls.push(entry);
      const begun = performance.now();
      entry.result = original[name](...args);
      entry.ms = performance.now() - begun;
      entry.error = String(original[names.error]());
      if (name === names.commit)
        host.records.push({ at: host.calls.length - 1, cmi: JSON.parse(JSON.stringify(api.cmi)) });
      return entry.result;
    };
  }
  window[names.api] = api;

  document.addEventListener("DOMContentLoaded", function () {
    document.getElementById("launch").addEventListener("click", function () {
      const page = query.get("package") + "/index.html";
      if (query.get("launch") === "window") {
        host.learner = window.open(page, "solvendo", "width=800,height=600");
      } else {
        host.frame = document.createElement("iframe");
        host.frame.src = page;
        host.frame.title = "Solvendo";
        host.frame.width = "700";
        host.frame.height = "500";
        document.getElementById("activity").append(host.frame);
        host.learner = host.frame.contentWindow;
      }
    });
  });
})();
