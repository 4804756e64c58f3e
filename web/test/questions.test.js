// The program's questions in its text and bytes, on tables of cases.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  lastQuestionNumber, questionStart, splitQuestions, statementOf, wholeQuestionsEnd, worksheet,
} from "../text/questions.js";
import { encode, greeting, first, second, closing, asked } from "./text.js";

test("wholeQuestionsEnd finds the end of the last whole question", () => {
  const whole = greeting + first + second;
  /** @type {[string, string, number][]} */
  const cases = [
    ["two whole and the start of a third", whole + "\n3. A sat", whole.length],
    ["one whole, the second cut in its answers", greeting + first + second.slice(0, 30),
     (greeting + first).length],
    ["one whole and the line end that opens the next", greeting + first + "\n",
     (greeting + first).length],
    ["none whole", greeting + first.slice(0, 40), -1],
    ["nothing", "", -1],
  ];
  for (const [label, text, want] of cases) {
    assert.equal(wholeQuestionsEnd(encode(text)), want, label);
  }
});

test("questionStart finds the line end that opens a question, from a position on", () => {
  const text = greeting + "2\n" + first + second + closing;
  const secondAt = (greeting + "2\n" + first).length;
  /** @type {[string, string, number, number][]} */
  const cases = [
    // The first question follows the typed line, not an empty line.
    ["the second, after the first's empty line", text, 0, secondAt],
    ["from just at it", text, secondAt, secondAt],
    ["from past it: none", text, secondAt + 1, -1],
    ["three line ends at the very start: not a whole opening", "\n\n\n1. A", 0, 2],
    ["none at all", greeting, 0, -1],
    ["cut just after the empty line", first, 0, -1],
  ];
  for (const [label, piece, from, want] of cases) {
    assert.equal(questionStart(encode(piece), from), want, label);
  }
});

test("lastQuestionNumber reads the last question's number", () => {
  /** @type {[string, string, number][]} */
  const cases = [
    ["two questions", greeting + first + second, 2],
    ["none", greeting, 0],
    ["a number that is not a question's", "\n12. B\n3 A\n", 0],
    ["large", "\n114021. A moon", 114021],
  ];
  for (const [label, text, want] of cases) {
    assert.equal(lastQuestionNumber(text), want, label);
  }
});

test("splitQuestions cuts before each question and loses no text", () => {
  const text = greeting + "2\n" + first + second + closing + "\n";
  const parts = splitQuestions(text);
  assert.equal(parts.join(""), text);
  assert.equal(parts.length, 3);
  assert.equal(parts[0], greeting + "2\n");
  assert.ok(parts[1].startsWith("\n1. A moon"));
  assert.ok(parts[2].startsWith("\n2. A planet") && parts[2].endsWith(closing + "\n"));
  assert.deepEqual(splitQuestions(greeting), [greeting]);
});

test("a worksheet holds the statements, its key the answers under their numbers", () => {
  const text = greeting + "2\n" + asked(1, "moon") + asked(2, "planet") + closing + "\n";
  const sheet = worksheet(text);
  assert.equal(sheet.title, "Tolvane\n(NOTE: ...)");
  assert.deepEqual(sheet.questions.map((q) => q.number), [1, 2]);
  assert.equal(sheet.questions[1].statement, "2. A planet of mass 7e+22 kg is orbiting\n" +
      "Find the gravitational force on each object.");
  assert.deepEqual(sheet.key.map((a) => a.number), [1, 2]);
  assert.equal(sheet.key[0].answers,
               [1, 2, 3, 4, 5, 6].map((n) => `answer ${n} of 1`).join("\n"));
  // A run stopped in a question's answers: its statement, no answers.
  const stopped = worksheet(greeting + "5\n" + asked(1, "moon") + asked(2, "moon").slice(0, -40));
  assert.deepEqual(stopped.questions.map((q) => q.number), [1, 2]);
  assert.deepEqual(stopped.key.map((a) => a.number), [1]);
  // A log whose start left the scrollback has no title.
  assert.equal(worksheet(asked(7, "moon")).title, "");
});

test("statementOf reads a question's bodies and values, exact, from its statement", () => {
  const statement = (/** @type {number} */ k, /** @type {string} */ mass) =>
    `\n${k}. A satellite of mass ${mass} kg is orbiting around a planet of mass 4.73e+26 kg\n` +
    "at a radius of 6.9e+06 m.\nFind the gravitational force on each object.\n";
  /** @type {[string, string, number, object | null][]} */
  const cases = [
    ["the question asked", statement(2, "865"), 2,
     { number: 2, small: "satellite", big: "planet", m: 865, M: 4.73e26, r: 6.9e6 }],
    ["after the one before", statement(1, "500") + "\nAnswers:\n\n" + statement(2, "2000"), 2,
     { number: 2, small: "satellite", big: "planet", m: 2000, M: 4.73e26, r: 6.9e6 }],
    ["another question's alone", statement(1, "500"), 2, null],
    ["cut before its radius", statement(2, "865").slice(0, 80), 2, null],
    ["a shortened question", first, 1, null],
  ];
  for (const [label, text, number, want] of cases) {
    assert.deepEqual(statementOf(text, number), want, label);
  }
});
