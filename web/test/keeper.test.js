// Save as text's keeper, with a small budget: what it keeps past the budget
// ends with a whole question, and it says how many it keeps.
import assert from "node:assert/strict";
import { test } from "node:test";

import { createKeeper, keptNotice } from "../run/keeper.js";

const encode = (/** @type {string} */ text) => new TextEncoder().encode(text);
const decode = (/** @type {Uint8Array[]} */ pieces) =>
  new TextDecoder().decode(Buffer.concat(pieces));

/** @param {number} k */
const question = (k) => `\n${k}. A moon of mass 7e+22 kg\nAnswers:\nThe period is 2 s\n\n`;
const greeting = "Tolvane\n\nNumber of questions? ";

test("within the budget, every write is kept as it was written", () => {
  const keeper = createKeeper(1000);
  const writes = [greeting, question(1), question(2)];
  for (const write of writes) assert.equal(keeper.keep(encode(write)), -1);
  assert.equal(decode(keeper.pieces()), writes.join(""));
});

test("past the budget, what is kept ends with the last whole question", () => {
  const all = greeting + question(1) + question(2) + question(3) + question(4);
  /** @type {[string, number, string[], number][]} label, the budget, the
      run's text as it is written, and the whole questions kept */
  const cases = [

    ["one write past it", greeting.length + question(1).length * 2 + 10, [all], 2],
    ["writes of a question each", greeting.length + question(1).length * 3 - 1,
     [greeting, question(1), question(2), question(3), question(4)], 2],
    ["a write that ends just after a question", greeting.length + question(1).length + 3,
     [greeting + question(1), question(2)], 1],
    ["no whole question", greeting.length + 5, [greeting, question(1)], 0],
  ];
  for (const [label, budget, writes, count] of cases) {
    const keeper = createKeeper(budget);
    const said = writes.map((w) => keeper.keep(encode(w)))
        .filter((n) => n >= 0);
    const kept = decode(keeper.pieces());
    assert.deepEqual(said, [count], `${label}: said once, how many`);
    assert.ok(kept.length <= budget, `${label}: within the budget`);
    assert.ok(all.startsWith(kept), `${label}: a start of the run`);
    if (count > 0) {
      assert.ok(kept.endsWith(question(count)), `${label}: ends whole`);
    }
  }
});

test("a new run is kept afresh", () => {
  const keeper = createKeeper(40);
  keeper.keep(encode(greeting + question(1)));
  keeper.reset();
  assert.equal(keeper.keep(encode("abc")), -1);
  assert.equal(decode(keeper.pieces()), "abc");
});

test("the notice of a run past the budget says the run goes on only while it does", () => {
  assert.match(keptNotice(114000, true),
               /^This run is longer than .* the first 114,000 questions\. The run goes on here\. /);
  const ended = keptNotice(114000, false);
  assert.match(ended, /^This run was longer than .* the first 114,000 questions\. For any /);
  assert.doesNotMatch(ended, /goes on/);
});
