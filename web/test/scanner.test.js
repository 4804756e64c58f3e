// The answer scanner, on tables of cases.
import assert from "node:assert/strict";
import { test } from "node:test";

import { createAnswerScanner } from "../text/scanner.js";
import { greeting, closing, asked } from "./text.js";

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
