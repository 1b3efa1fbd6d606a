// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Solvendo on its page: checks that the browser has what the program needs, loads
// solvendo.js and solvendo.wasm while saying which stage it is in, and says so when the
// program has ended. The stage is also the body's data-state.
"use strict";
(function () {
  const canvas = document.getElementById("screen");
  const status = document.getElementById("status");
  const again = ' <a href="">Start Solvendo again</a>';

  function show(state, html) {
    document.body.dataset.state = state;
    status.innerHTML = html;
    status.hidden = html === "";
  }

  function stop(state, html) {
    // Its events would reach a program that no longer runs.
    canvas.remove();
    show(state, html);
  }

  function webGLWorks() {
    try {
      const probe = document.createElement("canvas");
      return !!(window.WebGLRenderingContext &&
                (probe.getContext("webgl") || probe.getContext("experimental-webgl")));
    } catch (error) {
      return false;
    }
  }

  const missing = [];
  if (typeof WebAssembly !== "object")
    missing.push("WebAssembly");
  if (!webGLWorks())
    missing.push("WebGL");
  if (missing.length > 0) {
    stop("unsupported", "Solvendo cannot run in this browser: it needs " + missing.join(" and ") +
         ", which this browser lacks or has turned off. A current Chrome, Edge, Firefox or " +
         "Safari has both, and Solvendo also runs installed on Linux and Windows.");
    return;
  }

  function failed(error) {
    console.error(error);
    const text = document.createElement("span");
    text.textContent = String(error);
    stop("failed", "Solvendo could not go on: " + text.innerHTML + "." + again);
  }

  function compile(response) {
    if (!response.ok)
      throw new Error("solvendo.wasm: " + response.status + " " + response.statusText);
    // Streaming compiles while it downloads, but only from a server that sends the .wasm
    // as application/wasm.
    if (WebAssembly.compileStreaming &&
        response.headers.get("Content-Type") === "application/wasm")
      return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) {
      show("compiling", "Loading Solvendo: compiling…");
      return WebAssembly.compile(bytes);
    });
  }

  function loadScript() {
    return new Promise(function (resolve, reject) {
      const script = document.createElement("script");
      script.src = "solvendo.js";
      script.onload = resolve;
      script.onerror = function () { reject(new Error("solvendo.js could not be loaded")); };
      document.body.appendChild(script);
    });
  }

  show("downloading", "Loading Solvendo: downloading…");
  Promise.all([fetch("solvendo.wasm").then(compile), loadScript()]).then(function (loaded) {
    const wasm = loaded[0];
    show("starting", "Loading Solvendo: starting…");
    return createQtAppInstance({
      qtContainerElements: [canvas],
      qtFontDpi: 96,
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(wasm, imports).then(function (instance) {
          receive(instance, wasm);
        }, failed);
        return {};
      },
      // main has started the event loop; the window is up.
      postRun: [function () { show("running", ""); }],
      onExit: function () { stop("ended", "Solvendo has ended." + again); },
      onAbort: failed,
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
    });
  }).catch(failed);
})();
