// Reading and judging a student's typed answers, on tables of cases.
import assert from "node:assert/strict";
import { test } from "node:test";

import { feedback, judge, readAnswer } from "../practice/marking.js";

test("readAnswer reads a number as a student writes it", () => {
  /** @type {[string, import("../practice/marking.js").Quantity, number][]} */
  const cases = [
    ["18100", "force", 18100],
    ["18 100", "force", 18100],
    ["1.81e4", "force", 18100],
    ["1.81E+04", "force", 18100],
    ["1.81e+04", "force", 18100],
    ["1.81 x 10^4", "force", 18100],
    ["1.81X10^-4", "force", 1.81e-4],
    ["1.81*10^4", "force", 18100],
    ["1.81·10^4", "force", 18100],
    ["1.81×10⁴", "force", 18100],
    ["3.02×10⁻²¹", "acceleration", 3.02e-21],
    ["\u22123.02e-21", "acceleration", -3.02e-21],
    ["22,7", "acceleration", 22.7],
    ["9,76e3", "speed", 9760],
    ["  22.7  ", "acceleration", 22.7],
    [".5", "time", 0.5],
    ["18100 N", "force", 18100],
    ["18.1 kN", "force", 18100],
    ["1.81e4N", "force", 18100],
    ["22.7 m/s/s", "acceleration", 22.7],
    ["22.7 m/s²", "acceleration", 22.7],
    ["22.7 m/s^2", "acceleration", 22.7],
    ["22.7 m s^-2", "acceleration", 22.7],
    ["22.7 N/kg", "acceleration", 22.7],
    ["9760 m/s", "speed", 9760],
    ["9.76 km/s", "speed", 9760],
    ["2700 s", "time", 2700],
    ["45 min", "time", 2700],
    ["0.75 h", "time", 2700],
    ["2 d", "time", 172800],
    ["1 yr", "time", 31557600],
  ];
  for (const [typed, quantity, want] of cases) {
    const got = readAnswer(typed, quantity);
    assert.equal(got.problem, undefined, typed);
    assert.ok(Math.abs(/** @type {number} */ (got.value) - want) <= 1e-12 * Math.abs(want),
              `${typed}: ${got.value}`);
  }
});

test("readAnswer says how to write what it cannot read", () => {
  /** @type {[string, import("../practice/marking.js").Quantity, RegExp][]} */
  const cases = [
    ["three point two", "force", /^Cannot read words: write one number in digits/],
    ["2+3", "force", /^Cannot read a calculation/],
    ["6.67e-11*5.97e24", "force", /^Cannot read a calculation/],
    ["1.81e", "force", /power of ten has no exponent/],
    ["1.81x10", "force", /power of ten has no exponent/],
    ["1.81 x 10", "force", /power of ten has no exponent/],
    ["1,810", "force", /^Is this 1810 or 1\.810\? Write it with no comma \(1810\) or with a point \(1\.810\)\.$/],
    ["1.81e4 kg", "force", /^kg is not a unit of a force: write it in N or kN\.$/],
    ["22.7 m/s", "acceleration", /^m\/s is not a unit of an acceleration/],
    ["2700 m", "time", /^m is not a unit of a time/],
    ["18100 furlongs", "force", /^Cannot read this: write one number in digits/],
    ["1 81", "force", /^Cannot read this/],
    ["e4", "force", /^Cannot read words/],
    ["1e400", "force", /too large/],
  ];
  for (const [typed, quantity, want] of cases) {
    const got = readAnswer(typed, quantity);
    assert.equal(got.value, undefined, typed);
    assert.match(String(got.problem), want, typed);
  }
  assert.deepEqual(readAnswer("   ", "force"), { empty: true });
});

// The worked example: a satellite of 800 kg around a planet of 6e+24 kg at
// 4.2e+06 m, as the program's own solve gives it.
const G = 6.67e-11;
const F = G * 800 * 6e24 / (4.2e6 * 4.2e6);
const am = F / 800;
const aM = F / 6e24;
const v = Math.sqrt(am * 4.2e6);
const T = 6.2831854820251465 * 4.2e6 / v;

test("judge: every correctly rounded answer, and one worked with G = 6.674e-11, is correct", () => {
  const G2 = 6.674e-11;
  const F2 = G2 * 800 * 6e24 / (4.2e6 * 4.2e6);
  const v2 = Math.sqrt(F2 / 800 * 4.2e6);
  /** @type {[string, number, number][]} */
  const cases = [
    ["F as printed", 1.81e4, F], ["am as printed", 22.7, am], ["aM as printed", 3.02e-21, aM],
    ["v as printed", 9.76e3, v], ["T as printed", 2.7e3, T], ["T to 3 figures", 2700, T],
    ["F to 5 figures", Number(F.toPrecision(5)), F], ["F exact", F, F],
    ["F with G = 6.674e-11", Number(F2.toPrecision(3)), F],
    ["v with G = 6.674e-11", Number(v2.toPrecision(3)), v],
    ["T with G = 6.674e-11", Number((6.2831854820251465 * 4.2e6 / v2).toPrecision(3)), T],
    ["just under a power of ten", 1000, 999.6], ["just over", 1000, 1000.4],
  ];
  for (const [label, s, t] of cases) assert.deepEqual(judge(s, t), { word: "Correct", hint: "" }, label);
  // Every three-figure value of a random spread of answers, rounded.
  for (let i = 1; i < 2000; ++i) {
    const t = (1 + i * 0.0045) * 10 ** ((i % 41) - 20);
    assert.equal(judge(Number(t.toPrecision(3)), t).word, "Correct", String(t));
  }
});

test("judge: close, a power of ten off, a sign, or not correct yet", () => {
  /** @type {[string, number, number, string, RegExp][]} */
  const cases = [
    ["rounded too early", 1.83e4, F, "Close", /keep four or more figures until the end, and use the G given/],
    ["1.5 % low", F * 0.985, F, "Close", /figures/],
    ["in km for m", 9.76, v, "Not correct yet", /^it is 10\^3 times too small/],
    ["in g for kg", 2.27e-2, am, "Not correct yet", /^it is 10\^3 times too small/],
    ["a power of ten high", 1.81e5, F, "Not correct yet", /^it is 10\^1 times too large/],
    ["a minus sign", -22.7, am, "Not correct yet", /^the answer is a size/],
    ["3 % out", F * 1.03, F, "Not correct yet", /^$/],
    ["wrong", 42, am, "Not correct yet", /^$/],
    ["zero", 0, am, "Not correct yet", /^$/],
  ];
  for (const [label, s, t, word, hint] of cases) {
    const got = judge(s, t);
    assert.equal(got.word, word, label);
    assert.match(got.hint, hint, label);
  }
});

test("feedback begins with its verdict and says how it read the number", () => {
  /** @type {[string, number, import("../practice/marking.js").Quantity, string, string, boolean, boolean][]} */
  const cases = [
    ["18.1 kN", F, "force", "N", "Correct. Read as 18100 N.", true, false],
    ["", F, "force", "N", "Not answered.", false, false],
    ["1.83e4", F, "force", "N", "Close: keep four or more figures until the end, and use the G given. Read as 18300 N.", false, false],
    ["9.76", v, "speed", "m/s", "Not correct yet: it is 10^3 times too small: check each unit and power of ten (km for m, g for kg). Read as 9.76 m/s.", false, false],
    ["-22.7", am, "acceleration", "m/s/s", "Not correct yet: the answer is a size, with no minus sign. Read as -22.7 m/s/s.", false, false],
    ["99", T, "time", "s", "Not correct yet. Read as 99 s.", false, false],
    ["45 min", T, "time", "s", "Correct. Read as 2700 s.", true, false],
    ["1.81x10", F, "force", "N", "Cannot read this: the power of ten has no exponent. Write it with one, such as 1.81e4 or 1.81 x 10^4.", false, true],
  ];
  for (const [typed, t, quantity, unit, words, correct, unread] of cases) {
    assert.deepEqual(feedback(typed, quantity, t, unit), { words, correct, unread }, typed);
  }
});
