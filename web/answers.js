// Folded answers: while answers are hidden, each question's answer block
// ("Answers:" and its six lines) sits in the log behind a button that
// unfolds that block alone, and folds it again. The buttons hold no text of
// their own (their words are the style's), so that the log's text stays
// the program's, whatever is folded.

import { countLines, createAnswerScanner } from "./text.js";

/**
 * Folding in the log `element`, whose blocks the log hands to `append`.
 * @param {HTMLElement} element
 */
export function createFolding(element) {
  /** @type {ReturnType<typeof createAnswerScanner> | null} */
  let scanner = null;
  /** @type {HTMLElement | null} the answer block that text goes on */
  let open = null;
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
    on: () => scanner !== null,
    /** Folds the answer blocks of the text appended from now on. */
    start() {
      scanner = createAnswerScanner();
      open = null;
      element.classList.add("folding");
    },
    /** Shows every answer block, and folds none of what comes. */
    stop() {
      scanner = null;
      open = null;
      element.classList.remove("folding");
    },
    /**
     * Appends `text`, the program's next, to the log's block `to`. Returns
     * the lines it takes as laid out: a folded block takes its button's.
     * @param {HTMLElement} to
     * @param {string} text
     * @returns {number}
     */
    append(to, text) {
      if (!scanner) {
        appendText(to, text);
        return countLines(text);
      }
      let lines = 0;
      for (const piece of scanner.scan(text)) {
        if (piece.opens) {
          const button = document.createElement("button");
          button.type = "button";
          button.className = "fold";
          button.dataset.question = String(piece.answers);
          button.dataset.fold = String(++blocks);
          label(button, false);
          open = document.createElement("span");
          open.className = "answers";
          open.dataset.fold = button.dataset.fold;
          to.append(button, open);
          ++lines;
        } else if (piece.answers && open) {
          if (open.parentNode !== to) {
            // The block goes on in the log's next block.
            const more = /** @type {HTMLElement} */ (open.cloneNode(false));
            to.appendChild(more);
            open = more;
          }
          appendText(open, piece.text);
        } else {
          appendText(to, piece.text);
          lines += countLines(piece.text);
        }
      }
      return lines;
    },
    /**
     * What the scanner held back at the end of a run, appended as it is.
     * @param {HTMLElement} to
     */
    finish(to) {
      const rest = scanner ? scanner.flush() : "";
      if (rest) appendText(to, rest);
    },
  };
}
