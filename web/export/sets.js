// A set, or a class set, exported for a school's system: Moodle XML (a
// category a set, or for a class set a category a question's place, each
// holding every student's variant) and a QTI 2.1 content package as a zip.
// No page in it.

import { questionsOf } from "./bank.js";
import { moodleXml } from "./moodle.js";
import { qtiPackage } from "./qti.js";
import { zip } from "./zip.js";

/** @typedef {import("../chain/chain.js").Solve} Solve */
/** @typedef {import("../text/codes.js").CodedRun} CodedRun */

/**
 * The Moodle XML of the set `run`.
 * @param {CodedRun} run
 * @param {Solve} solve
 */
export function moodleOfSet(run, solve) {
  return moodleXml([{
    path: `Tolvane/Set ${run.code}`,
    questions: questionsOf(run.text, solve).map((question) => ({
      name: `Set ${run.code}, question ${question.number}`, question,
    })),
  }]);
}

/**
 * The Moodle XML of a class set's `runs`: a category for each question's
 * place, named with the class set's first code, holding each student's.
 * @param {CodedRun[]} runs
 * @param {Solve} solve
 */
export function moodleOfClass(runs, solve) {
  const sets = runs.map((run) => ({ code: run.code, questions: questionsOf(run.text, solve) }));
  const places = Math.max(0, ...sets.map((set) => set.questions.length));
  return moodleXml(Array.from({ length: places }, (_, k) => ({
    path: `Tolvane/Class set ${runs[0].code}/Question ${k + 1}`,
    questions: sets.filter((set) => set.questions[k]).map((set) => ({
      name: `Set ${set.code}, question ${set.questions[k].number}`, question: set.questions[k],
    })),
  })));
}

/**
 * The QTI 2.1 content package of `runs`, zipped: an assessmentTest a set.
 * @param {CodedRun[]} runs
 * @param {Solve} solve
 */
export function qtiOf(runs, solve) {
  return zip(qtiPackage(runs.map((run) => ({
    code: run.code, questions: questionsOf(run.text, solve),
  }))));
}
