// A student's handed-in work: their name, a set's code and count, and every
// attempt at that set from their record, with whether the answers or the
// working had been shown first. It holds what was typed, never a mark: the
// teacher's page marks it again from the set's code. No page in it.

import { largestCode, mostLinkQuestions } from "../text/codes.js";
import { isObject, isWhole, parsed, readAttempt } from "./record.js";

/** @typedef {import("./record.js").Check} Check */

/**
 * @typedef {object} Attempt one Check of a question, as handed in
 * @property {number} question
 * @property {number} attempt
 * @property {number} time ms since 1970
 * @property {boolean} answersShown
 * @property {boolean} workingShown
 * @property {string[]} typed the five answers as typed
 */

/**
 * @typedef {object} Work
 * @property {string} name the student's name, as on their sheet
 * @property {number} code the set's code
 * @property {number} count how many questions the set has
 * @property {string} version the program's version
 * @property {Attempt[]} attempts in the order they were made
 */

/** The longest name read, characters. */
export const mostName = 80;
/** The most attempts handed-in work holds. */
export const mostAttempts = 10000;
/** The largest handed-in file read, bytes. */
export const mostWorkBytes = 4 << 20;

/**
 * `typed` as a name: its spaces made single and trimmed; "" when it is
 * empty, too long, or holds a control character.
 * @param {string} typed
 */
export function nameOf(typed) {
  const name = typed.replace(/\s+/g, " ").trim();
  // eslint-disable-next-line no-control-regex
  return name.length > mostName || /[\u0000-\u001f\u007f-\u009f]/.test(name) ? "" : name;
}

/**
 * The work `name` hands in for set `code` of `count` questions (or as
 * many as its checks were of): every attempt at it in `checks`, oldest
 * first, up to the most questions a class report makes again.
 * @param {string} name
 * @param {number} code
 * @param {number} count
 * @param {string} version
 * @param {Check[]} checks
 * @returns {Work}
 */
export function workOf(name, code, count, version, checks) {
  const all = checks.filter((check) => check.code === code);
  const most = Math.min(mostLinkQuestions,
                        Math.max(count, ...all.map((check) => Math.max(check.count, check.question))));
  // Work past the questions a report makes again cannot be marked there.
  const mine = all.filter((check) => check.question <= most);
  return {
    name, code, version, count: most,
    attempts: mine.map(({ question, attempt, time, answersShown, workingShown, typed }) =>
      ({ question, attempt, time, answersShown, workingShown, typed })),
  };
}

/** @param {Work} work @returns {string} the file's text */
export const workText = (work) => JSON.stringify({ tolvane: "work", format: 1, ...work }) + "\n";

/**
 * The file name of `work`: its name's letters and digits, each other run
 * of characters one hyphen.
 * @param {Work} work
 */
export const workFileName = (work) =>
  `tolvane-work-${work.name.replace(/[^\p{L}\p{N}]+/gu, "-").replace(/^-|-$/g, "") ||
                  "student"}-${work.code}.json`;

/**
 * Reads handed-in work's `text` strictly: work of this format, its name,
 * code, count and attempts whole, each of its kind and in its range, and
 * every question within the count. A mark, a score or any other field is
 * not read.
 * @param {string} text
 * @returns {{work: Work} | {problem: string}}
 */
export function readWork(text) {
  const top = parsed(text);
  if ("problem" in top) return top;
  const { value } = top;
  if (!isObject(value) || value.tolvane !== "work") {
    return { problem: "it is not a student's work handed in from Tolvane" };
  }
  if (value.format !== 1) return { problem: "it is work of a format this page does not read" };
  const name = typeof value.name === "string" ? nameOf(value.name) : "";
  if (!name) return { problem: `it has no name (1 to ${mostName} characters)` };
  if (typeof value.code !== "number" || !Number.isInteger(value.code)) {
    return { problem: "it has no set code" };
  }
  if (!isWhole(value.code, 0, largestCode)) {
    return { problem: `its set code ${value.code} is out of range (0 to ${largestCode})` };
  }
  if (!isWhole(value.count, 1, mostLinkQuestions)) {
    return { problem: `it has no count of questions from 1 to ${mostLinkQuestions}` };
  }
  const version = typeof value.version === "string" ? value.version.slice(0, 32) : "";
  if (!Array.isArray(value.attempts)) return { problem: "it holds no list of attempts" };
  if (value.attempts.length > mostAttempts) {
    return { problem: `it holds ${value.attempts.length} attempts, more than one set's work ` +
                      `may (${mostAttempts})` };
  }
  /** @type {Attempt[]} */
  const attempts = [];
  for (const [i, entry] of value.attempts.entries()) {
    const attempt = isObject(entry) ? readAttempt(entry) : "is not an attempt";
    if (typeof attempt === "string") return { problem: `its attempt ${i + 1} ${attempt}` };
    if (attempt.question > value.count) {
      return { problem: `its attempt ${i + 1} is at question ${attempt.question}, past the ` +
                        `set's ${value.count}` };
    }
    attempts.push(attempt);
  }
  return { work: { name, code: value.code, count: value.count, version, attempts } };
}
