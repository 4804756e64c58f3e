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
    const typed = [general(answers[0] * 1.5, 3)];
    const F = Number(typed[0]);
    typed.push(general(F / q.m, 3), general(F / q.M, 3));
    typed.push(general(Math.sqrt(Number(typed[1]) * q.r), 3));
    typed.push(general(pi2 * q.r / Number(typed[3]), 3));
    const marked = markAnswers(typed, q, answers, slips);
    const label = `question ${q.number}: ${typed.join(", ")}`;
    assert.equal(marked.correct, 0, label);
    assert.equal(marked.follows, 4, label);
    const from = ["", "your force", "your force", `your acceleration of the ${q.small}`,
                  "your speed"];
    marked.fields.slice(1).forEach((said, i) => assert.equal(
      said.words.replace(/ Read as .*/, ""),
      `Not correct yet, but it follows from ${from[i + 1]}: mend that first.`, label));
    // Worked from a right force, a wrong acceleration says nothing of it.
    const right = [q.printed[0], general(answers[1] * 1.5, 3), ...q.printed.slice(2)];
    const once = markAnswers(right, q, answers, slips);
    assert.equal(once.follows, 0, label);
    assert.equal(once.correct, 4, label);
  }
});
