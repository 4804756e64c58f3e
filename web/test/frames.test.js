// The frame clock, with frames given by hand.
import assert from "node:assert/strict";
import { test } from "node:test";

import { createFrames } from "../log/frames.js";

function clock() {
  /** @type {(() => void)[]} */
  const asked = [];
  /** @type {string[]} */
  const ran = [];
  const frames = createFrames(["first", "second", "third"], (run) => asked.push(run));
  /** @param {string} name @param {() => boolean} [again] */
  const define = (name, again = () => false) => frames.define(name, () => {
    ran.push(name);
    return again();
  });
  const frame = () => {
    const run = asked.shift();
    if (run) run();
  };
  return { asked, ran, frames, define, frame };
}

test("one frame asked for, its jobs run in their order whatever order they were wanted", () => {
  const { asked, ran, frames, define, frame } = clock();
  for (const name of ["first", "second", "third"]) define(name);
  frames.want("third");
  frames.want("first");
  frames.want("third");
  assert.equal(asked.length, 1, "a frame asked for once");
  frame();
  assert.deepEqual(ran, ["first", "third"]);
  assert.equal(asked.length, 0, "nothing more wanted, no frame asked for");
});

test("a job with more to do runs in the next frame, and one wanted by an earlier job in this", () => {
  const { ran, frames, define, frame } = clock();
  let left = 2;
  define("first", () => {
    frames.want("third");
    return --left > 0;
  });
  define("third");
  frames.want("first");
  frame();
  assert.deepEqual(ran, ["first", "third"], "the first frame");
  frame();
  assert.deepEqual(ran, ["first", "third", "first", "third"], "the second");
  frame();
  assert.equal(ran.length, 4, "no third");
});
