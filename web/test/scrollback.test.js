// The scrollback's bytes, across its 1 MiB buffers: what is kept comes back
// as it was given, from any position while it is kept, and the buffers are
// used again without touching what is kept or what was lent.
import assert from "node:assert/strict";
import { test } from "node:test";

import { createScrollback } from "../log/scrollback.js";

const mib = 1 << 20;

// Bytes that tell their own position: position p holds p * 7 mod 251.
/** @param {number} from @param {number} to */
function made(from, to) {
  const bytes = new Uint8Array(to - from);
  for (let at = from; at < to; ++at) bytes[at - from] = (at * 7) % 251;
  return bytes;
}

/** @param {number[]} sizes the writes' sizes, in order */
function written(sizes) {
  const kept = createScrollback();
  kept.setBudget(2 * mib);
  let end = 0;
  for (const size of sizes) {
    // A reused buffer of the caller's, as the program's memory is.
    const memory = made(end, end + size);
    assert.deepEqual(kept.append(memory, false), [], "nothing lent");
    memory.fill(0);
    end += size;
  }
  return kept;
}

test("what is kept comes back from any position, within a buffer or across", () => {
  const kept = written([100, mib - 100, 5, 2 * mib + 17, 12345]);
  const end = 3 * mib + 12345 + 22;
  assert.equal(kept.end(), end);
  const oldest = kept.oldest();
  assert.ok(oldest > 0 && oldest % mib === 0, "the oldest buffers went");
  assert.ok(end - oldest >= 2 * mib, "the budget is kept");
  /** @type {[string, number, number][]} */
  const cases = [
    ["the newest", end - 10, end],
    ["the oldest kept", oldest, oldest + 10],
    ["across a buffer's end", oldest + mib - 3, oldest + mib + 3],
    ["across two buffers' ends", oldest + 10, oldest + 2 * mib + 10],
    ["all that is kept", oldest, end],
    ["nothing", end, end],
  ];
  for (const [label, from, to] of cases) {
    assert.deepEqual(kept.range(from, to), made(from, to), label);
  }
  assert.equal(kept.range(oldest - 1, oldest + 1), null, "gone");
  assert.equal(kept.range(end - 1, end + 1), null, "not yet written");
});

test("the byte before a position, while it is kept", () => {
  const kept = written([3 * mib, 2 * mib]);
  const oldest = kept.oldest();
  assert.equal(kept.before(oldest + 1), made(oldest, oldest + 1)[0]);
  assert.equal(kept.before(kept.end()), made(kept.end() - 1, kept.end())[0]);
  assert.equal(kept.before(oldest), -1, "the byte before the oldest is gone");
});

test("a long stream keeps its newest bytes as they came", () => {
  // Far more than the budget, in writes that do not fill a buffer evenly.
  const kept = written(Array.from({ length: 40 }, (_, k) => 300000 + k * 1001));
  const end = kept.end();
  assert.deepEqual(kept.range(end - 2 * mib, end), made(end - 2 * mib, end));
  assert.ok(end - kept.oldest() < 4 * mib, "no more than the budget and a buffer or two");
});

test("a lent copy stays as it was while the scrollback goes on", () => {
  const kept = createScrollback();
  kept.setBudget(mib);
  /** @type {Uint8Array[]} */
  const lent = [];
  let end = 0;
  // Lent writes, one across a buffer's end, then many more than the budget
  // that are not lent, which reuse every buffer they may.
  for (const [size, lend] of [[700000, true], [700000, true], ...Array(12).fill([500000, false])]) {
    const memory = made(end, end + size);
    const copy = kept.append(memory, /** @type {boolean} */ (lend));
    memory.fill(0);
    if (lend) {
      assert.equal(copy.reduce((sum, piece) => sum + piece.length, 0), size);
      lent.push(...copy);
    }
    end += /** @type {number} */ (size);
  }
  assert.equal(lent.length, 3, "the second lent write in two pieces");
  assert.deepEqual(Buffer.concat(lent), Buffer.from(made(0, 1400000)));
  assert.ok(kept.oldest() > 1400000, "what was lent left the scrollback");
});
