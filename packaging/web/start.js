// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Solvendo on its page: checks that the browser has what the program needs, loads
// the program's .js and .wasm while saying which stage it is in, and says so when the program
// has ended. The stage is also the body's data-state. Once the program runs, the page's
// service worker is registered, which keeps the site for visits without the network. The
// script's element names the files: data-program, data-wasm and data-worker (optional).
"use strict";
(function () {
  const files = document.currentScript.dataset;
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

  function failed(error) {
    console.error(error);
    const text = document.createElement("span");
    text.textContent = String(error);
    stop("failed", "Solvendo could not go on: " + text.innerHTML + "." + again);
  }

  function compile(response) {
    if (!response.ok)
      throw new Error(files.wasm + ": " + response.status + " " + response.statusText);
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
      script.src = files.program;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(files.program + " could not be loaded")); };
      document.body.appendChild(script);
    });
  }

  // After the start, so that the worker finds the files the page has loaded in the browser's
  // cache instead of fetching them a second time; and once the page is idle, since the worker's
  // install held the window's first frame back by a tenth of a second. Without a secure context
  // (https, or http://localhost) the browser has no service workers, and the page works only
  // online.
  function keepForOffline() {
    if (!files.worker || !("serviceWorker" in navigator))
      return;
    const register = function () {
      navigator.serviceWorker.register(files.worker).catch(function (error) {
        console.warn("No offline start: " + error);
      });
    };
    if (window.requestIdleCallback)
      requestIdleCallback(register, { timeout: 5000 });
    else
      setTimeout(register, 1000);
  }

  // The program downloads and compiles while the page checks for WebGL, which takes a while
  // where the browser draws WebGL in software (a quarter of a second with SwiftShader).
  const missing = [];
  let download = null;
  let loading = null;
  if (typeof WebAssembly !== "object") {
    missing.push("WebAssembly");
  } else {
    show("downloading", "Loading Solvendo: downloading…");
    download = new AbortController();
    loading = Promise.all([fetch(files.wasm, { signal: download.signal }).then(compile),
                           loadScript()]);
  }
  if (!webGLWorks())
    missing.push("WebGL");
  if (missing.length > 0) {
    if (download) {
      download.abort();
      loading.catch(function () {});
    }
    stop("unsupported", "Solvendo cannot run in this browser: it needs " + missing.join(" and ") +
         ", which this browser lacks or has turned off. A current Chrome, Edge, Firefox or " +
         "Safari has both, and Solvendo also runs installed on Linux and Windows.");
    return;
  }

  loading.then(function (loaded) {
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
      postRun: [function () {
        show("running", "");
        keepForOffline();
      }],
      onExit: function () { stop("ended", "Solvendo has ended." + again); },
      onAbort: failed,
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
    });
  }).catch(failed);
})();
