// Reading a student's typed answer as they write it on paper: a number
// (a power of ten, a decimal comma, a full stop after it) and a unit after
// it, in the field's own unit, with how many significant figures it gives.
// No page in it.

/** @typedef {import("../chain/chain.js").Quantity} Quantity */

/**
 * @typedef {object} Reading what a field's text says
 * @property {number} [value] the number, in the field's own unit
 * @property {number} [figures] its significant figures, as typed (trailing
 *   zeros of a whole number without a point not counted)
 * @property {number} [factor] what one of the unit typed is in the field's
 *   own unit
 * @property {string} [text] what was typed, as read (spaces made one)
 * @property {string} [problem] why it cannot be read, and how to write it
 * @property {boolean} [empty] nothing was typed
 */

// Each quantity's units, with what one of them is in the field's own unit.
// Words are also read in capitals (Newtons, Days).
/** @type {Record<Quantity, Record<string, number>>} */
const units = {
  force: { N: 1, kN: 1e3, newton: 1, newtons: 1 },
  acceleration: {
    "m/s/s": 1, "m/s²": 1, "m/s^2": 1, "m/s2": 1, "N/kg": 1, "m s^-2": 1, "m s⁻²": 1,
    "m s-2": 1, "ms-2": 1, "ms^-2": 1, "m·s⁻²": 1, "m·s^-2": 1, "ms⁻²": 1,
  },
  speed: {
    "m/s": 1, "km/s": 1e3, "km/h": 1 / 3.6, "m s^-1": 1, "m s⁻¹": 1, "m s-1": 1, "ms-1": 1,
    "ms^-1": 1, "m·s⁻¹": 1, "m·s^-1": 1, "ms⁻¹": 1,
    "km s^-1": 1e3, "km s⁻¹": 1e3, "km s-1": 1e3, "kms-1": 1e3, "kms^-1": 1e3, "km·s⁻¹": 1e3,
    "km·s^-1": 1e3, "kms⁻¹": 1e3,
  },
  time: {
    s: 1, sec: 1, secs: 1, second: 1, seconds: 1, min: 60, mins: 60, minute: 60, minutes: 60,
    h: 3600, hr: 3600, hrs: 3600, hour: 3600, hours: 3600, d: 86400, day: 86400, days: 86400,
    yr: 365.25 * 86400, yrs: 365.25 * 86400, year: 365.25 * 86400, years: 365.25 * 86400,
  },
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
const ePower = /^ ?[eE] ?([+-]?\d+)/;
// "x 10^4", "x10**4", "x10⁴", and "x10-8" with its sign but no caret, as a
// calculator's display reads.
const timesTen =
  /^ ?[xX*·×⋅∙] ?10 ?(?:(?:\^|\*\*) ?\(?([+-]?\d+)\)?|([⁺⁻]?[⁰¹²³⁴⁵⁶⁷⁸⁹]+)|([+-]\d+))/;
// A power of ten written with nothing after its sign: "x10", "x 10^", "e".
const timesTenAlone = /^ ?[xX*·×⋅∙] ?10 ?(?:(?:\^|\*\*) ?)?(?![\d.,(⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻+-])/;
const eAlone = /^ ?[eE] ?[+-]?(?![\d ]|[a-zA-Z])/;
const calculation = /^ ?([-+*/×·÷^]|[xX] ?\d)/;

/**
 * The unit typed, as read for `quantity`: what one of it is in the field's
 * own unit, or undefined.
 * @param {string} unit
 * @param {Quantity} quantity
 */
function factorOf(unit, quantity) {
  const own = units[quantity];
  if (own[unit] !== undefined) return own[unit];
  const lower = unit.toLowerCase();
  return lower.length > 2 && own[lower] !== undefined ? own[lower] : undefined;
}

/**
 * The significant figures of a number typed as its whole part and fraction.
 * @param {string} integer digits
 * @param {string} fraction digits after the point, or ""
 */
function figuresOf(integer, fraction) {
  const digits = (integer + fraction).replace(/^0+/, "");
  return fraction ? digits.length : digits.replace(/0+$/, "").length;
}

/**
 * Reads the text a student typed for a `quantity`.
 * @param {string} typed
 * @param {Quantity} quantity
 * @returns {Reading}
 */
export function readAnswer(typed, quantity) {
  const text = typed.trim().replace(/[\u2212\u2012\u2013\uFE63\uFF0D]/g, "-")
    .replace(/[\s\u00a0\u2009\u202f]+/g, " ").replace(/(?<=[\d\w²¹⁻])\.$/, "");
  if (!text) return { empty: true };
  const number = numberPart.exec(text);
  const [whole, sign, integer, mark, fraction] = /** @type {RegExpExecArray} */ (number);
  if (!integer && !fraction) {
    return { problem: /^[a-zA-Z]/.test(text) ? "Cannot read words: " + howToWrite + "."
                                             : "Cannot read the number: " + howToWrite + "." };
  }
  let rest = text.slice(whole.length);
  let exponent = "0";
  const e = ePower.exec(rest);
  const ten = e ? null : timesTen.exec(rest);
  if (e) {
    exponent = e[1];
    rest = rest.slice(e[0].length);
  } else if (ten) {
    exponent = ten[1] !== undefined ? ten[1] : ten[3] !== undefined ? ten[3]
      : [...ten[2]].map((c) => c === "⁻" ? "-" : c === "⁺" ? "+" : superscript.indexOf(c)).join("");
    rest = rest.slice(ten[0].length);
  } else if (eAlone.test(rest) || timesTenAlone.test(rest)) {
    return { problem: "Cannot read the number: the power of ten has no exponent. Write it " +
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
    const own = factorOf(unit, quantity);
    if (own !== undefined) {
      factor = own;
    } else if (/^[\d.,]/.test(unit)) {
      return { problem: "Cannot read the number: " + howToWrite + "." };
    } else {
      const other = /** @type {Quantity[]} */ (Object.keys(units))
        .some((q) => factorOf(unit, q) !== undefined) || givenUnits.includes(unit);
      return { problem: other ? `${unit} is not a unit of ${named[quantity]}.`
                              : `Cannot read the unit "${unit}": it is ${named[quantity]}, ` +
                                "or write the number alone." };
    }
  }
  const digits = (integer || "0").replace(/ /g, "");
  const value = Number(`${sign}${digits}.${fraction || "0"}e${exponent}`);
  return Number.isFinite(value)
    ? { value: value * factor, figures: figuresOf(digits, fraction || ""), factor, text }
    : { problem: "Cannot read the number: it is too large." };
}
