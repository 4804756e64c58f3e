// The runs the log holds: each one's set code, in the order they ran, and
// the count of questions its first line asked for, by where its text starts
// in the log; the newest is the set shown.

/**
 * The count the program takes of its first `line`: its leading whole
 * number (after white space, with a sign), 0 where it has none, kept to the
 * program's 32 bits; 0 for none or fewer.
 * @param {string} line
 */
export function countOf(line) {
  const match = /^[ \t\n\v\f\r]*([+-]?)([0-9]+)/.exec(line);
  if (!match || match[1] === "-") return 0;
  return Math.min(Number(match[2]), 2147483647);
}

/** @typedef {{code: number, count: number}} Run a run's set code and its count */

export function createRuns() {
  /** @type {number[]} */
  const codes = [];
  /** @type {Map<string, Run>} */
  const byStart = new Map();
  /** @type {Run | undefined} */
  let last;
  return {
    /** Each run's set code, in the order they ran: the log holds the newest. */
    codes,
    /**
     * A run of set `code` starts at `at` in the log.
     * @param {number} at
     * @param {number} code
     */
    started(at, code) {
      codes.push(code);
      last = { code, count: 0 };
      byStart.set(String(at), last);
    },
    /** @param {string} line the newest run's first line */
    counted(line) {
      if (last) last.count = countOf(line);
    },
    /** @param {string} at @returns {Run | undefined} the run that starts at `at` */
    runOf: (at) => byStart.get(at),
    /** @returns {Run | undefined} the newest run */
    shown: () => last,
  };
}
