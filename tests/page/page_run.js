// SPDX-License-Identifier: GPL-3.0-or-later
// The run's module and its script as a page loads them: the script in a context of its own
// whose global is the window, the module's bytes in each form a page may hand over. A short
// run is judged against an equation solver of this file's own, with the texts of learner.json,
// which the page's tests in the browsers read too; and the run at learner.json's clock meets the
// kinds of answer it names.
//   node page_run.js <run.js> <solvendo_run.wasm>
//   node page_run.js <run.js> <solvendo_run.wasm> --find COUNT
//     prints the first clock from 2026 whose run of COUNT meets every kind of answer, the first
//     equation with one solution, as the page's tests need it

"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const vm = require("node:vm");

const [scriptPath, modulePath, find, findCount] = process.argv.slice(2);
const script = fs.readFileSync(scriptPath, "utf8");
const moduleBytes = fs.readFileSync(modulePath);
const learner = JSON.parse(fs.readFileSync(`${__dirname}/learner.json`, "utf8"));
const fill = (text, values) => text.replace(/\{(\w+)\}/g, (_, name) => values[name]);

// A page's global, with a clock the test sets.
function loadPage(timeOrigin = 1767200000000) {
    const clock = { now: 0 };
    const page = {
        TextEncoder,
        TextDecoder,
        WebAssembly,
        performance: { timeOrigin, now: () => clock.now },
    };
    page.window = page;
    vm.createContext(page);
    vm.runInContext(script, page, { filename: scriptPath });
    // The page's objects, copied into this context, where deepEqual compares prototypes too.
    const instantiate = async (source) => {
        const run = await page.SolvendoRun.instantiate(source);
        return {
            advance: (count) => ({ ...run.advance(count) }),
            answer: (option, typed) => ({ ...run.answer(option, typed) }),
            view: () => ({ ...run.view() }),
            dialogText: (message) => run.dialogText(message),
            report: () => ({ ...run.report() }),
        };
    };
    return { SolvendoRun: { instantiate }, clock };
}

// The solution of a text such as 3(2x - 5) = -x - 1, read as a(bx + d) = cx + e: a number,
// "none" or "infinity".
function solve(equation) {
    const term = (text) => {
        const linear = /^(-?)(\d*)x(?: ([+-]) (\d+))?$/.exec(text);
        if (linear) {
            const k = (linear[1] ? -1 : 1) * (linear[2] ? Number(linear[2]) : 1);
            const m = linear[3] ? (linear[3] === "-" ? -1 : 1) * Number(linear[4]) : 0;
            return [k, m];
        }
        assert.match(text, /^-?\d+$/, `a term of ${equation}`);
        return [0, Number(text)];
    };
    const [left, right] = equation.split(" = ");
    assert.ok(right !== undefined, `an equation: ${equation}`);
    const factored = /^(-?\d*)\((.*)\)$/.exec(left);
    const a = !factored ? 1 : factored[1] === "-" ? -1 : Number(factored[1] || 1);
    const [b, d] = term(factored ? factored[2] : left);
    const [c, e] = term(right);
    // (ab - c)x = e - ad
    const k = a * b - c;
    const m = e - a * d;
    if (k === 0)
        return m === 0 ? "infinity" : "none";
    assert.ok(Number.isInteger(m / k), `an integer solution: ${equation}`);
    return m / k + 0; // not -0
}

// The learner's answer: the right one, or a wrong one of another kind or value.
function answer(solution, right) {
    if (solution === "none")
        return right ? ["none", ""] : ["infinity", ""];
    if (solution === "infinity")
        return right ? ["infinity", ""] : ["one", "0"];
    return ["one", String(right ? solution : solution + 1)];
}

function verdict(solution, right) {
    if (right)
        return learner.verdicts.right;
    if (solution === "none" || solution === "infinity")
        return learner.verdicts[solution];
    return fill(learner.verdicts.one, { x: solution });
}

const shown = { error: "", clearsAnswer: true, focus: "value" };
const judged = { error: "", clearsAnswer: false, focus: "unchanged" };
// What a screen reader is to hear of a shown text: minus signs for its hyphens, as
// "Equation 1 of 2: \u22123x = 6" for "-3x = 6".
const heard = (text) => text.replace(/-/g, "\u2212");
const start = {
    phase: "not-started", caption: "Start", progress: "Equation 0 / 0", equation: "", check: "",
    outcome: null, countLocked: false, solveEnabled: false,
};

// [name, source of the module's bytes]: every form instantiate takes.
const sources = [
    ["Uint8Array", () => new Uint8Array(moduleBytes)],
    ["ArrayBuffer", () => new Uint8Array(moduleBytes).buffer],
    ["Response", () => new Response(moduleBytes)],
    ["Promise of a Response", () => Promise.resolve(new Response(moduleBytes))],
];

// [name, count, answered rightly or not for each equation, success text, its outcome]
const runs = [
    ["one right, one wrong", "2", [true, false], { right: 1, percent: 50 }, "pass"],
    ["both wrong", " 2", [false, false], { right: 0, percent: 0 }, "fail"],
];

// [name, option, typed text, the answer a learning platform records]: as the run read it.
const reports = [
    ["a value", "one", "-7", "-7"],
    ["no solution", "none", "", "none"],
    ["infinitely many", "infinity", "3", "infinity"],
    ["no option", "nothing", "5", ""],
    ["no number", "one", "x", ""],
];

// [name, count]: texts that are no count, with their non-ASCII characters, which the
// message must carry back unchanged.
const invalidCounts = [
    ["umlaut", "zwölf"],
    ["outside the basic plane", "7 \u{1D465}"],
    ["empty", ""],
    // Longer than the module's first memory, which then grows under the script's views.
    ["17 million digits", "9".repeat(17 << 20)],
];

// The kinds of answer that the equations of a run of count, started at the clock, have.
async function kindsAt(clock, count) {
    const page = loadPage(clock);
    page.clock.now = 0.25;
    const run = await page.SolvendoRun.instantiate(moduleBytes);
    const kinds = [];
    for (let i = 0; i < count; i++) {
        run.advance(String(count));
        const solution = solve(run.view().equation);
        kinds.push(typeof solution === "number" ? "one" : solution);
    }
    return kinds;
}

async function findClock(count) {
    for (let clock = Date.UTC(2026, 0, 1); ; clock++) {
        const kinds = await kindsAt(clock, count);
        if (kinds[0] === "one" && ["none", "infinity"].every((kind) => kinds.includes(kind))) {
            console.log(JSON.stringify({ clock, count, kinds }));
            return;
        }
    }
}

async function main() {
    if (find === "--find")
        return findClock(Number(findCount));
    for (const [name, source] of sources) {
        const run = await loadPage().SolvendoRun.instantiate(source());
        assert.deepEqual(run.view(), start, name);
    }

    for (const [name, count, rights, evaluation, outcome] of runs) {
        const { SolvendoRun } = loadPage();
        const run = await SolvendoRun.instantiate(moduleBytes);
        rights.forEach((right, index) => {
            const started = run.advance(count);
            const before = run.view();
            assert.deepEqual(started, {
                ...shown, announcement: `Equation ${index + 1} of 2: ${heard(before.equation)}`,
            }, name);
            assert.deepEqual(before, {
                ...start, phase: "running", caption: "Next", equation: before.equation,
                progress: `Equation ${index + 1} / 2`, countLocked: true, solveEnabled: true,
                outcome: index === 0 ? null : before.outcome,
            }, name);
            const solution = solve(before.equation);
            assert.deepEqual(run.answer(...answer(solution, right)),
                             { ...judged, announcement: heard(verdict(solution, right)) }, name);
            const last = index === rights.length - 1;
            assert.deepEqual(run.view(), {
                ...before, check: verdict(solution, right), outcome: right ? "pass" : "fail",
                solveEnabled: false,
                ...(last ? { phase: "last-judged", caption: "Evaluation" } : {}),
            }, `${name}: ${before.equation}`);
        });
        assert.deepEqual(run.advance(count), {
            ...shown, focus: "count", announcement: heard(fill(learner.evaluation, evaluation)),
        }, name);
        assert.deepEqual(run.view(), {
            ...start, phase: "evaluated", caption: "Restart", check: fill(learner.evaluation,
                evaluation), outcome,
        }, name);

        for (const [row, text] of invalidCounts) {
            const view = run.view();
            const message = `"${text}" is an invalid integer`;
            assert.deepEqual(run.advance(text), { ...judged, error: message, announcement: "" },
                             row);
            assert.deepEqual(run.view(), view, row);
            assert.equal(run.dialogText(message), fill(learner.dialog, { message }), row);
        }
        assert.throws(() => run.answer("two", "2"), { name: "TypeError" });
    }

    // What a platform records: each answer as the run read it, the equation's solution, and
    // the evaluation's success rate; an answer after the verdict changes nothing.
    for (const [name, option, typed, recorded] of reports) {
        const run = await loadPage().SolvendoRun.instantiate(moduleBytes);
        run.advance("1");
        const solution = String(solve(run.view().equation));
        run.answer(option, typed);
        run.answer("one", "12345");
        const { answer, solution: reported } = run.report();
        assert.deepEqual([answer, reported], [recorded, solution], name);
        run.advance("1");
        assert.equal(run.report().percent, recorded === solution ? 100 : 0, name);
    }

    // The dialog's text ends the message with one full stop.
    const run = await loadPage().SolvendoRun.instantiate(moduleBytes);
    assert.match(run.dialogText("Out of memory."), /^Out of memory\.\n\n/);

    // Start reseeds from the page's clock: the same millisecond gives the same equations.
    const equationsAt = async (now) => {
        const page = loadPage();
        page.clock.now = now;
        const timed = await page.SolvendoRun.instantiate(moduleBytes);
        return [1, 2, 3].map(() => (timed.advance("3"), timed.view().equation));
    };
    assert.deepEqual(await equationsAt(1000.2), await equationsAt(1000.7));
    assert.notDeepEqual(await equationsAt(1000), await equationsAt(1001));

    // The run that the page's tests pin meets every kind of answer, as learner.json says.
    const pinned = learner.pinnedRun;
    assert.deepEqual(await kindsAt(pinned.clock, pinned.count), pinned.kinds,
        "the pinned run: else find another clock with --find");
    assert.deepEqual([...new Set(pinned.kinds)].sort(), ["infinity", "none", "one"]);

    // Nothing that a script-src without 'unsafe-eval' refuses.
    for (const [path, text] of [[scriptPath, script], [modulePath, moduleBytes.toString("latin1")]])
        assert.doesNotMatch(text, /\beval\s*\(|\bFunction\s*\(/, path);

    console.log("page_run: all passed");
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
