// SPDX-License-Identifier: GPL-3.0-or-later
// The run for the page: loads solvendo_run.wasm (page/page_run.cpp), the desktop's TrainingRun
// compiled to WebAssembly, and puts a view of it in plain objects. A classic script with no
// eval, so that it runs from file:// and under a script-src of 'self' 'wasm-unsafe-eval'.
//
// It defines one global, SolvendoRun:
//   SolvendoRun.instantiate(source) -> Promise<Run>
//     source: the module's bytes, as a Response (or a Promise of one, from fetch), an
//     ArrayBuffer or a Uint8Array. Each Run has a module instance of its own.
// A Run:
//   run.advance(countText) -> Step       the one button: Start, Next, Evaluation or Restart
//   run.answer(option, typedText) -> Step   Solve; option "nothing", "one", "none" or
//                                         "infinity" (any other is a TypeError)
//   run.view() -> View                   what the window shows now
//   run.dialogText(message) -> string    the error dialog's whole message, as the desktop's
//   run.report() -> Report               what a learning platform records (page/platform.js)
//   run.passPercent() -> number          the lowest success rate that passes
// Step: { error: "" or the message to report (then nothing else has changed),
//         clearsAnswer: boolean (clear the typed value and the options first),
//         focus: "unchanged" | "count" | "value",
//         announcement: what screen readers are to hear of the step, wherever the focus is:
//           the new equation after its progress, the verdict or the evaluation, in the words
//           they speak rightly; "" when the step shows nothing new }
// View: { phase: "not-started" | "running" | "last-judged" | "evaluated",
//         caption: "Start" | "Next" | "Evaluation" | "Restart",
//         progress, equation, check: strings,
//         outcome: null (until the first verdict) | "pass" | "fail", the verdict's or the
//           evaluation's, which the page gives its own colours,
//         countLocked, solveEnabled: booleans }
// Report: { percent: the success rate the evaluation shows,
//           answer: the answer judged last, as the run read it, and
//           solution: the shown equation's: a value of x, "none", "infinity" or "" for none }
// Texts cross as UTF-8. Start and Restart reseed the random source from the clock, as on the
// desktop. A failure inside the module (out of memory) throws, and the Run is then unusable.

globalThis.SolvendoRun = (() => {
    "use strict";

    // Each enum's names in the order of its values (page_run.cpp asserts each of them).
    const PHASES = ["not-started", "running", "last-judged", "evaluated"];
    const FOCUSES = ["unchanged", "count", "value"];
    const OUTCOMES = [null, "pass", "fail"];
    const OPTIONS = ["nothing", "one", "none", "infinity"];
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();

    // A Response is known by its shape, so that one from another frame passes too.
    async function bytesOf(source) {
        const awaited = await source;
        if (typeof awaited.arrayBuffer !== "function")
            return awaited;
        if (!awaited.ok)
            throw new Error(`The run's module did not load: ${awaited.status} ${awaited.url}`);
        return awaited.arrayBuffer();
    }

    async function instantiate(source) {
        let exports = null;
        // The few calls the module makes out: the clock, the end after a failure, and a
        // note that memory grew, which every read below allows for anyway.
        const imports = {
            env: { emscripten_notify_memory_growth() {} },
            wasi_snapshot_preview1: {
                clock_time_get(clock, precision, time) {
                    const ms = Math.floor(performance.timeOrigin + performance.now());
                    new DataView(exports.memory.buffer).setBigUint64(
                        time, BigInt(ms) * 1000000n, true);
                    return 0;
                },
                proc_exit(status) {
                    throw new Error(`The run ended with status ${status}`);
                },
            },
        };
        const { instance } = await WebAssembly.instantiate(await bytesOf(source), imports);
        exports = instance.exports;
        exports._initialize();

        // Copies text into the module; returns the pointer and the size in bytes.
        function put(text) {
            const bytes = encoder.encode(String(text));
            const pointer = exports.solvendo_buffer(bytes.length);
            new Uint8Array(exports.memory.buffer, pointer, bytes.length).set(bytes);
            return [pointer, bytes.length];
        }
        // The words of a struct of page_run.cpp's, at pointer.
        function words(pointer, count) {
            return new Uint32Array(exports.memory.buffer, pointer, count);
        }
        // A PageText: the pointer to its bytes and their size.
        function text(data, size) {
            return decoder.decode(new Uint8Array(exports.memory.buffer, data, size));
        }
        // A PageStep.
        function step(pointer) {
            const [error, errorSize, clearsAnswer, focus, heard, heardSize] = words(pointer, 6);
            return {
                error: text(error, errorSize),
                clearsAnswer: clearsAnswer !== 0,
                focus: FOCUSES[focus],
                announcement: text(heard, heardSize),
            };
        }

        return Object.freeze({
            advance(countText) {
                return step(exports.solvendo_advance(...put(countText)));
            },
            answer(option, typedText) {
                const code = OPTIONS.indexOf(option);
                if (code < 0)
                    throw new TypeError(`No such answer option: ${option}`);
                return step(exports.solvendo_answer(code, ...put(typedText)));
            },
            view() {
                // A PageView.
                const w = words(exports.solvendo_view(), 12);
                return {
                    phase: PHASES[w[0]],
                    outcome: OUTCOMES[w[1]],
                    countLocked: w[2] !== 0,
                    solveEnabled: w[3] !== 0,
                    caption: text(w[4], w[5]),
                    progress: text(w[6], w[7]),
                    equation: text(w[8], w[9]),
                    check: text(w[10], w[11]),
                };
            },
            dialogText(message) {
                return text(...words(exports.solvendo_dialog_text(...put(message)), 2));
            },
            report() {
                // A PageReport.
                const w = words(exports.solvendo_report(), 5);
                return {
                    percent: w[0] | 0,
                    answer: text(w[1], w[2]),
                    solution: text(w[3], w[4]),
                };
            },
            passPercent() {
                return exports.solvendo_pass_percent();
            },
        });
    }

    return Object.freeze({ instantiate });
})();
