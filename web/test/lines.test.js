// The program's text in lines, on tables of cases.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  countLines, endingOf, lineCut, linesStart, notANumber, pastedLines, promptOf, saidAtPrompt,
  wholeCharsEnd,
} from "../text/lines.js";
import { encode, greeting, first, second, closing } from "./text.js";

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

test("saidAtPrompt says how many questions came before the prompt, once", () => {
  const told = (/** @type {string} */ n) => `The program wrote ${n}. Tab to the console to read them. `;
  /** @type {[string, string, string][]} */
  const cases = [
    ["the count's prompt", greeting, "Number of questions?"],
    ["two questions", greeting + "2\n" + first + second + closing, told("2 questions") + closing],
    ["one", greeting + "1\n" + first + closing, told("1 question") + closing],
    ["none, at a count below one", greeting + "-3\n\n" + closing, closing],
    ["a new run's prompt after questions", first + second + closing + "\n" + greeting,
     "Number of questions?"],
    ["a long run's end, its count gone by", second.repeat(3) + closing, told("2 questions") + closing],
  ];
  for (const [label, text, want] of cases) assert.equal(saidAtPrompt(text, 2000), want, label);
});

test("a count line that does not begin with a number is said so", () => {
  /** @type {[string | null, string | null][]} */
  const cases = [
    ["five", 'The program ended: "five" does not begin with a number. Press Run again and type a number, such as 5.'],
    ["", "The program ended: the line was empty, not a number. Press Run again and type a number, such as 5."],
    ["+", 'The program ended: "+" does not begin with a number. Press Run again and type a number, such as 5.'],
    ["x".repeat(50), `The program ended: "${"x".repeat(40)}…" does not begin with a number. Press Run again and type a number, such as 5.`],
    ["5", null], ["  +0003", null], ["-2", null], ["0", null], ["\t7 apples", null], [null, null],
  ];
  for (const [line, want] of cases) assert.equal(notANumber(line), want, String(line));
});

test("a run's ending in the page's words", () => {
  /** @type {[string | null, "stopped" | "late" | "none", string | null, RegExp][]} */
  const cases = [
    ["out of memory", "none", "5", /^The run failed: out of memory\. Save as text keeps/],
    [null, "stopped", "5", /^You stopped the run\./],
    [null, "late", "5", /^The program had already ended when you pressed Stop\.$/],
    [null, "none", "5", /^The program has ended\.$/],
    [null, "none", "", /^The program ended: the line was empty, not a number\./],
    [null, "none", "abc", /^The program ended: "abc" does not begin with a number\./],
  ];
  for (const [failed, stop, line, want] of cases) {
    assert.match(endingOf(failed, stop, line), want, `${failed} ${stop} ${line}`);
  }
});
