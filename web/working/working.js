// A question's working: the chain's five steps in its order, each with
// its formula (as MathML's tree and in words), the formula with the
// question's own numbers in it, the result, and the program's printed
// answer. No page in it.

import { CHAIN, G_TEXT } from "../chain/chain.js";
import { general } from "../text/notation.js";

/**
 * A MathML element as a tree: its name, then its text or its children.
 * @typedef {[string, ...(string | MathTree)[]]} MathTree
 */

/**
 * @typedef {object} Step one step of the working
 * @property {string} formula the formula as plain text ("F = G m M / r²")
 * @property {string} spoken the formula in words, m told from capital M
 * @property {MathTree} math the formula as MathML
 * @property {string} substituted the formula's right side with the numbers in
 * @property {string} result the result, with six significant figures or more
 * @property {string} printed the program's printed answer
 * @property {string} unit
 */

/** @param {string} name @returns {MathTree} */
const mi = (name) => ["mi", name];
/** @param {string} text @returns {MathTree} */
const mo = (text) => ["mo", text];
/** @param {string} of @returns {MathTree} */
const a = (of) => ["msub", mi("a"), mi(of)];

/**
 * How many significant figures (six or more) `x` needs to round to the
 * three-figure answer that `x` itself rounds to.
 * @param {number} x
 */
export function figuresFor(x) {
  const printed = general(x, 3);
  let figures = 6;
  while (figures < 17 && general(Number(general(x, figures)), 3) !== printed) ++figures;
  return figures;
}

/** @param {number} x @returns {string} `x` with the figures `figuresFor` gives */
export const resultText = (x) => general(x, figuresFor(x));

/**
 * The working of a question with masses `m`, `M` (kg) and radius `r` (m),
 * whose answers, as the program works them, are `answers` (F, am, aM, v,
 * T): each step substitutes the result of the one it follows from.
 * @param {number} m
 * @param {number} M
 * @param {number} r
 * @param {number[]} answers
 * @returns {Step[]}
 */
export function workingOf(m, M, r, answers) {
  const given = { m: general(m, 6), M: general(M, 6), r: general(r, 6) };
  const [F, am, aM, v, T] = answers.map(resultText);
  /** @type {Omit<Step, "result" | "printed" | "unit">[]} */
  const steps = [
    {
      formula: "F = G m M / r²",
      spoken: "F equals G times m times capital M, over r squared",
      math: ["math", mi("F"), mo("="),
             ["mfrac", ["mrow", mi("G"), mi("m"), mi("M")], ["msup", mi("r"), ["mn", "2"]]]],
      substituted: `${G_TEXT} × ${given.m} × ${given.M} / (${given.r})²`,
    },
    {
      formula: "aₘ = F / m",
      spoken: "a sub m equals F over m",
      math: ["math", a("m"), mo("="), ["mfrac", mi("F"), mi("m")]],
      substituted: `${F} / ${given.m}`,
    },
    {
      formula: "a_M = F / M",
      spoken: "a sub capital M equals F over capital M",
      math: ["math", a("M"), mo("="), ["mfrac", mi("F"), mi("M")]],
      substituted: `${F} / ${given.M}`,
    },
    {
      formula: "v = √(aₘ r)",
      spoken: "v equals the square root of a sub m times r",
      math: ["math", mi("v"), mo("="), ["msqrt", a("m"), mi("r")]],
      substituted: `√(${am} × ${given.r})`,
    },
    {
      formula: "T = 2πr / v",
      spoken: "T equals 2 pi r over v",
      math: ["math", mi("T"), mo("="),
             ["mfrac", ["mrow", ["mn", "2"], mi("π"), mi("r")], mi("v")]],
      substituted: `2π × ${given.r} / ${v}`,
    },
  ];
  const results = [F, am, aM, v, T];
  return steps.map((step, i) => ({
    ...step, result: results[i], printed: general(answers[i], 3), unit: CHAIN[i].unit,
  }));
}

/**
 * A step as one line of text, as a printed key gives it.
 * @param {Step} step
 */
export function stepLine(step) {
  return `${step.formula} = ${step.substituted} = ${step.result} ${step.unit} ` +
         `≈ ${step.printed} ${step.unit}`;
}
