// A record of practice: each Check of a question's form, with what was
// typed in its five answers and how the page marked each. It is kept in
// the student's own browser and in files they save; this module makes a
// check's entry, merges records (an entry counted once however often a
// file is opened), bounds them, and reads a record strictly. No page in it.

import { markingSlips } from "../checking/marking.js";
import { allSlips } from "../checking/slips.js";
import { largestCode } from "../text/codes.js";

/** @typedef {import("../checking/marking.js").Marks} Marks */

/**
 * A mark as recorded, and as a class report and its CSV give it.
 * @typedef {"correct" | "close" | "follows" | "not correct" | "unreadable" | "not answered"} Mark
 */

/** @type {Mark[]} every mark, best first */
export const MARKS = ["correct", "close", "follows", "not correct", "unreadable", "not answered"];

/** @type {Record<string, Mark>} each of marking's verdicts as recorded */
const markOf = {
  correct: "correct", close: "close", follows: "follows", wrong: "not correct",
  unread: "unreadable", empty: "not answered",
};

/**
 * @typedef {object} Check one Check of a question's form
 * @property {number} code the set's code
 * @property {number} count how many questions its run asked for
 * @property {string} version the program's version
 * @property {number} question the question's number in the set
 * @property {number} attempt 1 for the first Check of that question, and on
 * @property {number} time when, ms since 1970
 * @property {boolean} answersShown whether its answers had been shown before
 * @property {boolean} workingShown whether its working had been shown before
 * @property {string[]} typed the five answers as typed (F, am, aM, v, T)
 * @property {Mark[]} marks each one's mark
 * @property {string[]} slips the slip named in each, by its short name, or ""
 */

/** The most checks a record keeps: the newest, once it has more. */
export const mostChecks = 10000;
/** The most characters of one answer that are kept. */
export const mostTyped = 200;
/** The largest record file read, bytes: a full record is a third of it. */
export const mostRecordBytes = 8 << 20;
/** The largest question number, count or attempt read. */
const mostNumber = 2147483647;

/** Every slip's short name, with what the page says of it. */
export const SLIP_WORDS = (() => {
  /** @type {Map<string, string>} */
  const words = new Map();
  for (const slips of allSlips(1, 2, 3, [1, 1, 1, 1, 1])) {
    for (const slip of slips) if (!words.has(slip.id)) words.set(slip.id, slip.words);
  }
  for (const [id, said] of Object.entries(markingSlips)) words.set(id, said);
  return words;
})();

/**
 * The entry of one Check: the question's `typed` answers and their
 * `marks`, as marking gave them, with the rest of `about`.
 * @param {Omit<Check, "typed" | "marks" | "slips">} about
 * @param {string[]} typed
 * @param {Marks} marks
 * @returns {Check}
 */
export function checkOf(about, typed, marks) {
  return {
    ...about,
    typed: marks.fields.map((_, i) => (typed[i] || "").slice(0, mostTyped)),
    marks: marks.fields.map((field) => markOf[field.verdict]),
    slips: marks.fields.map((field) => field.slip),
  };
}

/** @param {Check} check @returns {string} what names a check in any record */
export const keyOf = (check) => `${check.code}/${check.question}/${check.attempt}/${check.time}`;

/**
 * The next attempt's number at `question` of set `code` in `checks`.
 * @param {Check[]} checks
 * @param {number} code
 * @param {number} question
 */
export function nextAttempt(checks, code, question) {
  let last = 0;
  for (const check of checks) {
    if (check.code === code && check.question === question) last = Math.max(last, check.attempt);
  }
  return last + 1;
}

/**
 * `kept` with the checks of `more` it lacks, oldest first, at most
 * `mostChecks` (the oldest go first); `added` counts the new ones.
 * @param {Check[]} kept
 * @param {Check[]} more
 * @returns {{checks: Check[], added: number}}
 */
export function merge(kept, more) {
  const keys = new Set(kept.map(keyOf));
  const checks = kept.slice();
  let added = 0;
  for (const check of more) {
    const key = keyOf(check);
    if (keys.has(key)) continue;
    keys.add(key);
    checks.push(check);
    ++added;
  }
  if (added) checks.sort((a, b) => a.time - b.time || (keyOf(a) < keyOf(b) ? -1 : 1));
  return { checks: checks.slice(-mostChecks), added };
}

/** @param {Check[]} checks @returns {string} a record file's text */
export const recordText = (checks) =>
  JSON.stringify({ tolvane: "record", format: 1, checks }) + "\n";

/**
 * Reads a record's `text` strictly: a record of this format, each check
 * whole and every value of its kind and in its range. Fields the page does
 * not know are left out.
 * @param {string} text
 * @returns {{checks: Check[]} | {problem: string}}
 */
export function readRecord(text) {
  const top = parsed(text);
  if ("problem" in top) return top;
  const { value } = top;
  if (!isObject(value) || value.tolvane !== "record") {
    return { problem: "it is not a Tolvane record of practice" };
  }
  if (value.format !== 1) return { problem: "it is a record of a format this page does not read" };
  if (!Array.isArray(value.checks)) return { problem: "it holds no list of checks" };
  if (value.checks.length > mostChecks) {
    return { problem: `it holds ${value.checks.length} checks, more than a record keeps ` +
                      `(${mostChecks})` };
  }
  /** @type {Check[]} */
  const checks = [];
  for (const [i, entry] of value.checks.entries()) {
    const check = readCheck(entry);
    if (typeof check === "string") return { problem: `its check ${i + 1} ${check}` };
    checks.push(check);
  }
  return { checks };
}

/**
 * The JSON of `text`, or what is wrong with it.
 * @param {string} text
 * @returns {{value: unknown} | {problem: string}}
 */
export function parsed(text) {
  try {
    return { value: JSON.parse(text) };
  } catch {
    return { problem: "it is damaged: it is not whole JSON" };
  }
}

/** @param {unknown} value @returns {value is Record<string, unknown>} */
export const isObject = (value) =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * Whether `value` is a whole number from `least` to `most`.
 * @param {unknown} value @param {number} least @param {number} most
 * @returns {value is number}
 */
export const isWhole = (value, least, most) =>
  typeof value === "number" && Number.isInteger(value) && value >= least && value <= most;

/**
 * The fields an attempt has in a record and in handed-in work, read from
 * `entry`, or what is wrong with them.
 * @param {Record<string, unknown>} entry
 * @returns {Pick<Check, "question" | "attempt" | "time" | "answersShown" | "workingShown" |
 *   "typed"> | string}
 */
export function readAttempt(entry) {
  const { question, attempt, time, answersShown, workingShown, typed } = entry;
  if (!isWhole(question, 1, mostNumber)) return "has no question number";
  if (!isWhole(attempt, 1, mostNumber)) return "has no attempt number";
  if (!isWhole(time, 0, 8.64e15)) return "has no time";
  if (typeof answersShown !== "boolean" || typeof workingShown !== "boolean") {
    return "does not say whether the answers or the working were shown";
  }
  if (!Array.isArray(typed) || typed.length !== 5 ||
      !typed.every((one) => typeof one === "string" && one.length <= mostTyped)) {
    return "does not hold five typed answers";
  }
  return { question, attempt, time, answersShown, workingShown, typed: typed.slice() };
}

/**
 * A check read from `entry`, or what is wrong with it.
 * @param {unknown} entry
 * @returns {Check | string}
 */
function readCheck(entry) {
  if (!isObject(entry)) return "is not a check";
  const attempt = readAttempt(entry);
  if (typeof attempt === "string") return attempt;
  const { code, count, version, marks, slips } = entry;
  if (!isWhole(code, 0, largestCode)) return "has no set code from 0 to " + largestCode;
  if (!isWhole(count, 1, mostNumber)) return "has no count of questions";
  if (typeof version !== "string" || !/^[0-9A-Za-z.+-]{1,32}$/.test(version)) {
    return "has no version";
  }
  if (!Array.isArray(marks) || marks.length !== 5 || !marks.every((mark) => MARKS.includes(mark))) {
    return "does not hold five marks";
  }
  if (!Array.isArray(slips) || slips.length !== 5 ||
      !slips.every((slip) => slip === "" || SLIP_WORDS.has(slip))) {
    return "names a slip the page does not know";
  }
  return { code, count, version, ...attempt, marks: marks.slice(), slips: slips.slice() };
}
