// The common slips of each answer of a question: the value each gives,
// worked from the question's own m, M and r and the program's answers, and
// what to say of it. No page in it.

import { G, G_TEXT, PI } from "../chain/chain.js";
import { fits } from "./marking.js";

/**
 * @typedef {object} Slip one mistake that a student may make in an answer
 * @property {string} id its short name, the same in every question (a
 *   record of practice counts slips by it)
 * @property {number[]} values what the mistake gives (some mistakes come in
 *   two forms: 9.8 or 9.81, r / v or π r / v)
 * @property {string} words what is wrong and what to do, said after
 *   "Not correct yet: "
 * @property {string} [unit] a unit that, written after the value, makes it
 *   right where units are read (the page's own fields; not a school
 *   system's plain number)
 */

/**
 * @param {string} name what the period comes out in
 * @param {number} seconds how many seconds one of it is
 * @param {string} unit its unit's short form
 * @returns {Slip}
 */
const inUnit = (name, seconds, unit) => ({ id: `period in ${name}`, values: [seconds], unit,
  words: `this is the period in ${name}, with no unit: give it in seconds (${name} × ${seconds})` });

/**
 * Every slip of each of the five answers (F, am, aM, v, T) of a question
 * with masses `m` and `M` (kg) at radius `r` (m) whose answers are
 * `answers`.
 * @param {number} m
 * @param {number} M
 * @param {number} r
 * @param {number[]} answers F, am, aM, v and T, as the program works them
 * @returns {Slip[][]}
 */
export function allSlips(m, M, r, answers) {
  const [F, am, , v, T] = answers;
  const ownMass = "it looks as if the other body's mass was used: divide the force by " +
                  "this body's own mass";
  const divide = "this is the force itself: divide it by the body's own mass to get its " +
                 "acceleration (a = F / m)";
  return [
    [
      { id: "radius not squared", values: [G * m * M / r],
        words: "it looks as if the radius was not squared: F = G m M / r², so divide by r × r" },
      { id: "diameter for radius", values: [G * m * M / (4 * r * r)],
        words: "it looks as if the diameter was used: r is the orbit's radius, the distance " +
               "between the two centres, as the question gives it" },
      { id: "G left out", values: [m * M / (r * r)],
        words: `it looks as if G was left out: multiply by G = ${G_TEXT} N m²/kg²` },
    ],
    [
      { id: "other body's mass", values: [F / M], words: ownMass },
      { id: "force for acceleration", values: [F], words: divide },
      { id: "g at the surface", values: [9.8, 9.81],
        words: "9.8 m/s/s is g at the Earth's surface only, not in this orbit: work out F / m " +
               "for this body" },
    ],
    [
      { id: "other body's mass", values: [F / m], words: ownMass },
      { id: "force for acceleration", values: [F], words: divide },
    ],
    [
      { id: "v squared", values: [am * r],
        words: "this is v², not v: take the square root of a r (v = √(a r))" },
    ],
    [
      { id: "2π left out", values: [r / v, PI * r / v],
        words: "it looks as if 2π was left out or halved: one orbit is 2πr long, " +
               "so T = 2πr / v" },
      ...[inUnit("minutes", 60, "min"), inUnit("hours", 3600, "h"), inUnit("days", 86400, "d"),
          inUnit("years", 31557600, "yr")]
        .map((slip) => ({ ...slip, values: [T / slip.values[0]] })),
    ],
  ];
}

/**
 * The slips of `allSlips` that can be named: those that cannot be told
 * apart from the answer, or from another slip of the same answer, left out.
 * @param {number} m
 * @param {number} M
 * @param {number} r
 * @param {number[]} answers
 * @returns {Slip[][]}
 */
export function slipsOf(m, M, r, answers) {
  /** @param {number} a @param {number} b */
  const alike = (a, b) => fits(a, b) || fits(b, a);
  return allSlips(m, M, r, answers).map((slips, i) => slips.filter((slip) => slip.values.every((value) =>
    !alike(value, answers[i]) &&
    !slips.some((other) => other !== slip && other.values.some((x) => alike(value, x))))));
}
