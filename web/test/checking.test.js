// Named slips, answers carried forward and the working, over 10,000 random
// questions of every kind as the console program sets them.
import assert from "node:assert/strict";
import { test } from "node:test";

import { markAnswers } from "../checking/marking.js";
import { allSlips, slipsOf } from "../checking/slips.js";
import { workingOf } from "../working/working.js";
import { general } from "../text/notation.js";
import { modelQuestions, solved } from "./model.js";

const questions = modelQuestions(1765778400, 10000);

test("the model's questions are of every kind", () => {
  assert.equal(questions.length, 10000);
  for (const small of ["moon", "satellite", "planet"]) {
    assert.ok(questions.filter((q) => q.small === small).length > 3000, small);
  }
});

test("the working ends on the program's printed answers, each step from the one before", () => {
  for (const q of questions) {
    const steps = workingOf(q.m, q.M, q.r, solved(q));
    assert.deepEqual(steps.map((step) => step.printed), q.printed, `question ${q.number}`);
    steps.forEach((step, i) => {
      assert.equal(general(Number(step.result), 3), q.printed[i], `question ${q.number} step ${i}`);
      assert.ok(step.result.replace(/e.*/, "").replace(/[-.]/g, "").length >= 6 ||
                Number(step.result) === Number(general(Number(step.result), 6)),
                `question ${q.number} step ${i}: ${step.result}`);
    });
    assert.ok(steps[1].substituted.startsWith(steps[0].result + " / "), `question ${q.number}`);
    assert.ok(steps[2].substituted.startsWith(steps[0].result + " / "), `question ${q.number}`);
    assert.ok(steps[3].substituted.startsWith(`√(${steps[1].result} × `), `question ${q.number}`);
    assert.ok(steps[4].substituted.endsWith(` / ${steps[3].result}`), `question ${q.number}`);
  }
  // The worked example, as a student reads it.
  const steps = workingOf(800, 6e24, 4.2e6, solved({ m: 800, M: 6e24, r: 4.2e6 }));
  assert.equal(steps[0].substituted, "6.67e-11 × 800 × 6e+24 / (4.2e+06)²");
  assert.equal(steps[0].result, "18149.7");
  assert.match(steps[2].spoken, /capital M/);
  assert.doesNotMatch(steps[1].spoken, /capital/);
});

// What each slip's feedback must say, in the order allSlips gives them.
const slipWords = [
  ["square", "radius", "G"],
  ["own mass", "divide", "surface"],
  ["own mass", "divide"],
  ["square root"],
  ["2π", "minutes", "hours", "days", "years"],
];

test("each slip typed to three figures is named, unless it cannot be told apart", () => {
  let named = 0;
  let clashing = 0;
  for (const q of questions) {
    const answers = solved(q);
    const all = allSlips(q.m, q.M, q.r, answers);
    const kept = slipsOf(q.m, q.M, q.r, answers);
    all.forEach((slips, field) => slips.forEach((slip, k) => {
      for (const value of slip.values) {
        const typed = q.printed.slice();
        typed[field] = general(value, 3);
        // Earlier answers right: nothing is carried forward.
        const said = markAnswers(typed, q, answers, kept).fields[field];
        const label = `question ${q.number}, answer ${field}, slip ${k}: ${typed[field]}`;
        if (kept[field].some((one) => one.words === slip.words)) {
          ++named;
          assert.ok(said.words.startsWith("Not correct yet: "), label + ": " + said.words);
          assert.ok(said.words.includes(slipWords[field][k]), label + ": " + said.words);
        } else {
          ++clashing;
          assert.ok(!said.words.includes(slip.words), label + ": " + said.words);
        }
      }
    }));
    // The program's own answers are correct, whatever the slips.
    assert.equal(markAnswers(q.printed, q, answers, kept).correct, 5, `question ${q.number}`);
  }
  assert.ok(named > 100000, `${named} named`);
  assert.ok(clashing > 0, "no slip clashed");
});

test("a later answer worked from a wrong earlier one follows from it", () => {
  for (const q of questions.slice(0, 2000)) {
    const answers = solved(q);
    const slips = slipsOf(q.m, q.M, q.r, answers);
    const pi2 = 3.1415927410125732 * 2;
    // A force 1.5 times too large, and each answer after it worked from
    // the student's own, as read.
    // Each with three figures, as a student gives them.
    const three = (/** @type {number} */ x) => x.toPrecision(3);
    const typed = [three(answers[0] * 1.5)];
    const F = Number(typed[0]);
    typed.push(three(F / q.m), three(F / q.M));
    typed.push(three(Math.sqrt(Number(typed[1]) * q.r)));
    typed.push(three(pi2 * q.r / Number(typed[3])));
    const marked = markAnswers(typed, q, answers, slips);
    const label = `question ${q.number}: ${typed.join(", ")}`;
    assert.equal(marked.correct, 0, label);
    assert.equal(marked.follows, 4, label);
    const from = ["", "your force", "your force", `your acceleration of the ${q.small}`,
                  "your speed"];
    marked.fields.slice(1).forEach((said, i) => {
      assert.equal(said.verdict, "follows", label);
      assert.equal(said.words.replace(/ Read as .*/, ""),
                   `Follows from ${from[i + 1]}: this step is right, so mend ${from[i + 1]} first.`,
                   label);
    });
    // Worked from a right force, a wrong acceleration says nothing of it.
    const right = [q.printed[0], general(answers[1] * 1.5, 3), ...q.printed.slice(2)];
    const once = markAnswers(right, q, answers, slips);
    assert.equal(once.follows, 0, label);
    assert.equal(once.correct, 4, label);
  }
});

test("an answer worked from an earlier one is never marked worse than it would be alone", () => {
  // The worked example's satellite: a force 1 % high is Close; an
  // acceleration worked from it is 0.6 % from the answer, Close too on its
  // own, and stays Close; one 1.5 times too large follows from a force 1.5
  // times too large, and is a right step, not a wrong answer.
  const q = { number: 1, small: "satellite", big: "planet", m: 800, M: 6e24, r: 4.2e6 };
  const answers = solved(q);
  const slips = slipsOf(q.m, q.M, q.r, answers);
  /** @type {[string, string[], string[]][]} */
  const cases = [
    ["a Close force, an acceleration worked from it", ["1.83e4", "22.9", "3.05e-21"],
     ["close", "close", "close"]],
    ["a force 1.5 times too large, worked on", ["2.72e4", "34.0", "4.53e-21"],
     ["wrong", "follows", "follows"]],
    ["a right force, a Close acceleration", ["1.81e4", "22.9"], ["correct", "close"]],
    ["a wrong force, an acceleration wrong on its own too", ["2.72e4", "40"], ["wrong", "wrong"]],
  ];
  for (const [label, typed, want] of cases) {
    const marked = markAnswers(typed, q, answers, slips);
    assert.deepEqual(marked.fields.slice(0, want.length).map((said) => said.verdict), want, label);
    // Each typed value on its own, with no earlier answer: never better.
    const rank = ["empty", "unread", "wrong", "follows", "close", "correct"];
    marked.fields.slice(0, want.length).forEach((said, i) => {
      const alone = markAnswers(["", "", "", "", ""].map((_, k) => k === i ? typed[i] : ""), q,
                                answers, slips).fields[i];
      assert.ok(rank.indexOf(said.verdict) >= rank.indexOf(alone.verdict), `${label}, ${i}`);
    });
  }
});
test("a period in another unit, typed with no unit, may be put right with the unit", () => {
  const q = { number: 1, small: "satellite", big: "planet", m: 800, M: 6e24, r: 4.2e6 };
  const answers = solved(q);
  const slips = slipsOf(q.m, q.M, q.r, answers);
  const hours = (answers[4] / 3600).toPrecision(3);
  const typed = ["", "", "", "", hours];
  assert.equal(markAnswers(typed, q, answers, slips).fields[4].words,
               "Not correct yet: this is the period in hours, with no unit: give it in seconds " +
               `(hours × 3600), or write h after it. Read as ${hours} s.`);
  typed[4] = `${hours} h`;
  assert.equal(markAnswers(typed, q, answers, slips).fields[4].verdict, "correct");
});
