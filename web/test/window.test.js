// The log's window on its kept bytes: its plans, and a run's text folded
// afresh from its start, on tables of cases.
import assert from "node:assert/strict";
import { test } from "node:test";

import { createAnswerScanner } from "../text/scanner.js";
import { createScrollback } from "../log/scrollback.js";
import { planBelow, planNewest, planOlder, stretches } from "../log/window.js";

const encode = (/** @type {string} */ text) => new TextEncoder().encode(text);
const decode = (/** @type {Uint8Array} */ bytes) => new TextDecoder().decode(bytes);

const greeting = "Tolvane\n(NOTE: solutions aren't to correct significant figures)\n\n" +
    "Number of questions? ";
/** @param {number} k */
const asked = (k) => `\n${k}. A moon of mass 7.35e+22 kg is orbiting around a planet\n` +
    "Find the gravitational force on each object.\n\nAnswers:\n" +
    [1, 2, 3, 4, 5, 6].map((n) => `The answer ${n} of ${k} is 1.5e+0${n} N\n`).join("") + "\n";

/** @param {string} text */
function keptOf(text) {
  const kept = createScrollback();
  kept.setBudget(1 << 24);
  kept.append(encode(text), false);
  return kept;
}

test("the newest lines: as a console's scrollback, or from a question's opening", () => {
  const text = greeting + "3\n" + asked(1) + asked(2) + asked(3);
  const kept = keptOf(text);
  /** @type {[string, number, number[] | null, string][]} */
  const cases = [
    ["all of it, fewer lines than asked for", 1000, null, text],
    ["the last three lines", 3, null, text.slice(text.lastIndexOf("The answer 5 of 3"))],
    ["aligned: within a question's answers, as they are", 3, [0],
     text.slice(text.lastIndexOf("The answer 5 of 3"))],
    ["aligned: from the next question's opening", 14, [0], asked(3)],
  ];
  for (const [label, most, starts, want] of cases) {
    const plan = planNewest(kept, most, starts);
    assert.equal(decode(plan.piece.subarray(plan.at, plan.stop)), want, label);
    assert.equal(plan.olderEnd, -1, label + ": no older text owed");
  }
  // Where a run starts, a scanner starts outside every answer block.
  const plain = planNewest(kept, 14, null);
  const run = plain.from + plain.at;
  const plan14 = planNewest(kept, 14, [0, run]);
  assert.equal(plan14.from + plan14.at, run, "aligned, at a run's start: from there");
  // More lines asked for than the newest piece holds: the rest is owed.
  let long = greeting + "60\n";
  for (let k = 1; k <= 60; ++k) long += asked(k);
  const plan = planNewest(keptOf(long), 100000, null);
  assert.ok(plan.from > 0, "a piece of the newest bytes");
  assert.equal(plan.olderEnd, plan.from + plan.at, "older text owed up to the page's");
  assert.equal(long[plan.olderEnd - 1], "\n", "the page's text starts at a line");
});

test("older text comes above the page's until the lines are all there", () => {
  const text = greeting + "3\n" + asked(1) + asked(2) + asked(3);
  const kept = keptOf(text);
  const start = text.indexOf("\n3. A ") + 1;
  /** @type {[string, number, number, string, number][]} */
  const cases = [
    ["all that is kept", start, 1000, text.slice(0, start), -1],
    ["the last three lines before", start, 3,
     text.slice(text.lastIndexOf("The answer 6 of 2"), start), -1],
    ["none wanted", start, 0, "", -1],
  ];
  for (const [label, olderEnd, most, want, next] of cases) {
    const plan = planOlder(kept, olderEnd, most, null);
    if (!want) {
      assert.equal(plan, null, label);
      continue;
    }
    assert.ok(plan, label);
    assert.equal(decode(plan.piece.subarray(plan.at)), want, label);
    assert.equal(plan.olderEnd, next, label);
  }
});

test("below the page's text, in whole characters but at a run's end", () => {
  // The last write ends within a character.
  const bytes = encode(greeting + "3\n" + "é");
  const kept = createScrollback();
  kept.setBudget(1 << 24);
  kept.append(bytes.subarray(0, bytes.length - 1), false);
  const whole = bytes.length - 2;
  /** @type {[string, number, number, boolean, number][]} */
  const cases = [
    ["everything after, but the cut character", 0, Infinity, false, whole],
    ["at the run's end the cut character goes too", whole - 2, Infinity, true, whole + 1],
    ["up to the room given", 0, 5, false, 5],
  ];
  for (const [label, shown, room, ended, to] of cases) {
    const plan = planBelow(kept, shown, room, ended);
    assert.equal(plan ? plan.to : shown, to, label);
  }
  assert.equal(planBelow(kept, whole, Infinity, false), null, "only a cut character waits");
  assert.equal(planBelow(kept, whole + 1, Infinity, true), null, "nothing waits");
});

test("a run's text folds afresh wherever the last run stopped", () => {
  // A run stopped at every place within a question's answer block, then
  // Run again: the new run's greeting and prompt are never in a block.
  const question = asked(1);
  const opening = greeting + "1\n";
  for (let cut = question.indexOf("Answers:") - 1; cut <= question.length; ++cut) {
    let old = opening + question.slice(0, cut);
    if (!old.endsWith("\n")) old += "\n";
    const text = old + greeting;
    const start = old.length;
    const folded = [];
    for (const part of stretches(0, text.length, [0, start], 0)) {
      const scanner = createAnswerScanner();
      for (const piece of scanner.scan(text.slice(part.from, part.to))) {
        folded.push({ ...piece, at: part.from });
      }
      folded.push({ text: scanner.flush(), answers: 0, opens: false, at: part.from });
    }
    const greetingParts = folded.filter((piece) => piece.at === start);
    assert.equal(greetingParts.map((piece) => piece.text).join(""), greeting,
                 `cut at ${cut}: the greeting whole`);
    assert.ok(greetingParts.every((piece) => piece.answers === 0 && !piece.opens),
              `cut at ${cut}: the greeting outside every answer block`);
  }
});

test("stretches are cut at each run's start after the one begun", () => {
  /** @type {[string, number, number, number[], number, [number, number, boolean][]][]} */
  const cases = [
    ["no run starts within", 10, 20, [0], 0, [[10, 20, false]]],
    ["one within", 10, 20, [0, 15], 0, [[10, 15, false], [15, 20, true]]],
    ["one just where the text begins", 15, 20, [0, 15], 0, [[15, 20, true]]],
    ["one already begun", 15, 20, [0, 15], 15, [[15, 20, false]]],
    ["one at the end: the next text's", 10, 15, [0, 15], 0, [[10, 15, false]]],
  ];
  for (const [label, from, to, starts, openedAt, want] of cases) {
    assert.deepEqual(stretches(from, to, starts, openedAt)
        .map((part) => [part.from, part.to, part.fresh]), want, label);
  }
});
