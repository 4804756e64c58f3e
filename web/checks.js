// The page's own forms for checking a student's answers. While answers are
// hidden, each question in the log has one between its statement and its
// Show answers button: five fields, Check, and what each field's answer
// is, in words that a screen reader speaks. They are not the program's
// text: they are made only for the questions in or near the view, in room
// kept for them (so that nothing moves as they come), and what a student
// typed is kept here while their form is gone.

import { makeForm, markForm, statementAbove } from "./checkform.js";

// How long a frame may spend making forms (ms).
const formsMs = 6;

/** @typedef {import("./checkform.js").Question} Question */

/**
 * @typedef {object} Entry what a student typed for one question
 * @property {string[]} typed each field's text
 * @property {boolean} checked whether they asked for a check
 */

/**
 * Checking in the log `element`, at the frames of `frames`: while answers
 * are `hidden()`, and forms are made while the log is `holding()` its
 * newest lines (not a run's passing screenful). `solve(m, M, r, which)` is
 * the program's own answer.
 * @param {HTMLElement} element
 * @param {import("./frames.js").Frames} frames
 * @param {() => boolean} hidden
 * @param {() => boolean} holding
 * @param {(m: number, M: number, r: number, which: number) => number} solve
 */
export function createChecks(element, frames, hidden, holding, solve) {
  /** @type {Map<string, Entry>} keyed by the run and the question's number */
  let entries = new Map();
  /** @type {Set<Element>} the log's blocks being watched */
  const watchedBlocks = new Set();
  /** @type {Set<Element>} the buttons being watched, of blocks near the view */
  const watchedButtons = new Set();
  /** @type {Set<Element>} the log's blocks in or near its view */
  const near = new Set();
  /** @type {Set<Element>} the buttons in or near the view with no form yet */
  const wanted = new Set();
  /** @type {WeakMap<HTMLFormElement, {key: string, question: Question}>} */
  const made = new WeakMap();
  let forms = 0;
  const ready = () => hidden() && holding();

  // A block is some hundred questions: its buttons are watched while it is
  // near the view, and a form is made for each button near it.
  const buttons = new IntersectionObserver((seen) => {
    for (const { target, isIntersecting } of seen) {
      if (isIntersecting) {
        wanted.add(target);
      } else {
        wanted.delete(target);
        strip(target);
      }
    }
    frames.want("checks");
  }, { root: element, rootMargin: "100% 0px" });

  /** @param {Element} button */
  function unwatch(button) {
    buttons.unobserve(button);
    watchedButtons.delete(button);
    wanted.delete(button);
  }

  const blocks = new IntersectionObserver((seen) => {
    for (const { target, isIntersecting } of seen) {
      if (isIntersecting) {
        near.add(target);
        continue;
      }
      near.delete(target);
      for (const button of target.querySelectorAll("button.fold")) {
        unwatch(button);
        strip(button);
      }
    }
    frames.want("checks");
  }, { root: element, rootMargin: "100% 0px" });

  // The log's blocks, and the buttons of those near the view, watched as
  // they are now; those that left it no longer. Only while forms may be
  // made: a streaming run's screenful, drawn anew each frame, would have
  // them come and go.
  function watch() {
    for (const block of watchedBlocks) {
      if (block.parentElement === element) continue;
      blocks.unobserve(block);
      watchedBlocks.delete(block);
      near.delete(block);
    }
    for (const block of element.children) {
      if (watchedBlocks.has(block)) continue;
      blocks.observe(block);
      watchedBlocks.add(block);
    }
    for (const button of watchedButtons) if (!button.isConnected) unwatch(button);
    for (const block of near) {
      for (const button of block.querySelectorAll("button.fold")) {
        if (watchedButtons.has(button)) continue;
        buttons.observe(button);
        watchedButtons.add(button);
      }
    }
  }

  // Nothing is watched while answers are shown.
  function unwatchAll() {
    for (const block of watchedBlocks) blocks.unobserve(block);
    for (const button of watchedButtons) buttons.unobserve(button);
    watchedBlocks.clear();
    watchedButtons.clear();
    near.clear();
    wanted.clear();
  }

  // What changes in the log while forms may be made. A streaming run's
  // screenful, drawn anew each frame, is not watched: the log asks for the
  // forms again once it holds its newest lines.
  let watching = false;
  const changes = new MutationObserver(() => {
    if (ready()) {
      frames.want("checks");
    } else {
      changes.disconnect();
      watching = false;
      unwatchAll();
    }
  });

  // The form of a button that left the view's neighbourhood goes, but one
  // checked, which has grown, or one in use.
  /** @param {Element} button */
  function strip(button) {
    const form = button.previousElementSibling;
    if (form instanceof HTMLFormElement && !form.matches(".checked") &&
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
    const form = makeForm("check-" + ++forms, question, entry ? entry.typed : []);
    made.set(form, { key, question });
    button.before(form);
    if (entry && entry.checked) markForm(form, question, solve);
  }

  /** @param {HTMLFormElement} form */
  function mark(form) {
    const { key, question } = /** @type {{key: string, question: Question}} */ (made.get(form));
    markForm(form, question, solve);
    const entry = entries.get(key);
    if (entry) entry.checked = true;
  }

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
    if (!watching) {
      changes.observe(element, { childList: true, subtree: true });
      watching = true;
    }
    watch();
    const start = performance.now();
    for (const button of wanted) {
      if (performance.now() - start > formsMs) return true;
      wanted.delete(button);
      if (button.isConnected && !hasForm(button)) make(/** @type {HTMLElement} */ (button));
    }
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
        changes.disconnect();
        watching = false;
        unwatchAll();
      }
      frames.want("checks");
    },
    /** A new run: what was typed goes, and every form starts empty. */
    reset() {
      entries = new Map();
      for (const form of element.querySelectorAll("form.check")) {
        const button = form.nextElementSibling;
        form.remove();
        if (button && watchedButtons.has(button)) wanted.add(button);
      }
      frames.want("checks");
    },
  };
}
