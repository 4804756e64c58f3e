// Save as text's keeper: the bytes the program wrote in this run, the
// page's own copy, up to a budget; past it, up to the end of the last whole
// question within the budget.

import { lastQuestionNumber, wholeQuestionsEnd } from "../text/questions.js";

/**
 * A keeper of up to `budget` bytes of a run's output.
 * @param {number} budget bytes
 */
export function createKeeper(budget) {
  /** @type {Uint8Array<ArrayBuffer>[]} the kept writes, in order */
  let kept = [];
  let keptBytes = 0;
  // Whether the run has written past the budget: nothing more is kept.
  let full = false;

  /**
   * Keeps `bytes`, the next of the program's output, which must not change.
   * Returns, when they are the first past the budget, how many whole
   * questions are kept; else -1.
   * @param {Uint8Array<ArrayBuffer>} bytes
   * @returns {number}
   */
  function keep(bytes) {
    if (full) return -1;
    if (keptBytes + bytes.length <= budget) {
      kept.push(bytes);
      keptBytes += bytes.length;
      return -1;
    }
    full = true;
    // The last write and this one together, up to the budget, searched for
    // a question's end: a write may end just after one.
    const last = kept.pop() || new Uint8Array(0);
    keptBytes -= last.length;
    const tail = new Uint8Array(budget - keptBytes);
    tail.set(last);
    tail.set(bytes.subarray(0, tail.length - last.length), last.length);
    const end = wholeQuestionsEnd(tail);
    const ending = end >= 0 ? tail.slice(0, end) : last;
    kept.push(ending);
    keptBytes += ending.length;
    const seen = new TextDecoder().decode(ending.slice(-4096));
    return lastQuestionNumber(seen);
  }

  return {
    keep,
    /** Whether it keeps what comes: false once past the budget. */
    keeping: () => !full,
    /** Forgets everything kept, for a new run. */
    reset() {
      kept = [];
      keptBytes = 0;
      full = false;
    },
    /** The kept bytes, as a text file. @returns {Blob} */
    blob() {
      return new Blob(kept, { type: "text/plain" });
    },
    /** The kept bytes. @returns {Uint8Array<ArrayBuffer>[]} */
    pieces() {
      return kept.slice();
    },
  };
}

/**
 * What the page says once a run has written past Save's budget, keeping
 * `kept` whole questions: while it goes on (`running`), and once it has
 * ended.
 * @param {number} kept
 * @param {boolean} running
 */
export function keptNotice(kept, running) {
  return `This run ${running ? "is" : "was"} longer than the page keeps for Save as text: ` +
      `it saves the first ${kept.toLocaleString("en")} questions.` +
      (running ? " The run goes on here." : "") + " For any number of " +
      "questions, use the console program, which writes them into a file: " +
      "echo 1000000 | tolvane > bank.txt";
}
