// Marking a student's typed answers against the program's own unrounded
// values: the verdict, and what to look at when it is not correct yet (a
// common slip, an answer that follows from an earlier wrong one, too few
// figures, a power of ten). No page in it.

import { CHAIN, G_TEXT, answerFields, powerHint } from "../chain/chain.js";
import { general } from "../text/notation.js";
import { readAnswer } from "./reading.js";

/** @typedef {import("../chain/chain.js").Quantity} Quantity */
/** @typedef {import("./slips.js").Slip} Slip */

/** @param {number} exponent @returns {number} 10 to that power, as near as a double is */
const power = (exponent) => Number("1e" + exponent);

// The power of ten of the first significant figure of t.
/** @param {number} t */
function exponentOf(t) {
  const size = Math.abs(t);
  let exponent = Math.floor(Math.log10(size));
  if (power(exponent) > size) --exponent;
  if (power(exponent + 1) <= size) ++exponent;
  return exponent;
}

/**
 * Whether `s` is a correct answer whose unrounded value is `t` (t ≠ 0):
 * within half a unit in the third figure (and a little more) plus 0.1 %,
 * so every correctly rounded three-figure answer, and one worked with
 * G = 6.674e-11.
 * @param {number} s
 * @param {number} t
 */
export function fits(s, t) {
  return Math.abs(s - t) <= acceptance(t);
}

/**
 * How far from `t` (t ≠ 0) a correct answer may be: half a unit in the
 * third figure, and a little more, plus 0.1 % of t.
 * @param {number} t
 */
export function acceptance(t) {
  return 0.51 * power(exponentOf(t) - 2) + 0.001 * Math.abs(t);
}

/**
 * @typedef {object} Verdict
 * @property {"Correct" | "Close" | "Not correct yet"} word
 * @property {string} hint what to look at, or ""
 * @property {string} slip the slip the hint names ("power of ten", "minus
 *   sign"), or ""
 */

/**
 * Judges a student's value `s` against the program's unrounded `t`
 * (t ≠ 0): Correct as `fits` says, Close within 2 %, else not correct
 * yet, with a hint when it is a power of ten out or has a minus sign.
 * @param {number} s
 * @param {number} t
 * @returns {Verdict}
 */
export function judge(s, t) {
  if (fits(s, t)) return { word: "Correct", hint: "", slip: "" };
  if (s !== 0 && Math.sign(s) === Math.sign(t)) {
    const guess = Math.round(Math.log10(t / s));
    for (const k of [guess, guess - 1, guess + 1]) {
      if (k === 0 || !fits(s * power(k), t)) continue;
      return { word: "Not correct yet", hint: powerHint(k), slip: "power of ten" };
    }
  }
  if (Math.abs(s - t) <= 0.02 * Math.abs(t)) {
    return { word: "Close", hint: `within 2 % of the answer: check each step, and that G is ${G_TEXT} ` +
                                  "as given", slip: "" };
  }
  if (fits(-s, t)) {
    return { word: "Not correct yet", hint: "the answer is a size, with no minus sign",
             slip: "minus sign" };
  }
  return { word: "Not correct yet", hint: "", slip: "" };
}

/**
 * @typedef {object} Earlier a student's own earlier answer that this one
 *   is worked from
 * @property {number} value what this answer comes to from it
 * @property {string} name what the feedback calls it ("your force")
 */

/**
 * @typedef {object} Feedback what a field says once checked
 * @property {string} words beginning with the verdict, or saying how to write
 *   the answer when it cannot be read
 * @property {"correct" | "close" | "follows" | "wrong" | "unread" | "empty"} verdict
 *   "follows": not the answer, but worked right from an earlier wrong one
 * @property {boolean} correct
 * @property {boolean} unread whether the text could not be read
 * @property {boolean} follows whether its verdict is "follows"
 * @property {number} [value] the number read, in the field's own unit
 * @property {string} slip the slip named, by its short name (a `Slip`'s id,
 *   or one of `markingSlips`), or ""
 */

/**
 * The slips that marking names itself, by their short names, with what the
 * page says of each.
 */
export const markingSlips = {
  "too few figures": "give three significant figures",
  "power of ten": "a power of ten out: check each unit and power of ten (km for m, g for kg)",
  "minus sign": "the answer is a size, with no minus sign",
};

const figureWords = ["no", "one", "two"];

/**
 * What the page says of `slip`, after "Not correct yet: ": its fields read
 * units, so a value that is right in another unit may say so.
 * @param {Slip} slip
 */
const slipWords = (slip) => slip.words + (slip.unit ? `, or write ${slip.unit} after it` : "");

/**
 * Whether `s` (in the field's unit), typed with `figures` significant
 * figures (one or two) in a unit of which one is `factor` of the field's,
 * is the unrounded `t` rounded to them there, and not the answer as the
 * program prints it, `t` rounded to three: the answer, but for its figures.
 * @param {number} s
 * @param {number} t
 * @param {number} figures
 * @param {number} factor
 */
function tooFewFigures(s, t, figures, factor) {
  if (figures < 1 || figures > 2) return false;
  /** @param {number} x @param {number} y */
  const same = (x, y) => Math.abs(x - y) <= 1e-9 * Math.abs(y);
  return same(Number((t / factor).toPrecision(figures)), s / factor) &&
         !same(Number(t.toPrecision(3)), s);
}

/**
 * The feedback on `typed` for a `quantity` whose unrounded value is `t`,
 * in the field's own unit `unit`: too few figures for the answer, else
 * Correct, else a slip of `slips` named where the value is one, else what
 * follows from the student's `earlier` answer (Close where it is Close on
 * its own), else the verdict's own hint. The value is read back as the
 * program writes numbers, with what was typed when its unit was another.
 * @param {string} typed
 * @param {Quantity} quantity
 * @param {number} t
 * @param {string} unit
 * @param {Slip[]} [slips]
 * @param {Earlier | null} [earlier]
 * @returns {Feedback}
 */
export function feedback(typed, quantity, t, unit, slips = [], earlier = null) {
  const reading = readAnswer(typed, quantity);
  const none = { correct: false, unread: false, follows: false, slip: "" };
  if (reading.empty) return { ...none, words: "Not answered.", verdict: "empty" };
  if (reading.value === undefined) {
    return { ...none, words: reading.problem || "", verdict: "unread", unread: true };
  }
  const s = reading.value;
  const factor = /** @type {number} */ (reading.factor);
  const read = ` Read as ${general(s, 3)} ${unit}` +
               (factor !== 1 ? ` (from ${reading.text})` : "") + ".";
  const verdict = judge(s, t);
  /** @param {string} words @param {"close" | "follows" | "wrong"} [kind] @param {string} [slip] */
  const said = (words, kind = "wrong", slip = "") =>
    ({ ...none, words: words + read, verdict: kind, value: s, slip });
  const figures = /** @type {number} */ (reading.figures);
  if (tooFewFigures(s, t, figures, factor)) {
    return said(`Not correct yet: give three significant figures (this has ${figureWords[figures]}).`,
                "wrong", "too few figures");
  }
  if (verdict.word === "Correct") {
    return { ...said("Correct."), verdict: "correct", correct: true };
  }
  const slip = slips.find((one) => one.values.some((value) => fits(s, value)));
  if (slip) return said(`Not correct yet: ${slipWords(slip)}.`, "wrong", slip.id);
  if (verdict.word === "Close") return said(`Close: ${verdict.hint}.`, "close");
  if (earlier && fits(s, earlier.value)) {
    return { ...said(`Follows from ${earlier.name}: this step is right, so mend ${earlier.name} ` +
                     "first.", "follows"), follows: true };
  }
  return said(`Not correct yet${verdict.hint ? ": " + verdict.hint : ""}.`, "wrong", verdict.slip);
}

/**
 * @typedef {object} Marks a question's five answers marked
 * @property {Feedback[]} fields each answer's feedback, in order
 * @property {number} correct how many are correct
 * @property {number} follows how many follow from an earlier wrong answer
 */

/**
 * Marks the five `typed` answers of a question with masses `m`, `M` (kg)
 * and radius `r` (m), about a `small` body around a `big` one, against the
 * program's `answers` and the `slips` of each: each later answer is also
 * judged against what follows from the student's own earlier one.
 * @param {string[]} typed
 * @param {{m: number, M: number, r: number, small: string, big: string}} question
 * @param {number[]} answers F, am, aM, v and T
 * @param {Slip[][]} slips
 * @returns {Marks}
 */
export function markAnswers(typed, question, answers, slips) {
  const { m, M, r } = question;
  const fields = answerFields(question.small, question.big);
  /** @type {Feedback[]} */
  const marked = [];
  fields.forEach((field, i) => {
    const { from, follow } = CHAIN[i];
    const before = from >= 0 ? marked[from] : undefined;
    const earlier = before && before.value !== undefined && !before.correct
      ? { value: follow(before.value, m, M, r), name: fields[from].name } : null;
    marked.push(feedback(typed[i] || "", field.quantity, answers[i], field.unit, slips[i],
                         earlier && Number.isFinite(earlier.value) && earlier.value !== 0
                           ? earlier : null));
  });
  return {
    fields: marked,
    correct: marked.filter((one) => one.correct).length,
    follows: marked.filter((one) => one.follows).length,
  };
}
