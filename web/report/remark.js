// A student's handed-in work marked again by the page: each attempt's
// typed answers against the program's own for the question their set's
// code gives back, with the page's own marking. Whatever the file says of
// its marks is never read. No page in it.

import { answersOf } from "../chain/chain.js";
import { markAnswers } from "../checking/marking.js";
import { slipsOf } from "../checking/slips.js";
import { checkOf } from "../record/record.js";
import { answeredMarks, byQuestion } from "../record/practice.js";

/** @typedef {import("../record/record.js").Check} Check */
/** @typedef {import("../record/record.js").Mark} Mark */
/** @typedef {import("../record/work.js").Work} Work */
/** @typedef {import("../text/questions.js").OrbitQuestion} OrbitQuestion */

/**
 * @typedef {object} Cell one part of one question, as a student left it
 * @property {number} question
 * @property {number} part 1 to 5, in the program's order (F, am, aM, v, T)
 * @property {string} typed at the last attempt that answered it
 * @property {Mark} mark the last attempt's
 * @property {Mark} first the first attempt's
 * @property {string} slip the slip named at the first attempt, or ""
 * @property {number} attempts how many attempts answered it
 * @property {boolean} shownFirst whether the answers or the working had been
 *   shown before its first attempt
 * @property {number} failed how many of its attempts were not correct or unreadable
 */

/**
 * @typedef {object} Marked a student's work, marked
 * @property {string} name
 * @property {number} code
 * @property {number} count
 * @property {Cell[]} cells each question's five parts, question by question
 */

/**
 * `work` marked against `questions`, its set's questions by number, with
 * `solve`'s answers: every question of its count, five cells each.
 * @param {Work} work
 * @param {Map<number, OrbitQuestion>} questions
 * @param {import("../chain/chain.js").Solve} solve
 * @returns {Marked}
 */
export function remark(work, questions, solve) {
  /** @type {Check[]} */
  const checks = [];
  for (const attempt of work.attempts) {
    const question = questions.get(attempt.question);
    if (!question) continue;
    const answers = answersOf(solve, question);
    const marks = markAnswers(attempt.typed, question, answers,
                              slipsOf(question.m, question.M, question.r, answers));
    checks.push(checkOf({ ...attempt, code: work.code, count: work.count, version: work.version },
                        attempt.typed, marks));
  }
  const groups = byQuestion(checks);
  /** @type {Cell[]} */
  const cells = [];
  for (let question = 1; question <= work.count; ++question) {
    const group = groups.get(work.code + "/" + question) || [];
    for (let part = 0; part < 5; ++part) {
      const answered = group.filter((check) => check.marks[part] !== "not answered");
      const marks = answeredMarks(answered, part);
      const first = answered[0];
      const last = answered[answered.length - 1];
      cells.push({
        question, part: part + 1,
        typed: last ? last.typed[part] : "",
        mark: last ? last.marks[part] : "not answered",
        first: first ? first.marks[part] : "not answered",
        slip: first ? first.slips[part] : "",
        attempts: answered.length,
        shownFirst: first ? first.answersShown || first.workingShown : false,
        failed: marks.filter((mark) => mark === "not correct" || mark === "unreadable").length,
      });
    }
  }
  return { name: work.name, code: work.code, count: work.count, cells };
}
