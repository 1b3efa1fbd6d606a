// SPDX-License-Identifier: GPL-3.0-or-later
// The page's view of a run: what window/ is on the desktop. The run itself, its phases, texts,
// verdicts and the focus after each action, is the C++ TrainingRun, which SolvendoRun (run.js)
// loads from WebAssembly and load.js hands over; this script shows what it holds and keeps the
// rules of the controls: the options as one radio group, the text selected
// when the run enters a field, Return pressing the default button, each option's key, typing a
// value choosing One solution, a field of digits taking digits alone from the keys (a paste as
// it is), and the error dialog. The keys and which field takes digits are the layout's, in the
// markup (aria-keyshortcuts, data-digits-only). Quit, Abort and a failure end Solvendo (ended.js).
//
// It defines one global, SolvendoView:
//   SolvendoView.begin(run) -> boolean   shows the run and does what the learner did while it
//                                        loaded; false once Solvendo has ended
//   SolvendoView.end(state, text)        ends Solvendo, with the page's state and its words
//   SolvendoView.failed(error)           ends it after a failure
// After each step it dispatches "solvendo-step" on the document, its detail { action:
// "advance" | "answer", run }, and at the end "solvendo-end": what a learning platform's
// adapter (platform.js) listens to.
"use strict";
globalThis.SolvendoView = (function () {
  const byId = function (id) { return document.getElementById(id); };
  const windowFrame = byId("Window");
  const form = byId("TForm1");
  const count = byId("EquTotal");
  const value = byId("SolSolution");
  const progress = byId("EquNumber");
  const equation = byId("EquEquation");
  const check = byId("SolCheck");
  const solve = byId("ButtonSolve");
  const start = byId("ButtonStart");
  const quit = byId("ButtonClose");
  const dialog = byId("ErrorDialog");
  const dialogMessage = byId("ErrorDialogMessage");
  const ok = byId("ErrorDialogOK");
  const abort = byId("ErrorDialogAbort");
  const spoken = byId("EquationSpoken");
  // Each option by the run's name for it, with its key: the letter of its shortcut, such as
  // "Alt+O".
  const options = [
    { element: byId("SolOne"), answer: "one" },
    { element: byId("SolNone"), answer: "none" },
    { element: byId("SolInfinity"), answer: "infinity" },
  ];
  for (const option of options) {
    const shortcut = option.element.getAttribute("aria-keyshortcuts");
    option.key = shortcut.slice(shortcut.lastIndexOf("+") + 1).toLowerCase();
  }

  let run = null;
  // What the learner did while the run was still loading, done once it is there.
  let waiting = [];
  let over = false;

  function setState(state) { document.body.dataset.state = state; }

  // Where the run moves the focus, the field's text is selected, as Tab selects it.
  function enter(field) {
    field.focus();
    field.select();
  }

  // The options are one radio group, as on the web: one tab stop at the selected option; while
  // none is selected and an answer is wanted, Tab reaches the first going forward and Shift+Tab
  // the last going back (skipping past the rest of the group, below); the arrow keys move in it.
  function noneChosen() {
    return !solve.disabled && !options.some(function (o) { return o.element.checked; });
  }
  function optionStops() {
    const none = noneChosen();
    options.forEach(function (option, index) {
      const end = index === 0 || index === options.length - 1;
      option.element.tabIndex = option.element.checked || (none && end) ? 0 : -1;
    });
  }
  // The value lies between the options: from it Tab goes on past the last option and
  // Shift+Tab back past the first, so that the group is entered once either way. The page
  // moves the focus itself there, since browsers keep rules of their own for radio buttons
  // that none is checked in.
  function pageStops() {
    return Array.from(document.querySelectorAll("a[href], button, input")).filter(function (e) {
      return e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0;
    });
  }
  function isOption(element) {
    return options.some(function (o) { return o.element === element; });
  }
  function tabInGroup(event) {
    if (!noneChosen())
      return;
    const stops = pageStops();
    const back = event.shiftKey;
    const from = event.target === value ?
      options[back ? 0 : options.length - 1].element : event.target;
    if (stops.indexOf(from) < 0)
      return;
    const next = stops[stops.indexOf(from) + (back ? -1 : 1)];
    if (event.target !== value && !isOption(event.target) && !isOption(next))
      return;
    event.preventDefault();
    if (!next)
      value.blur();
    else if (next.type === "text")
      enter(next);
    else
      next.focus();
  }
  // The arrow keys choose the next option or the previous one, round the group, as the web's
  // radio groups do in every browser.
  const ARROWS = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 };
  function arrowInGroup(event) {
    const at = options.findIndex(function (o) { return o.element === event.target; });
    const step = ARROWS[event.key];
    if (at < 0 || !step || event.altKey || event.ctrlKey || event.metaKey)
      return;
    event.preventDefault();
    const next = options[(at + step + options.length) % options.length].element;
    next.focus();
    next.click();
  }

  // The new equation, after its progress, in the run's words for screen readers ("of" for the
  // slash, the minus sign for the hyphen, which some read as "dash" or not at all), in a live
  // region of its own; the verdict and the evaluation are heard from their field. Emptied at
  // every other step, so that the next equation is always new to it.
  function announce(step) {
    const text = step.focus === "value" ? step.announcement : "";
    if (spoken.textContent !== text)
      spoken.textContent = text;
  }

  // The fixed layout, pixel for pixel the desktop's, while every text fits in it; else the
  // flowing one (page.css). A text fits when it is not cut by its field or button and overlaps
  // no other control.
  const spots = Array.from(form.querySelectorAll(".label, .option, .field, button"));
  function cut(element) {
    if (element.scrollWidth > element.clientWidth + 1 ||
        element.scrollHeight > element.clientHeight + 1)
      return element.localName === "input" || element.localName === "output" ||
        element.localName === "button";
    return false;
  }
  function overlap(a, b) {
    return a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
      b.top < a.bottom - 0.5;
  }
  function fixedFits() {
    const frame = form.getBoundingClientRect();
    const boxes = spots.map(function (e) { return e.getBoundingClientRect(); });
    return spots.every(function (element, i) {
      const box = boxes[i];
      if (cut(element) || box.right > frame.right + 0.5 || box.bottom > frame.bottom + 0.5)
        return false;
      return boxes.every(function (other, j) {
        return j === i || spots[j].contains(element) || element.contains(spots[j]) ||
          !overlap(box, other);
      });
    });
  }
  function fitLayout() {
    if (!form.isConnected)
      return;
    form.classList.remove("flowing");
    if (!fixedFits())
      form.classList.add("flowing");
  }
  let fitting = false;
  function fitSoon() {
    if (fitting)
      return;
    fitting = true;
    requestAnimationFrame(function () {
      fitting = false;
      fitLayout();
    });
  }

  // Return presses Solve while it is enabled, else the one button; drawn as the default.
  function defaultButton() { return solve.disabled ? start : solve; }
  function markDefault() {
    solve.classList.toggle("default", !solve.disabled);
    start.classList.toggle("default", solve.disabled);
  }

  function tabStops() {
    return Array.from(form.querySelectorAll("input, button")).filter(function (element) {
      return element.tabIndex >= 0 && !element.disabled;
    });
  }

  // A focused control that an action disabled passes the focus on to the next tab stop, as
  // the desktop's does.
  function passFocusOn(from) {
    if (!from || !from.disabled)
      return;
    const all = Array.from(form.querySelectorAll("input, button"));
    const stops = tabStops();
    const after = stops.find(function (element) {
      return all.indexOf(element) > all.indexOf(from);
    });
    const next = after || stops[0];
    if (next)
      next.focus();
  }

  function show(step) {
    const view = run.view();
    const focused = document.activeElement;
    if (step.clearsAnswer) {
      check.textContent = "";
      value.value = "";
      for (const option of options)
        option.element.checked = false;
    }
    progress.textContent = view.progress;
    equation.textContent = view.equation;
    announce(step);
    // A pass in green, a fail in red, each of 4.5:1 and more on the field, where the desktop
    // has lime and red; until the first verdict the field keeps its own colour.
    if (view.outcome) {
      check.classList.toggle("pass", view.outcome === "pass");
      check.classList.toggle("fail", view.outcome === "fail");
    }
    // Only a new text is announced.
    const judged = check.textContent !== view.check && view.check !== "";
    if (check.textContent !== view.check)
      check.textContent = view.check;
    count.readOnly = view.countLocked;
    count.tabIndex = view.countLocked ? -1 : 0;
    solve.disabled = !view.solveEnabled;
    value.tabIndex = view.solveEnabled ? 0 : -1;
    start.textContent = view.caption;
    optionStops();
    markDefault();
    fitLayout();
    if (step.focus === "count")
      enter(count);
    else if (step.focus === "value")
      enter(value);
    else
      passFocusOn(focused);
    // A new verdict or evaluation is seen where it appears, at any zoom, the focus wherever
    // the run put it.
    if (judged)
      check.scrollIntoView({ block: "nearest", inline: "nearest" });
  }

  // An action of the learner's: at once while the run is there, else once it is.
  function act(action) {
    if (over)
      return;
    if (!run) {
      waiting.push(action);
      return;
    }
    try {
      action();
    } catch (error) {
      failed(error);
    }
  }

  function chosen() {
    const option = options.find(function (o) { return o.element.checked; });
    return option ? option.answer : "nothing";
  }

  function notify(name, detail) {
    document.dispatchEvent(new CustomEvent("solvendo-" + name, { detail: detail }));
  }

  start.addEventListener("click", function () {
    act(function () {
      const step = run.advance(count.value);
      // An invalid count ends the click before anything changes.
      if (step.error) {
        report(step.error);
      } else {
        show(step);
        notify("step", { action: "advance", run: run });
      }
    });
  });
  solve.addEventListener("click", function () {
    act(function () {
      show(run.answer(chosen(), value.value));
      notify("step", { action: "answer", run: run });
    });
  });
  quit.addEventListener("click", function () { end("ended", "Solvendo has ended."); });

  // Typing a value chooses One solution.
  value.addEventListener("input", function () {
    options[0].element.checked = true;
    optionStops();
  });
  for (const option of options)
    option.element.addEventListener("change", optionStops);
  form.addEventListener("keydown", function (event) {
    // WebKit's WebDriver sends Shift+Tab with the key Unidentified.
    const tab = event.key === "Tab" || event.code === "Tab";
    if (tab && !event.altKey && !event.ctrlKey && !event.metaKey)
      tabInGroup(event);
    else
      arrowInGroup(event);
  });

  // A field of digits (the count) takes digits alone from the keyboard, an on-screen
  // keyboard's included; text pasted or dropped into it goes in as it is, for Start to judge
  // as any count. Its maxlength is the longest count the run reads.
  const notDigit = /[^0-9]/;
  const brought = ["insertFromPaste", "insertFromPasteAsQuotation", "insertFromDrop"];
  for (const field of form.querySelectorAll("input[data-digits-only]")) {
    // The field before typing that cannot be refused as it comes: a composition, as
    // on-screen keyboards and input methods make. Its other digits go in when it ends.
    let before = null;
    const hold = function () {
      if (!before)
        before = { value: field.value, start: field.selectionStart, end: field.selectionEnd };
    };
    const settle = function () {
      if (!before)
        return;
      const head = before.value.slice(0, before.start);
      const tail = before.value.slice(before.end);
      const now = field.value;
      before = null;
      if (now.length < head.length + tail.length || !now.startsWith(head) || !now.endsWith(tail))
        return;
      const typed = now.slice(head.length, now.length - tail.length);
      const digits = typed.replace(/[^0-9]/g, "");
      if (digits !== typed) {
        field.value = head + digits + tail;
        field.setSelectionRange(head.length + digits.length, head.length + digits.length);
      }
    };
    field.addEventListener("compositionstart", hold);
    field.addEventListener("compositionend", settle);
    field.addEventListener("beforeinput", function (event) {
      if (!event.inputType.startsWith("insert") || brought.includes(event.inputType))
        return;
      if (event.cancelable && !event.isComposing) {
        if (event.data && notDigit.test(event.data))
          event.preventDefault();
      } else {
        hold();
      }
    });
    field.addEventListener("input", function (event) {
      if (!event.isComposing)
        settle();
    });
  }

  function optionFor(event) {
    const letter = event.key.length === 1 ? event.key.toLowerCase() : "";
    return options.find(function (o) {
      return o.key === letter || event.code === "Key" + o.key.toUpperCase();
    });
  }

  form.addEventListener("keydown", function (event) {
    if (event.isComposing || over)
      return;
    const plain = !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey;
    if (event.key === "Enter" && plain) {
      event.preventDefault();
      // Holding the key down must not race through the equations.
      if (event.repeat)
        return;
      const focused = document.activeElement;
      (focused instanceof HTMLButtonElement ? focused : defaultButton()).click();
      return;
    }
    if (event.altKey && !event.ctrlKey && !event.metaKey) {
      const option = optionFor(event);
      if (!option)
        return;
      event.preventDefault();
      option.element.click();
      // One solution needs a value, so its key goes on into the value field.
      if (option === options[0])
        enter(value);
      else
        option.element.focus();
      return;
    }
    // Ctrl+A in a read-only field selects its text, as in the editable ones.
    const target = event.target;
    if (target instanceof HTMLOutputElement && (event.ctrlKey || event.metaKey) &&
        !event.altKey && event.key.toLowerCase() === "a") {
      event.preventDefault();
      getSelection().selectAllChildren(target);
    }
  });
  // A click on the window between its controls leaves the focus where it is.
  windowFrame.addEventListener("mousedown", function (event) {
    if (event.target === form || event.target === windowFrame ||
        event.target.classList.contains("title") ||
        (event.target.classList.contains("label") && !event.target.htmlFor))
      event.preventDefault();
  });
  form.addEventListener("submit", function (event) { event.preventDefault(); });

  // The error dialog: modal, OK focused, OK on Return, Enter and Escape, Space on the focused
  // button; Abort ends Solvendo.
  function report(error) {
    dialogMessage.textContent = run.dialogText(error);
    dialog.showModal();
    ok.focus();
  }
  ok.addEventListener("click", function () { dialog.close(); });
  abort.addEventListener("click", function () { end("ended", "Solvendo has ended."); });
  dialog.addEventListener("cancel", function (event) {
    event.preventDefault();
    ok.click();
  });
  dialog.addEventListener("keydown", function (event) {
    if (event.key === "Enter" || event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      if (event.repeat)
        return;
      const focused = document.activeElement;
      (event.key === "Enter" && focused === abort ? abort : ok).click();
    } else if (event.key === "Tab") {
      // Tab goes round the dialog's two buttons.
      event.preventDefault();
      (document.activeElement === ok ? abort : ok).focus();
    }
  });

  // Quit, Abort and a failure end Solvendo: nothing the learner does is done any more.
  function end(state, text) {
    notify("end", null);
    over = true;
    run = null;
    waiting = [];
    SolvendoEnded.show(state, text);
  }

  function failed(error) {
    console.error(error);
    end("failed", SolvendoEnded.failure(error));
  }

  function begin(loaded) {
    if (over)
      return false;
    run = loaded;
    show({ error: "", clearsAnswer: false, focus: "unchanged" });
    setState("running");
    const actions = waiting;
    waiting = [];
    for (const action of actions)
      act(action);
    return true;
  }

  optionStops();
  markDefault();
  // At start the count has the focus, its text selected.
  enter(count);
  fitLayout();
  // A reader's own spacing or a font of other metrics changes the texts' sizes.
  if (window.ResizeObserver) {
    const observer = new ResizeObserver(fitSoon);
    for (const element of form.querySelectorAll(".label, .option"))
      observer.observe(element);
  }
  if (document.fonts)
    document.fonts.addEventListener("loadingdone", fitSoon);

  return Object.freeze({ begin, end, failed });
})();
