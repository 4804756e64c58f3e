// A class's handed-in work, marked: each student's totals and whether they
// need help, each part's facility across the class, the slips named and
// who made them, and the two CSV files a teacher saves. No page in it.

import { csvOf } from "./csv.js";

/** @typedef {import("./remark.js").Marked} Marked */
/** @typedef {import("./remark.js").Cell} Cell */

/** The tries at one part, still not correct, after which a student needs help. */
export const helpTries = 3;
/** Who needs help, in the page's words. */
export const HELP_RULE = `A student needs help when a part is still not correct after ` +
  `${helpTries} or more tries, or when fewer than half the parts they answered are correct ` +
  "in the end.";

/**
 * @typedef {object} Totals one student's
 * @property {string} name
 * @property {number} code
 * @property {number} questions how many questions they answered a part of
 * @property {number} parts how many parts they answered
 * @property {number} correct how many were correct in the end
 * @property {number} correctFirst how many at the first try
 * @property {number} shown how many were first answered after the answers
 *   or the working were shown
 * @property {string} help why they need help, or ""
 */

/** @param {Marked} student @returns {Totals} */
export function totalsOf(student) {
  const answered = student.cells.filter((one) => one.attempts > 0);
  const correct = answered.filter((one) => one.mark === "correct").length;
  const stuck = answered.filter((one) => one.mark !== "correct" && one.failed >= helpTries);
  let help = "";
  if (stuck.length) {
    const { question, part } = stuck[0];
    help = `question ${question} part ${part} not correct after ${stuck[0].attempts} tries` +
           (stuck.length > 1 ? `, and ${stuck.length - 1} more` : "");
  } else if (!answered.length) {
    help = "answered no part";
  } else if (2 * correct < answered.length) {
    help = `${correct} of ${answered.length} parts correct`;
  }
  return {
    name: student.name, code: student.code,
    questions: new Set(answered.map((one) => one.question)).size,
    parts: answered.length, correct,
    correctFirst: answered.filter((one) => one.first === "correct").length,
    shown: answered.filter((one) => one.shownFirst).length,
    help,
  };
}

/**
 * Each part's facility across `students`: of the answers given to it, how
 * many were correct in the end and at the first try.
 * @param {Marked[]} students
 */
export function facilityOf(students) {
  const parts = [1, 2, 3, 4, 5].map((part) => ({ part, answered: 0, correct: 0, correctFirst: 0 }));
  for (const student of students) {
    for (const one of student.cells) {
      if (!one.attempts) continue;
      const counts = parts[one.part - 1];
      ++counts.answered;
      if (one.mark === "correct") ++counts.correct;
      if (one.first === "correct") ++counts.correctFirst;
    }
  }
  return parts;
}

/**
 * The slips named at first tries across `students`, most often first, with
 * who made each.
 * @param {Marked[]} students
 * @returns {{slip: string, count: number, who: string[]}[]}
 */
export function classSlips(students) {
  /** @type {Map<string, {count: number, who: Set<string>}>} */
  const slips = new Map();
  for (const student of students) {
    for (const one of student.cells) {
      if (!one.slip) continue;
      const slip = slips.get(one.slip) || { count: 0, who: new Set() };
      slips.set(one.slip, slip);
      ++slip.count;
      slip.who.add(student.name);
    }
  }
  return [...slips].map(([slip, { count, who }]) => ({ slip, count, who: [...who] }))
    .sort((a, b) => b.count - a.count || (a.slip < b.slip ? -1 : 1));
}

/** The report's CSV header. */
export const REPORT_HEADER =
  ["name", "code", "question", "part", "typed", "mark", "first_mark", "slip", "attempts", "shown_first"];
/** The totals' CSV header. */
export const TOTALS_HEADER = ["name", "code", "questions", "parts", "correct", "correct_first_try"];

/** @param {Marked[]} students @returns {string} one row a student, question and part */
export const reportCsv = (students) => csvOf(REPORT_HEADER, students.flatMap((student) =>
  student.cells.map((one) => [student.name, student.code, one.question, one.part, one.typed,
                              one.mark, one.first, one.slip, one.attempts,
                              one.shownFirst ? "yes" : "no"])));

/** @param {Totals[]} totals @returns {string} one row a student */
export const totalsCsv = (totals) => csvOf(TOTALS_HEADER, totals.map((one) =>
  [one.name, one.code, one.questions, one.parts, one.correct, one.correctFirst]));
