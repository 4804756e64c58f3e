// The answer scanner: the program's text cut, as it comes, into runs
// outside and inside the questions' answer blocks. No page in it.

import { answersLines, questionLine } from "./questions.js";

// The line that opens a question's answer block.
const answersLine = "Answers:\n";

/**
 * @typedef {object} Piece a run of text as the log shows it
 * @property {string} text
 * @property {number} answers 0 for text outside an answer block; else the
 *   number of the question whose answers it is
 * @property {boolean} opens whether it begins its answer block
 */

/**
 * A scanner that cuts the program's text, given in pieces as it comes,
 * into runs outside and inside the questions' answer blocks. A piece that
 * ends with what may be the start of "Answers:" keeps it for the next.
 */
export function createAnswerScanner() {
  // Lines of the answer block still to come; 0 outside one.
  let left = 0;
  let question = 0;
  let atLineStart = true;
  // The current line's start, read for a question's number.
  let head = "";
  let held = "";

  /**
   * @param {string} text the next piece of the program's text
   * @returns {Piece[]}
   */
  function scan(text) {
    text = held + text;
    held = "";
    /** @type {Piece[]} */
    const pieces = [];
    let start = 0;
    let at = 0;
    // Ends the current run at `end`.
    const cut = (/** @type {number} */ end, /** @type {boolean} */ inside) => {
      if (end > start) {
        pieces.push({ text: text.slice(start, end), answers: inside ? question : 0,
                      opens: false });
      }
      start = end;
    };
    while (at < text.length) {
      if (atLineStart && left === 0) {
        const rest = text.slice(at, at + answersLine.length);
        if (rest === answersLine) {
          cut(at, false);
          pieces.push({ text: "", answers: question, opens: true });
          left = answersLines;
        } else if (at + rest.length === text.length && answersLine.startsWith(rest)) {
          cut(at, false);
          held = rest;
          return pieces;
        }
      }
      const end = text.indexOf("\n", at);
      const lineEnd = end < 0 ? text.length : end + 1;
      if (left === 0) {
        head = (atLineStart ? "" : head) + text.slice(at, Math.min(lineEnd, at + 24));
        const number = head.match(questionLine);
        if (number) question = Number(number[1]);
      }
      at = lineEnd;
      atLineStart = end >= 0;
      if (atLineStart && left > 0 && --left === 0) cut(at, true);
    }
    cut(at, left > 0);
    return pieces;
  }

  return {
    scan,
    /** What a piece held back, to be shown as it is. @returns {string} */
    flush() {
      const rest = held;
      held = "";
      return rest;
    },
  };
}
