// Folded answers: while answers are hidden, each question's answer block
// ("Answers:" and its six lines) sits in the log behind a button that
// unfolds that block alone, and folds it again. The buttons hold no text of
// their own (their words are the style's), so that the log's text stays
// the program's, whatever is folded.

import { countLines, createAnswerScanner } from "./text.js";

/**
 * @typedef {object} Stream a stretch of the log's text being folded
 * @property {ReturnType<typeof createAnswerScanner>} scanner
 * @property {HTMLElement | null} open the answer block that text goes on
 */

/**
 * Folding in the log `element`, whose blocks the log hands to `append`.
 * @param {HTMLElement} element
 */
export function createFolding(element) {
  let folded = false;
  // Names each answer block, for its pieces in two blocks of the log.
  let blocks = 0;

  /** @param {HTMLElement} button @param {boolean} expanded */
  function label(button, expanded) {
    button.setAttribute("aria-expanded", String(expanded));
    button.setAttribute("aria-label", (expanded ? "Hide" : "Show") +
        " answers to question " + button.dataset.question);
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
    /** Folds the answer blocks of the text appended from now on. */
    start() {
      folded = true;
      element.classList.add("folding");
    },
    /** Shows every answer block, and folds none of what comes. */
    stop() {
      folded = false;
      element.classList.remove("folding");
    },
    /**
     * A new stretch of the program's text, which starts at a question's
     * opening or outside an answer block: null while answers are shown.
     * @returns {Stream | null}
     */
    stream: () => folded ? { scanner: createAnswerScanner(), open: null } : null,
    /**
     * Appends `text`, the next of `stream` (null: shown as it is), to the
     * log's block `to`. Returns the lines it takes as laid out: a folded
     * block takes its button's.
     * @param {HTMLElement} to
     * @param {string} text
     * @param {Stream | null} stream
     * @returns {number}
     */
    append(to, text, stream) {
      if (!stream) {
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
          label(button, false);
          stream.open = document.createElement("span");
          stream.open.className = "answers";
          stream.open.dataset.fold = button.dataset.fold;
          to.append(button, stream.open);
          ++lines;
        } else if (piece.answers && stream.open) {
          if (stream.open.parentNode !== to) {
            // The block goes on in the log's next block.
            const more = /** @type {HTMLElement} */ (stream.open.cloneNode(false));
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
     * What `stream`'s scanner held back, appended as it is, as at the end
     * of a run.
     * @param {HTMLElement} to
     * @param {Stream | null} stream
     */
    finish(to, stream) {
      const rest = stream ? stream.scanner.flush() : "";
      if (rest) appendText(to, rest);
    },
  };
}
