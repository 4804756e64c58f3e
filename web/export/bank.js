// A set's questions as a school's system takes them: each question's
// statement, its five answers with the program's unrounded values, the
// band around each that the page accepts, the slips the page names and
// the powers of ten it points out, and the working. No page in it.

import { CHAIN, G_GIVEN, answerFields, answersOf, plainPowerHint } from "../chain/chain.js";
import { acceptance, fits } from "../checking/marking.js";
import { slipsOf } from "../checking/slips.js";
import { general } from "../text/notation.js";
import { statementOf, worksheet } from "../text/questions.js";
import { figuresFor, stepLine, workingOf } from "../working/working.js";

/** @typedef {import("../chain/chain.js").Solve} Solve */

/**
 * @typedef {object} Accepted a value and the band around it
 * @property {string} value the value, in ASCII e-notation
 * @property {string} tolerance how far from it an answer may be
 * @property {number} low the band's ends, as numbers
 * @property {number} high
 */

/**
 * @typedef {object} BankPart one of a question's five answers
 * @property {string} label as the page's forms label it, with its unit
 * @property {Accepted} answer
 * @property {(Accepted & {words: string})[]} wrong each named slip, then
 *   each power of ten out, with what the page says of it
 */

/**
 * @typedef {object} BankQuestion a question as a school's system takes it
 * @property {number} number
 * @property {string} statement as the program writes it
 * @property {string[]} given what the question needs beside it: G, and how
 *   to write an answer that the system reads
 * @property {BankPart[]} parts
 * @property {string[]} working each step as one line
 */

/**
 * `x` in ASCII e-notation with `figures` significant figures: a full stop,
 * no space, no + sign ("1.81497e4", "3.02494e-21").
 * @param {number} x
 * @param {number} figures
 */
export function eNotation(x, figures) {
  return Number(general(x, figures)).toExponential(figures - 1).replace("e+", "e");
}

/**
 * The value `x` and the band the page accepts around it, as written.
 * @param {number} x
 * @returns {Accepted}
 */
export function accepted(x) {
  const value = eNotation(x, figuresFor(x));
  const tolerance = eNotation(acceptance(x) * (1 - 1e-9), 6);
  return { value, tolerance, low: Number(value) - Number(tolerance),
           high: Number(value) + Number(tolerance) };
}

const tens = [1, 2, 3];

/** How to write an answer that a school's system reads: a plain number. */
export const HOW_TO_ANSWER = "Give each answer as a plain number in SI units (N, m/s/s, m/s, s), " +
  "with a decimal point and no unit or prefix after it: 1.81e4 or 18100.";

/**
 * The questions of the program's `text` for a set, their values from
 * `solve`: those whose statements the text holds whole.
 * @param {string} text
 * @param {Solve} solve
 * @returns {BankQuestion[]}
 */
export function questionsOf(text, solve) {
  /** @type {BankQuestion[]} */
  const found = [];
  for (const question of worksheet(text).questions) {
    const bodies = statementOf(question.statement + "\n", question.number);
    if (!bodies) continue;
    const { m, M, r } = bodies;
    const answers = answersOf(solve, bodies);
    const slips = slipsOf(m, M, r, answers);
    const parts = answerFields(bodies.small, bodies.big).map((field, i) => {
      const t = answers[i];
      const wrong = slips[i].flatMap((slip) => slip.values.map((value) => ({
        ...accepted(value), words: `Not correct yet: ${slip.words}.`,
      })));
      for (const size of tens) {
        // Too small by 10^size, then too large.
        for (const k of [size, -size]) {
          const value = Number(general(t * 10 ** -k, 6));
          // Only where it is the page's own hint: not a slip, nor the answer.
          if (fits(value, t) || slips[i].some((slip) => slip.values.some((v) => fits(value, v)))) {
            continue;
          }
          wrong.push({ ...accepted(value),
                       words: `Not correct yet: ${plainPowerHint(k, CHAIN[i].unit)}.` });
        }
      }
      return { label: field.label, answer: accepted(t), wrong };
    });
    found.push({ number: question.number, statement: question.statement,
                 given: [G_GIVEN, HOW_TO_ANSWER], parts,
                 working: workingOf(m, M, r, answers).map(stepLine) });
  }
  return found;
}
