// Folded answers: each question's answer block ("Answers:" and its six
// lines) sits in the log behind a button that, while answers are hidden,
// unfolds that block alone, and folds it again; while they are shown, the
// style hides the buttons. The buttons hold no text of their own (their
// words are the style's), so that the log's text stays the program's,
// whatever is folded.

import { countLines } from "../text/lines.js";
import { createAnswerScanner } from "../text/scanner.js";

/**
 * @typedef {object} Stream a stretch of the log's text being folded
 * @property {ReturnType<typeof createAnswerScanner>} scanner
 * @property {HTMLElement | null} open the answer block that text goes on
 * @property {boolean} plain whether the text goes on as it is, unscanned
 * @property {number} run where the run its text is of starts, -1 if no
 *   longer kept: with a question's number, it names the question
 */

// A button is about two lines tall, with its margins; above it is room for
// the page's form to check that question's answers, as tall as the style
// makes it.
const buttonLines = 2 + 11;

/**
 * Folding in the log `element`, whose blocks the log hands to `append`.
 * @param {HTMLElement} element
 */
export function createFolding(element) {
  let folded = false;
  // Names each answer block, for its pieces in two blocks of the log.
  let blocks = 0;

  // A disclosure: one name, and whether its answers are shown as its
  // expanded state, which a screen reader says as it changes.
  /** @param {HTMLElement} button @param {boolean} expanded */
  function label(button, expanded) {
    button.setAttribute("aria-expanded", String(expanded));
  }

  element.addEventListener("click", (event) => {
    const button = /** @type {Element} */ (event.target).closest("button.fold");
    if (!(button instanceof HTMLElement)) return;
    const expanded = button.getAttribute("aria-expanded") !== "true";
    label(button, expanded);
    for (const piece of element.querySelectorAll(
        `.answers[data-fold="${button.dataset.fold}"]`)) {
      piece.classList.toggle("open", expanded);
    }
  });

  /** @param {HTMLElement} to @param {string} text */
  function appendText(to, text) {
    const last = to.lastChild;
    if (last instanceof Text) {
      last.appendData(text);
    } else {
      to.appendChild(document.createTextNode(text));
    }
  }

  return {
    /** Whether answers are folded. */
    on: () => folded,
    /**
     * Folds every answer block, or shows every one. The blocks are in the
     * log either way: only the style changes, so nothing is laid out again
     * but what is in view.
     * @param {boolean} on
     */
    set(on) {
      folded = on;
      element.classList.toggle("folding", on);
      if (!on) return;
      for (const open of element.querySelectorAll(".answers.open")) {
        open.classList.remove("open");
      }
      for (const button of element.querySelectorAll('button.fold[aria-expanded="true"]')) {
        label(/** @type {HTMLElement} */ (button), false);
      }
    },
    /**
     * A new stretch of the program's text, which starts at a question's
     * opening or outside an answer block: at a run's start, say. `run` is
     * where the run that it is of starts.
     * @returns {Stream}
     */
    stream: (/** @type {number} */ run) => ({
      scanner: createAnswerScanner(), open: null, plain: false, run,
    }),
    /**
     * A stretch of text that goes on as it is: a streaming run's screenful,
     * drawn anew each frame, while answers are shown.
     * @returns {Stream}
     */
    plain: () => ({ scanner: createAnswerScanner(), open: null, plain: true, run: -1 }),
    /**
     * Appends `text`, the next of `stream`, to the log's block `to`, its
     * answer blocks behind their buttons. Returns the lines it takes as
     * laid out with answers folded: a folded block takes its button's.
     * @param {HTMLElement} to
     * @param {string} text
     * @param {Stream} stream
     * @returns {number}
     */
    append(to, text, stream) {
      if (stream.plain) {
        appendText(to, text);
        return countLines(text);
      }
      let lines = 0;
      for (const piece of stream.scanner.scan(text)) {
        if (piece.opens) {
          const button = document.createElement("button");
          button.type = "button";
          button.className = "fold";
          button.dataset.question = String(piece.answers);
          button.dataset.fold = String(++blocks);
          button.dataset.run = String(stream.run);
          button.setAttribute("aria-label", "Answers to question " + piece.answers);
          button.setAttribute("aria-controls", "answers-" + blocks);
          label(button, false);
          stream.open = document.createElement("span");
          stream.open.className = "answers";
          stream.open.id = "answers-" + blocks;
          stream.open.dataset.fold = button.dataset.fold;
          to.append(button, stream.open);
          lines += buttonLines;
        } else if (piece.answers && stream.open) {
          if (stream.open.parentNode !== to) {
            // The block goes on in the log's next block.
            const more = /** @type {HTMLElement} */ (stream.open.cloneNode(false));
            more.removeAttribute("id");
            to.appendChild(more);
            stream.open = more;
          }
          appendText(stream.open, piece.text);
        } else {
          appendText(to, piece.text);
          lines += countLines(piece.text);
        }
      }
      return lines;
    },
    /**
     * What `stream`'s scanner held back, appended as it is: its text has
     * ended (a run's end), or another begins.
     * @param {HTMLElement} to
     * @param {Stream} stream
     */
    finish(to, stream) {
      const rest = stream.scanner.flush();
      if (rest) appendText(to, rest);
      return countLines(rest);
    },
  };
}
