// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start: loads the run's module and hands the run to the view (view.js), which the
// learner can already use; keeps the page for visits without the network once it runs. The
// script's element names the files: data-wasm, data-wasm-script (the same bytes in a script,
// for pages opened from file://, where fetch cannot read them), data-worker and data-manifest
// (optional).
"use strict";
(function () {
  const files = document.currentScript.dataset;

  function loadScript(url) {
    return new Promise(function (resolve, reject) {
      const script = document.createElement("script");
      script.src = url;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(url + " could not be loaded")); };
      document.body.appendChild(script);
    });
  }

  // From file:// the browser fetches nothing, so the bytes come in a script of their own.
  function wasmSource() {
    if (location.protocol !== "file:") {
      return fetch(files.wasm).then(function (response) {
        if (!response.ok)
          throw new Error(files.wasm + ": " + response.status + " " + response.statusText);
        return response;
      });
    }
    return loadScript(files.wasmScript).then(function () {
      const text = atob(self.SolvendoRunWasm);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++)
        bytes[i] = text.charCodeAt(i);
      return bytes;
    });
  }

  // After the start and once the page is idle, so that the worker finds the files the page has
  // loaded in the browser's cache. Without a secure context (https, or http://localhost) the
  // browser has no service workers, and the page works only online.
  function keepForOffline() {
    if (!files.worker || !("serviceWorker" in navigator) || !window.isSecureContext)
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

  // The browser reads the manifest for installing the page; from file:// it cannot.
  if (files.manifest && location.protocol !== "file:") {
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = files.manifest;
    document.head.appendChild(manifest);
  }

  if (typeof WebAssembly !== "object" || typeof SolvendoRun !== "object") {
    SolvendoView.end("unsupported", "Solvendo cannot run in this browser: it needs " +
        "WebAssembly, which this browser lacks or has turned off. Open this page in a current " +
        "Chrome, Edge, Firefox or Safari, or install Solvendo on Linux or Windows.");
    return;
  }
  SolvendoRun.instantiate(wasmSource()).then(function (run) {
    if (SolvendoView.begin(run))
      keepForOffline();
  }).catch(SolvendoView.failed);
})();
