// The page's own forms for checking a student's answers. While answers are
// hidden, each question in the log has one between its statement and its
// Answers button: five fields, Check, and what each field's answer
// is, in words that a screen reader speaks. They are not the program's
// text: they are made in room kept for them (so that nothing moves as they
// come), those in or near the view first, then the rest nearest first, up
// to a bound; what a student typed is kept here while their form is gone.

import { makeForm, markForm, statementAbove } from "./form.js";
import { createFarther, hasForm } from "./farther.js";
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
  const nearby = createNearby(element, { ready, changed: () => frames.want("checks") });

  // The form of a question far from the view may go, to make room for one
  // nearer: but not one checked or showing its working, which has grown,
  // nor one in use.
  const farther = createFarther(element, (form) =>
    form.matches(".checked") || form.querySelector(".working:not([hidden])") !== null ||
    form.contains(document.activeElement));

  /** @param {HTMLElement} button */
  function make(button) {
    const question = statementAbove(button);
    if (!question) return;
    const key = button.dataset.run + ":" + button.dataset.question;
    const entry = entries.get(key);
    const form = makeForm("check-" + ++forms, question, entry ? entry.typed : [], solve);
    made.set(form, { key, question });
    button.before(form);
    farther.made();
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
      if (hasForm(other)) continue;
      farther.room();
      make(/** @type {HTMLElement} */ (other));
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
    farther.arrange();
    const start = performance.now();
    const inTime = () => performance.now() - start <= formsMs;
    // Those near the view have theirs even past the bound, which holds
    // only while some form far from them may go.
    for (;;) {
      if (!inTime()) return true;
      const button = nearby.next();
      if (!button) break;
      if (!hasForm(button)) {
        farther.room();
        make(/** @type {HTMLElement} */ (button));
      }
    }
    for (;;) {
      if (!inTime()) return true;
      const button = farther.next();
      if (!button) break;
      make(button);
    }
    farther.trim();
    return false;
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
      farther.again();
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
      farther.again();
      frames.want("checks");
    },
  };
}
