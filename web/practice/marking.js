// Marking a student's typed answers: a number read as a student writes it
// on paper (a power of ten, a decimal comma, a unit after it), and judged
// against the program's own unrounded value. No page in it.

/**
 * @typedef {"force" | "acceleration" | "speed" | "time"} Quantity
 * @typedef {object} Reading what a field's text says
 * @property {number} [value] the number, in the field's own unit
 * @property {string} [problem] why it cannot be read, and how to write it
 * @property {boolean} [empty] nothing was typed
 */

// Each quantity's units, with what one of them is in the field's own unit.
/** @type {Record<Quantity, Record<string, number>>} */
const units = {
  force: { N: 1, kN: 1e3 },
  acceleration: {
    "m/s/s": 1, "m/s²": 1, "m/s^2": 1, "m s^-2": 1, "m s⁻²": 1, "m/s2": 1, "N/kg": 1,
  },
  speed: { "m/s": 1, "km/s": 1e3, "m s^-1": 1, "m s⁻¹": 1 },
  time: { s: 1, min: 60, h: 3600, d: 86400, yr: 365.25 * 86400 },
};
// Units of the quantities a question gives, which no answer is in.
const givenUnits = ["kg", "g", "t", "m", "km"];
/** @type {Record<Quantity, string>} */
const named = {
  force: "a force: write it in N or kN",
  acceleration: "an acceleration: write it in m/s/s",
  speed: "a speed: write it in m/s or km/s",
  time: "a time: write it in s, min, h, d or yr",
};

const howToWrite = "write one number in digits, such as 18100, 1.81e4 or 1.81 x 10^4, " +
    "and if you like a unit after it";
const superscript = "⁰¹²³⁴⁵⁶⁷⁸⁹";

// A sign, the whole part (digits, or groups of three after a space), and
// a fraction after a point or a comma.
const numberPart = /^([+-]?) ?(\d{1,3}(?: \d{3})+(?![\d])|\d+)?(?:([.,])(\d+))?/;
const ePower = /^[eE]([+-]?\d+)/;
const timesTen = /^ ?[xX*·×⋅∙] ?10(?:\^ ?\(?([+-]?\d+)\)?|([⁺⁻]?[⁰¹²³⁴⁵⁶⁷⁸⁹]+))/;
const timesTenAlone = /^ ?[xX*·×⋅∙] ?10(?![\d.,])/;
const calculation = /^ ?([-+*/×·÷^]|[xX] ?\d)/;

/**
 * Reads the text a student typed for a `quantity`.
 * @param {string} typed
 * @param {Quantity} quantity
 * @returns {Reading}
 */
export function readAnswer(typed, quantity) {
  const text = typed.trim().replace(/[\u2212\u2012\u2013\uFE63\uFF0D]/g, "-")
    .replace(/[\s\u00a0\u2009\u202f]+/g, " ");
  if (!text) return { empty: true };
  const number = numberPart.exec(text);
  const [whole, sign, integer, mark, fraction] = /** @type {RegExpExecArray} */ (number);
  if (!integer && !fraction) {
    return { problem: /^[a-zA-Z]/.test(text) ? "Cannot read words: " + howToWrite + "."
                                             : "Cannot read this: " + howToWrite + "." };
  }
  let rest = text.slice(whole.length);
  let exponent = "0";
  const e = ePower.exec(rest);
  const ten = e ? null : timesTen.exec(rest);
  if (e) {
    exponent = e[1];
    rest = rest.slice(e[0].length);
  } else if (ten) {
    exponent = ten[1] !== undefined ? ten[1]
      : [...ten[2]].map((c) => c === "⁻" ? "-" : c === "⁺" ? "+" : superscript.indexOf(c)).join("");
    rest = rest.slice(ten[0].length);
  } else if (/^[eE]([+-]?)(?![\d])/.test(rest) && !/^[eE] ?[a-zA-Z]/.test(rest.slice(1)) ||
             timesTenAlone.test(rest)) {
    return { problem: "Cannot read this: the power of ten has no exponent. Write it " +
                      "with one, such as 1.81e4 or 1.81 x 10^4." };
  }
  if (mark === "," && fraction.length === 3 && !e && !ten) {
    const digits = (integer || "0").replace(/ /g, "");
    return { problem: `Is this ${digits}${fraction} or ${digits}.${fraction}? Write it ` +
                      `with no comma (${digits}${fraction}) or with a point (${digits}.${fraction}).` };
  }
  if (calculation.test(rest)) {
    return { problem: "Cannot read a calculation: work it out, and write the result " +
                      "alone, such as 1.81e4." };
  }
  const unit = rest.trim();
  let factor = 1;
  if (unit) {
    const own = units[quantity][unit];
    if (own !== undefined) {
      factor = own;
    } else {
      const other = /** @type {Quantity[]} */ (Object.keys(units))
        .some((q) => units[q][unit] !== undefined) || givenUnits.includes(unit);
      return { problem: other ? `${unit} is not a unit of ${named[quantity]}.`
                              : "Cannot read this: " + howToWrite + "." };
    }
  }
  const value = Number(`${sign}${(integer || "0").replace(/ /g, "")}.${fraction || "0"}e${exponent}`);
  return Number.isFinite(value) ? { value: value * factor }
                                : { problem: "Cannot read this: the number is too large." };
}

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
 * @typedef {object} Verdict
 * @property {"Correct" | "Close" | "Not correct yet"} word
 * @property {string} hint what to look at, or ""
 */

/**
 * Judges a student's value `s` against the program's unrounded `t`
 * (t ≠ 0). Correct within half a unit in the third figure (and a little
 * more) plus 0.1 %: every correctly rounded three-figure answer, and one
 * worked with G = 6.674e-11. Close within 2 %.
 * @param {number} s
 * @param {number} t
 * @returns {Verdict}
 */
export function judge(s, t) {
  const unit = power(exponentOf(t) - 2);
  const fits = (/** @type {number} */ x) => Math.abs(x - t) <= 0.51 * unit + 0.001 * Math.abs(t);
  if (fits(s)) return { word: "Correct", hint: "" };
  if (Math.abs(s - t) <= 0.02 * Math.abs(t)) {
    return { word: "Close", hint: "keep four or more figures until the end, and use the G given" };
  }
  if (s !== 0 && Math.sign(s) === Math.sign(t)) {
    const guess = Math.round(Math.log10(t / s));
    for (const k of [guess, guess - 1, guess + 1]) {
      if (k === 0 || !fits(s * power(k))) continue;
      return {
        word: "Not correct yet",
        hint: `it is 10^${Math.abs(k)} times too ${k > 0 ? "small" : "large"}: ` +
              "check each unit and power of ten (km for m, g for kg)",
      };
    }
  }
  if (fits(-s)) {
    return { word: "Not correct yet", hint: "the answer is a size, with no minus sign" };
  }
  return { word: "Not correct yet", hint: "" };
}

/**
 * @typedef {object} Feedback what a field says once checked
 * @property {string} words beginning with the verdict, or saying how to write
 *   the answer when it cannot be read
 * @property {boolean} correct
 * @property {boolean} unread whether the text could not be read
 */

/**
 * The feedback on `typed` for a `quantity` whose unrounded value is `t`,
 * in the field's own unit `unit`.
 * @param {string} typed
 * @param {Quantity} quantity
 * @param {number} t
 * @param {string} unit
 * @returns {Feedback}
 */
export function feedback(typed, quantity, t, unit) {
  const reading = readAnswer(typed, quantity);
  if (reading.empty) return { words: "Not answered.", correct: false, unread: false };
  if (reading.value === undefined) {
    return { words: reading.problem || "", correct: false, unread: true };
  }
  const { word, hint } = judge(reading.value, t);
  return {
    words: `${word}${hint ? ": " + hint : ""}. Read as ${+reading.value.toPrecision(12)} ${unit}.`,
    correct: word === "Correct",
    unread: false,
  };
}

/**
 * @typedef {object} AnswerField one of the five answers a student types
 * @property {string} label its words, with its unit
 * @property {Quantity} quantity
 * @property {string} unit the field's own unit
 */

/**
 * The five answers of a question about a `small` body around a `big` one,
 * in the order of the program's answers (F, am, aM, v, T): the two forces
 * are equal in size, so they are one answer.
 * @param {string} small
 * @param {string} big
 * @returns {AnswerField[]}
 */
export function answerFields(small, big) {
  return [
    { label: "Force on each body (N)", quantity: "force", unit: "N" },
    { label: `Acceleration of the ${small} (m/s/s)`, quantity: "acceleration", unit: "m/s/s" },
    { label: `Acceleration of the ${big} (m/s/s)`, quantity: "acceleration", unit: "m/s/s" },
    { label: `Orbital speed of the ${small} (m/s)`, quantity: "speed", unit: "m/s" },
    { label: `Period of the ${small} (s)`, quantity: "time", unit: "s" },
  ];
}
