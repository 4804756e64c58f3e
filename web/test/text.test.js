// The pure pieces of the page's script, on tables of cases.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  countLines, createAnswerScanner, lastQuestionNumber, lineCut, linesStart, pastedLines,
  promptOf, questionStart, splitQuestions, wholeCharsEnd, wholeQuestionsEnd, worksheet,
} from "../text.js";

const encode = (/** @type {string} */ text) => new TextEncoder().encode(text);

// The program's text around two questions, shortened.
const greeting = "Tolvane\n(NOTE: ...)\n\nNumber of questions? ";
const first = "\n1. A moon of mass 7e+22 kg is orbiting\nAnswers:\n" +
    "The period of motion of the moon is 2.4e+06 s\n\n";
const second = "\n2. A planet of mass 6e+24 kg is orbiting\nAnswers:\n" +
    "The period of motion of the planet is 3.2e+07 s\n\n";
const closing = "Program finished, press enter to exit.";

test("lineCut cuts at a line end within the room, else at the next", () => {
  /** @type {[string, string, number, number][]} */
  const cases = [
    ["fits whole", "ab\ncd\n", 10, 6],
    ["exactly fits", "ab\ncd\n", 6, 6],
    ["last line end within the room", "ab\ncd\nef\n", 7, 6],
    ["line end just at the room", "ab\ncd\n", 3, 3],
    ["no line end within: the first past it", "abcdef\ngh\n", 3, 7],
    ["no room at all", "ab\ncd\n", 0, 3],
    ["no line end anywhere", "abcdef", 3, 6],
  ];
  for (const [label, text, room, want] of cases) {
    assert.equal(lineCut(text, room), want, label);
  }
});

test("countLines counts line ends", () => {
  /** @type {[string, string, number][]} */
  const cases = [["none", "", 0], ["one", "a\n", 1], ["blank lines", "\n\n\n", 3],
                 ["no end at the end", "a\nb", 1]];
  for (const [label, text, want] of cases) {
    assert.equal(countLines(text), want, label);
  }
});

test("pastedLines splits at every kind of line end", () => {
  /** @type {[string, string, string[]][]} */
  const cases = [
    ["count and Enter", "2\n\n", ["2", "", ""]],
    ["Windows line ends", "3\r\n\r\n", ["3", "", ""]],
    ["old Mac line ends", "3\r\r", ["3", "", ""]],
    ["a rest with no line end", "1\nfoo", ["1", "foo"]],
    ["one line", "12", ["12"]],
  ];
  for (const [label, text, want] of cases) {
    assert.deepEqual(pastedLines(text), want, label);
  }
});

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

test("linesStart finds where the last lines start, or says it cannot know", () => {
  /** @type {[string, string, number, number][]} */
  const cases = [
    ["two of three lines", "a\nbb\nc\n", 2, 2],
    ["the last, unfinished line alone", "a\nbb\nc", 0, 5],
    ["one and the unfinished line", "a\nbb\nc", 1, 2],
    ["all of them: the start is not known", "a\nbb\nc\n", 3, -1],
    ["more than there are", "a\n", 5, -1],
    ["empty lines count", "x\n\n\n", 2, 2],
    ["nothing", "", 0, -1],
  ];
  for (const [label, text, lines, want] of cases) {
    assert.equal(linesStart(encode(text), lines), want, label);
  }
});

test("wholeCharsEnd leaves out a character a write cut", () => {
  const bytes = encode("a²×€😀");  // 1, 2, 2, 3 and 4 bytes
  /** @type {[string, number, number][]} */
  const cases = [
    ["whole", bytes.length, bytes.length],
    ["cut in the 4-byte character", bytes.length - 1, bytes.length - 4],
    ["cut after its first byte", bytes.length - 3, bytes.length - 4],
    ["cut in the 3-byte character", bytes.length - 5, bytes.length - 7],
    ["cut just after a whole one", bytes.length - 4, bytes.length - 4],
    ["cut in the first 2-byte character", 2, 1],
    ["plain text", 1, 1],
    ["nothing", 0, 0],
  ];
  for (const [label, length, want] of cases) {
    assert.equal(wholeCharsEnd(bytes.subarray(0, length)), want, label);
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

test("promptOf says the prompt the program waits at, and no more", () => {
  /** @type {[string, string, string][]} */
  const cases = [
    ["the count's prompt", greeting, "Number of questions?"],
    ["the closing prompt after questions", first + second + closing, closing],
    ["a prompt after a line end", "Number?\n\n", "Number?"],
    ["nothing", "", ""],
    ["a long line, its end", "x".repeat(5000) + "end", "x".repeat(1997) + "end"],
  ];
  for (const [label, text, want] of cases) {
    assert.equal(promptOf(text, 2000), want, label);
  }
});

/** @param {number} k @param {string} body */
const asked = (k, body) => `\n${k}. A ${body} of mass 7e+22 kg is orbiting\n` +
    "Find the gravitational force on each object.\n\nAnswers:\n" +
    [1, 2, 3, 4, 5, 6].map((n) => `answer ${n} of ${k}\n`).join("") + "\n";

test("the answer scanner finds each answer block however the text is cut", () => {
  const text = greeting + "12\n" + asked(11, "moon") + asked(12, "planet") + closing;
  // What the scanner makes of the text in two pieces cut at `at`: the text
  // outside answer blocks, and each block with its question.
  for (let at = 0; at <= text.length; ++at) {
    const scanner = createAnswerScanner();
    const pieces = [...scanner.scan(text.slice(0, at)), ...scanner.scan(text.slice(at)),
                    { text: scanner.flush(), answers: 0, opens: false }];
    const label = `cut at ${at}`;
    assert.equal(pieces.map((p) => p.text).join(""), text, label);
    /** @type {string[]} */
    const blocks = [];
    for (const piece of pieces) {
      if (piece.opens) blocks.push(`${piece.answers}:`);
      else if (piece.answers) blocks[blocks.length - 1] += piece.text;
    }
    assert.deepEqual(blocks, [11, 12].map((k) => `${k}:Answers:\n` +
        [1, 2, 3, 4, 5, 6].map((n) => `answer ${n} of ${k}\n`).join("")), label);
  }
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
