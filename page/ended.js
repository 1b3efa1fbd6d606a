// SPDX-License-Identifier: GPL-3.0-or-later
// The page once Solvendo has ended, by Quit, Abort or a failure: the window and its dialog go,
// and the page says so and offers to start it again.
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
    document.getElementById("Window").remove();
    document.body.dataset.state = state;
    const again = document.createElement("a");
    again.href = "";
    again.textContent = "Start Solvendo again";
    document.getElementById("status").replaceChildren(text + " ", again);
    again.focus();
  }

  function failure(error) {
    const text = String(error && error.message ? error.message : error);
    return "Solvendo could not go on: " + text + (/[.!?]$/.test(text) ? "" : ".");
  }

  return Object.freeze({ show, failure });
})();
