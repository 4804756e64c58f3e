// What a record of practice comes to: for each of the five answers, how
// many were correct at the first try and in the end; the slips named most
// often; the days practised; and the sets not yet all correct. A part's
// first try is the first Check in which it was answered, its end the last.
// No page in it.

/** @typedef {import("./record.js").Check} Check */
/** @typedef {import("./record.js").Mark} Mark */

/**
 * @typedef {object} PartCount one answer's counts over every question
 * @property {number} first how many were correct at the first try
 * @property {number} end how many were correct in the end
 * @property {number} of how many questions it was answered in
 */

/**
 * @typedef {object} Day one day's practice
 * @property {string} day its date, YYYY-MM-DD in the browser's time zone
 * @property {number} checked how many answers were checked
 * @property {number} correct how many of them were correct
 */

/**
 * @typedef {object} Practice
 * @property {number} checks how many Checks the record holds
 * @property {PartCount[]} parts F, am, aM, v and T
 * @property {{slip: string, count: number}[]} slips most often first
 * @property {Day[]} days oldest first
 * @property {{code: number, count: number, correct: number}[]} open the sets
 *   not yet all correct, the newest first: their codes, the questions their
 *   runs asked for, and how many of those have all five correct in the end
 */

/** @param {number} time @returns {string} its date in the browser's time zone */
const localDay = (time) => {
  const date = new Date(time);
  const two = (/** @type {number} */ n) => String(n).padStart(2, "0");
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
};

/**
 * The checks of `checks` grouped by set and question, each group in the
 * order it was checked (by attempt, then time).
 * @param {Check[]} checks
 * @returns {Map<string, Check[]>} keyed "code/question"
 */
export function byQuestion(checks) {
  /** @type {Map<string, Check[]>} */
  const groups = new Map();
  for (const check of checks) {
    const key = check.code + "/" + check.question;
    const group = groups.get(key);
    if (group) {
      group.push(check);
    } else {
      groups.set(key, [check]);
    }
  }
  for (const group of groups.values()) {
    group.sort((a, b) => a.attempt - b.attempt || a.time - b.time);
  }
  return groups;
}

/**
 * Part `part`'s marks over a question's `group` of checks, in order, left
 * out where it was not answered.
 * @param {{marks: Mark[]}[]} group
 * @param {number} part
 */
export const answeredMarks = (group, part) =>
  group.map((check) => check.marks[part]).filter((mark) => mark !== "not answered");

/**
 * What `checks` come to; `dayOf(time)` names a check's day.
 * @param {Check[]} checks
 * @param {(time: number) => string} [dayOf]
 * @returns {Practice}
 */
export function practiceOf(checks, dayOf = localDay) {
  const parts = [0, 1, 2, 3, 4].map(() => ({ first: 0, end: 0, of: 0 }));
  /** @type {Map<number, {count: number, correct: number, time: number}>} */
  const sets = new Map();
  for (const group of byQuestion(checks).values()) {
    const { code, count, question } = group[group.length - 1];
    const set = sets.get(code) || { count: 0, correct: 0, time: 0 };
    sets.set(code, set);
    set.count = Math.max(set.count, count, question);
    set.time = Math.max(set.time, ...group.map((check) => check.time));
    let all = true;
    parts.forEach((counts, part) => {
      const marks = answeredMarks(group, part);
      if (marks[marks.length - 1] !== "correct") all = false;
      if (!marks.length) return;
      ++counts.of;
      if (marks[0] === "correct") ++counts.first;
      if (marks[marks.length - 1] === "correct") ++counts.end;
    });
    if (all) set.correct += 1;
  }
  /** @type {Map<string, number>} */
  const slips = new Map();
  /** @type {Map<string, Day>} */
  const days = new Map();
  for (const check of checks) {
    for (const slip of check.slips) if (slip) slips.set(slip, (slips.get(slip) || 0) + 1);
    const day = dayOf(check.time);
    const counts = days.get(day) || { day, checked: 0, correct: 0 };
    days.set(day, counts);
    for (const mark of check.marks) {
      if (mark === "not answered") continue;
      ++counts.checked;
      if (mark === "correct") ++counts.correct;
    }
  }
  return {
    checks: checks.length,
    parts,
    slips: [...slips].map(([slip, count]) => ({ slip, count }))
      .sort((a, b) => b.count - a.count || (a.slip < b.slip ? -1 : 1)),
    days: [...days.values()].sort((a, b) => (a.day < b.day ? -1 : 1)),
    open: [...sets].filter(([, set]) => set.correct < set.count)
      .sort(([, a], [, b]) => b.time - a.time)
      .map(([code, set]) => ({ code, count: set.count, correct: set.correct })),
  };
}
