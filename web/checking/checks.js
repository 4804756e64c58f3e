// The page's own forms for checking a student's answers. While answers are
// hidden, each question in the log has one between its statement and its
// Answers button: five fields, Check, and what each field's answer
// is, in words that a screen reader speaks. They are not the program's
// text: they are made only for the questions in or near the view, in room
// kept for them (so that nothing moves as they come), and what a student
// typed is kept here while their form is gone.

import { makeForm, markForm, statementAbove } from "./form.js";
import { createNearby } from "./nearby.js";

// How long a frame may spend making forms (ms).
const formsMs = 6;

/** @typedef {import("../text/questions.js").OrbitQuestion} OrbitQuestion */

/**
 * @typedef {object} Entry what a student typed for one question
 * @property {string[]} typed each field's text
 * @property {boolean} checked whether they asked for a check
 */

/**
 * @typedef {object} Checked one Check of a question's form
 * @property {string} run where its run starts in the log
 * @property {OrbitQuestion} question
 * @property {string[]} typed
 * @property {import("./marking.js").Marks} marks
 * @property {boolean} answersShown whether its answers had been shown before
 * @property {boolean} workingShown whether its working had been shown before
 */

/**
 * Checking in the log `element`, at the frames of `frames`: while answers
 * are `hidden()`, and forms are made while the log is `holding()` its
 * newest lines (not a run's passing screenful). `solve(m, M, r, which)` is
 * the program's own answer; `checked` is told of each Check.
 * @param {HTMLElement} element
 * @param {import("../log/frames.js").Frames} frames
 * @param {() => boolean} hidden
 * @param {() => boolean} holding
 * @param {import("../chain/chain.js").Solve} solve
 * @param {(checked: Checked) => void} checked
 */
export function createChecks(element, frames, hidden, holding, solve, checked) {
  /** @type {Map<string, Entry>} keyed by the run and the question's number */
  let entries = new Map();
  /** @type {WeakMap<HTMLFormElement, {key: string, question: OrbitQuestion}>} */
  const made = new WeakMap();
  let forms = 0;
  // The questions whose answers or working have been shown, by key: kept
  // across runs, as a question of an earlier run keeps its form. While
  // answers are shown, every question written is seen: up to which
  // question of each run, by where it starts.
  /** @type {Set<string>} */
  const answersSeen = new Set();
  /** @type {Set<string>} */
  const workingSeen = new Set();
  /** @type {Map<string, number>} */
  const seenUpTo = new Map();
  /** @type {string[]} the runs, oldest first */
  const runs = [];
  let shown = false;

  // Answers shown until now: each run before the newest wholly, the newest
  // up to its last question written, whose button is the log's last.
  function seenUntilNow() {
    for (const run of runs.slice(0, -1)) seenUpTo.set(run, Infinity);
    const buttons = element.querySelectorAll("button.fold");
    const last = /** @type {HTMLElement | undefined} */ (buttons[buttons.length - 1]);
    const newest = runs[runs.length - 1];
    if (last && last.dataset.run === newest) {
      seenUpTo.set(newest, Math.max(seenUpTo.get(newest) || 0, Number(last.dataset.question)));
    }
  }
  const ready = () => hidden() && holding();
  const nearby = createNearby(element, {
    ready, changed: () => frames.want("checks"), left: strip,
  });

  // The form of a button that left the view's neighbourhood goes, but one
  // checked or showing its working, which has grown, or one in use.
  /** @param {Element} button */
  function strip(button) {
    const form = button.previousElementSibling;
    if (form instanceof HTMLFormElement && !form.matches(".checked") &&
        !form.querySelector(".working:not([hidden])") &&
        !form.contains(document.activeElement)) {
      form.remove();
    }
  }

  /** @param {Element} button */
  const hasForm = (button) => {
    const before = button.previousElementSibling;
    return before !== null && before.matches("form.check");
  };

  /** @param {HTMLElement} button */
  function make(button) {
    const question = statementAbove(button);
    if (!question) return;
    const key = button.dataset.run + ":" + button.dataset.question;
    const entry = entries.get(key);
    const form = makeForm("check-" + ++forms, question, entry ? entry.typed : [], solve);
    made.set(form, { key, question });
    button.before(form);
    if (entry && entry.checked) markForm(form, question, solve);
  }

  /** @param {HTMLFormElement} form */
  function mark(form) {
    const { key, question } = /** @type {{key: string, question: OrbitQuestion}} */ (made.get(form));
    const marks = markForm(form, question, solve);
    const entry = entries.get(key);
    if (entry) entry.checked = true;
    const run = key.slice(0, key.indexOf(":"));
    checked({ run, question, typed: entry ? entry.typed.slice() : [], marks,
              answersShown: answersSeen.has(key) || question.number <= (seenUpTo.get(run) || 0),
              workingShown: workingSeen.has(key) });
  }

  // What a student has seen before a Check: a question's answers unfolded,
  // its working shown.
  element.addEventListener("click", (event) => {
    const target = /** @type {Element} */ (event.target);
    const fold = target.closest("button.fold");
    if (fold instanceof HTMLElement) {
      answersSeen.add(fold.dataset.run + ":" + fold.dataset.question);
      return;
    }
    const form = target.closest("button.show-working") && formOf(event);
    if (form) workingSeen.add(/** @type {{key: string}} */ (made.get(form)).key);
  });

  /** @param {Event} event */
  function formOf(event) {
    const form = /** @type {Element} */ (event.target).closest("form.check");
    return form instanceof HTMLFormElement && made.has(form) ? form : null;
  }

  element.addEventListener("submit", (event) => {
    const form = formOf(event);
    if (!form) return;
    event.preventDefault();
    keep(form);
    mark(form);
  });
  // Tab goes through the questions one by one: those next to the focus
  // have their forms at once, wherever the view is, so that Tab comes to
  // each form before its question's button.
  element.addEventListener("focusin", (event) => {
    const at = ready() && /** @type {Element} */ (event.target).closest("button.fold, form.check");
    const button = at && at.matches("form") ? at.nextElementSibling : at;
    const block = button && button.parentElement;
    if (!button || !block) return;
    const next = block.nextElementSibling;
    const around = [...block.querySelectorAll("button.fold"),
                    ...(next ? next.querySelectorAll("button.fold") : [])];
    const i = around.indexOf(button);
    for (const other of around.slice(Math.max(0, i - 1), i + 3)) {
      if (!hasForm(other)) make(/** @type {HTMLElement} */ (other));
    }
  });
  element.addEventListener("input", (event) => {
    const form = formOf(event);
    if (form) keep(form);
  });

  /** @param {HTMLFormElement} form */
  function keep(form) {
    const { key } = /** @type {{key: string}} */ (made.get(form));
    const typed = [...form.querySelectorAll("input")].map((input) => input.value);
    const entry = entries.get(key);
    entries.set(key, { typed, checked: entry ? entry.checked : false });
  }

  // The forms wanted, for a few milliseconds a frame: laying each out
  // takes about as long again.
  frames.define("checks", () => {
    if (!ready()) return false;
    nearby.watch();
    const start = performance.now();
    while (performance.now() - start <= formsMs) {
      const button = nearby.next();
      if (!button) return false;
      if (!hasForm(button)) make(/** @type {HTMLElement} */ (button));
    }
    return true;
  });

  return {
    /**
     * Makes the forms the view wants, once they may be made (answers
     * hidden, and the log holding its newest lines); with answers shown,
     * watches nothing.
     */
    refresh() {
      if (!hidden()) {
        nearby.stop();
        shown = true;
      } else if (shown) {
        seenUntilNow();
        shown = false;
      }
      frames.want("checks");
    },
    /**
     * A new run, starting at `run` in the log: what was typed goes, and
     * every form starts empty.
     * @param {string} run
     */
    reset(run) {
      if (shown) seenUntilNow();
      runs.push(run);
      entries = new Map();
      for (const form of element.querySelectorAll("form.check")) {
        const button = form.nextElementSibling;
        form.remove();
        if (button) nearby.again(button);
      }
      frames.want("checks");
    },
  };
}
