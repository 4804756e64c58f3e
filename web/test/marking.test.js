// Reading and judging a student's typed answers, on tables of cases.
import assert from "node:assert/strict";
import { test } from "node:test";

import { feedback, judge } from "../checking/marking.js";
import { readAnswer } from "../checking/reading.js";

test("readAnswer reads a number as a student writes it", () => {
  /** @type {[string, import("../checking/reading.js").Quantity, number][]} */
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
    ["4.22*10**22", "force", 4.22e22],
    ["4.22 * 10 ** 22", "force", 4.22e22],
    ["1.18 x 10 ^ 23", "force", 1.18e23],
    ["1.18 × 10 ^ -23", "force", 1.18e-23],
    ["1.18 E 23", "force", 1.18e23],
    ["1.18e23.", "force", 1.18e23],
    ["2700 s.", "time", 2700],
    ["18100 newtons", "force", 18100], ["18100 Newtons", "force", 18100],
    ["18100 newton", "force", 18100],
    ["2700 sec", "time", 2700], ["2700 seconds", "time", 2700], ["1 second", "time", 1],
    ["45 minutes", "time", 2700], ["1 minute", "time", 60], ["45 mins", "time", 2700],
    ["2 hr", "time", 7200], ["2 hours", "time", 7200], ["1 hour", "time", 3600],
    ["8033 days", "time", 8033 * 86400], ["1 day", "time", 86400], ["2 d", "time", 172800],
    ["21.99 years", "time", 21.99 * 31557600], ["1 year", "time", 31557600],
    ["2 yrs", "time", 2 * 31557600],
    ["9760 m s-1", "speed", 9760], ["9760 ms-1", "speed", 9760], ["9760 m s^-1", "speed", 9760],
    ["9760 m·s⁻¹", "speed", 9760], ["35136 km/h", "speed", 9760], ["9.76 km/s", "speed", 9760],
    ["22.7 m s-2", "acceleration", 22.7], ["22.7 ms-2", "acceleration", 22.7],
    ["22.7 m s^-2", "acceleration", 22.7], ["22.7 ms^-2", "acceleration", 22.7],
    ["22.7 m·s⁻²", "acceleration", 22.7],
    // A calculator's display: the sign after the 10, no caret.
    ["5.55 x10-8", "acceleration", 5.55e-8], ["5.55 x 10-8", "acceleration", 5.55e-8],
    ["5.55×10-8", "acceleration", 5.55e-8], ["5.55E-8", "acceleration", 5.55e-8],
    ["5.55 x10+8", "acceleration", 5.55e8],
    ["18.4 km s-1", "speed", 18400], ["18.4 km s^-1", "speed", 18400],
    ["18.4 kms-1", "speed", 18400], ["18.4 km s⁻¹", "speed", 18400],
  ];
  for (const [typed, quantity, want] of cases) {
    const got = readAnswer(typed, quantity);
    assert.equal(got.problem, undefined, typed);
    assert.ok(Math.abs(/** @type {number} */ (got.value) - want) <= 1e-12 * Math.abs(want),
              `${typed}: ${got.value}`);
  }
});

test("readAnswer says how to write what it cannot read", () => {
  /** @type {[string, import("../checking/reading.js").Quantity, RegExp][]} */
  const cases = [
    ["three point two", "force", /^Cannot read words: write one number in digits/],
    ["1.81e4 fortnights", "time", /^Cannot read the unit "fortnights": it is a time: write it in s, min, h, d or yr/],
    ["2+3", "force", /^Cannot read a calculation/],
    ["6.67e-11*5.97e24", "force", /^Cannot read a calculation/],
    ["5.55 x108", "force", /^Cannot read a calculation/],
    ["5.55 x 10 8", "force", /^Cannot read a calculation|^Cannot read the number/],
    ["1.81e", "force", /power of ten has no exponent/],
    ["1.81x10", "force", /power of ten has no exponent/],
    ["1.81 x 10", "force", /power of ten has no exponent/],
    ["1,810", "force", /^Is this 1810 or 1\.810\? Write it with no comma \(1810\) or with a point \(1\.810\)\.$/],
    ["1.81e4 kg", "force", /^kg is not a unit of a force: write it in N or kN\.$/],
    ["22.7 m/s", "acceleration", /^m\/s is not a unit of an acceleration/],
    ["2700 m", "time", /^m is not a unit of a time/],
    ["18100 furlongs", "force", /^Cannot read the unit "furlongs"/],
    ["1 81", "force", /^Cannot read the number/],
    ["1.81x10^", "force", /power of ten has no exponent/],
    ["1.81 E", "force", /power of ten has no exponent/],
    ["1.2.3", "force", /^Cannot read the number/],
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
  for (const [label, s, t] of cases) assert.deepEqual(judge(s, t), { word: "Correct", hint: "", slip: "" }, label);
  // Every three-figure value of a random spread of answers, rounded.
  for (let i = 1; i < 2000; ++i) {
    const t = (1 + i * 0.0045) * 10 ** ((i % 41) - 20);
    assert.equal(judge(Number(t.toPrecision(3)), t).word, "Correct", String(t));
  }
});

test("judge: close, a power of ten off, a sign, or not correct yet", () => {
  /** @type {[string, number, number, string, RegExp][]} */
  const cases = [
    ["1 % high", 1.83e4, F, "Close", /^within 2 % of the answer: check each step, and that G is 6.67e-11 as given$/],
    ["1.5 % low", F * 0.985, F, "Close", /within 2 %/],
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
  /** @type {[string, number, import("../checking/reading.js").Quantity, string, string, string][]} */
  const cases = [
    ["18.1 kN", F, "force", "N", "Correct. Read as 1.81e+04 N (from 18.1 kN).", "correct"],
    ["", F, "force", "N", "Not answered.", "empty"],
    ["1.83e4", F, "force", "N", "Close: within 2 % of the answer: check each step, and that G is 6.67e-11 as given. Read as 1.83e+04 N.", "close"],
    ["9.76", v, "speed", "m/s", "Not correct yet: it is 10^3 times too small: check each unit and power of ten (km for m, g for kg). Read as 9.76 m/s.", "wrong"],
    ["-22.7", am, "acceleration", "m/s/s", "Not correct yet: the answer is a size, with no minus sign. Read as -22.7 m/s/s.", "wrong"],
    ["99", T, "time", "s", "Not correct yet. Read as 99 s.", "wrong"],
    ["4.21e19", 4.2137e19, "force", "N", "Correct. Read as 4.21e+19 N.", "correct"],
    ["9750 km/h", 2708.2, "speed", "m/s", "Correct. Read as 2.71e+03 m/s (from 9750 km/h).", "correct"],
    ["45 min", T, "time", "s", "Correct. Read as 2.7e+03 s (from 45 min).", "correct"],
    ["23", am, "acceleration", "m/s/s", "Not correct yet: give three significant figures (this has two). Read as 23 m/s/s.", "wrong"],
    ["2e4", F, "force", "N", "Not correct yet: give three significant figures (this has one). Read as 2e+04 N.", "wrong"],
    ["1.81x10", F, "force", "N", "Cannot read the number: the power of ten has no exponent. Write it with one, such as 1.81e4 or 1.81 x 10^4.", "unread"],
  ];
  for (const [typed, t, quantity, unit, words, verdict] of cases) {
    const got = feedback(typed, quantity, t, unit);
    assert.deepEqual({ words: got.words, verdict: got.verdict }, { words, verdict }, typed);
    assert.equal(got.correct, verdict === "correct", typed);
    assert.equal(got.unread, verdict === "unread", typed);
  }
});

test("figures are blamed for the answer rounded to one or two of them, in its band or not", () => {
  // 15565 m/s rounded to two figures is 16000; 15000 is simply wrong, and
  // 1.6e+04 for 16600 is not rounded from it. 4.5e-4 for 0.000451 lies in
  // the band of a correct answer, but rounded to three the answer is
  // 4.51e-4; 2.7e3 for 2697 is the answer rounded to three, 2.70e3.
  /** @type {[string, number, boolean][]} */
  const cases = [
    ["1.6e+04", 15565, true], ["16000", 15565, true], ["2e4", 15565, true],
    ["1.6 x 10^4", 15565, true], ["16 km/s", 15565, true],
    ["1.5e4", 15565, false], ["15000", 15565, false], ["1.6e4", 16600, false],
    ["1.56e4", 15565, false], ["1.6e5", 15565, false],
    ["4.5e-4", 0.000451, true], ["4.2e19", 4.2137e19, true], ["4.51e-4", 0.000451, false],
    ["2.7e3", 2697, false], ["2700", 2697, false], ["3e3", 2997, false], ["3e3", 3004, false],
    ["0.00045", 0.000451, true],
  ];
  for (const [typed, t, blamed] of cases) {
    const got = feedback(typed, "speed", t, "m/s");
    assert.equal(/significant figures/.test(got.words), blamed, `${typed} for ${t}: ${got.words}`);
    if (blamed) assert.match(got.words, /^Not correct yet: give three significant figures/);
  }
});
