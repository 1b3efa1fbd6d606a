// SPDX-License-Identifier: GPL-3.0-or-later
// The page once Solvendo has ended, by Quit, Abort or a failure: the window and its dialog go,
// and the page says so under the window's title and offers to start it again, where starting
// again can help: not in a browser without WebAssembly, nor inside a learning platform whose
// session has ended (body's data-platform, from platform.js), which would record nothing of
// the new run.
//
// It defines one global, SolvendoEnded:
//   SolvendoEnded.show(state, text)   the page's state ("ended", "failed" or "unsupported",
//                                     body's data-state) and what it says
//   SolvendoEnded.failure(error) -> string   what the page says after the failure error
"use strict";
globalThis.SolvendoEnded = (function () {
  function show(state, text) {
    const dialog = document.getElementById("ErrorDialog");
    if (dialog.open)
      dialog.close();
    dialog.remove();
    const title = document.getElementById("TForm1Title");
    document.getElementById("Window").remove();
    title.className = "";
    title.removeAttribute("id");
    const status = document.getElementById("status");
    status.before(title);
    document.body.dataset.state = state;
    if (state === "unsupported") {
      status.textContent = text;
      return;
    }
    if (document.body.dataset.platform === "ended") {
      status.textContent = text + " Your results have gone to your learning platform: to " +
        "practise again, open the activity there again.";
      return;
    }
    const again = document.createElement("a");
    again.href = "";
    again.textContent = "Start Solvendo again";
    status.replaceChildren(text + " ", again);
    again.focus();
  }

  function failure(error) {
    const text = String(error && error.message ? error.message : error);
    return "Solvendo could not go on: " + text + (/[.!?]$/.test(text) ? "" : ".");
  }

  return Object.freeze({ show, failure });
})();
