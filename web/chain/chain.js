// The answer chain: a question's five answers (F, am, aM, v, T) in the
// program's order, what each is called, and which earlier answer each is
// worked from and how, with the constants the program works them with and
// the words the page uses of G and of a power of ten out. Marking, slips,
// the working, printing, the exports and the tests' model all take them
// from here. No page in it.

/**
 * The program's answer `which` (0 to 4: F, am, aM, v, T) of a question with
 * masses `m`, `M` (kg) and radius `r` (m), as it works it.
 * @typedef {(m: number, M: number, r: number, which: number) => number} Solve
 */

/** The gravitational constant, N m²/kg². */
export const G = 6.67e-11;
/** G as the question, the worksheet and the exports give it. */
export const G_TEXT = "6.67e-11";
/** The sentence that gives G beside a question's answers. */
export const G_GIVEN = `The answers use G = ${G_TEXT} N m²/kg².`;
/** π as the program takes it: π rounded to single precision. */
export const PI = 3.1415927410125732;
/** 2π, formed as the program forms it: π + π. */
export const TWO_PI = PI + PI;

/** @typedef {"force" | "acceleration" | "speed" | "time"} Quantity */

/**
 * @typedef {object} Link one answer of the chain
 * @property {string} symbol the program's name for it
 * @property {Quantity} quantity what kind of value it is, for reading
 * @property {string} unit the SI unit it is given in
 * @property {number} from the answer it is worked from (-1 for F)
 * @property {(earlier: number, m: number, M: number, r: number) => number} follow
 *   this answer worked from that one's value
 */

/** @type {Link[]} the five answers, in the program's order */
export const CHAIN = [
  { symbol: "F", quantity: "force", unit: "N", from: -1, follow: () => NaN },
  { symbol: "am", quantity: "acceleration", unit: "m/s/s", from: 0, follow: (F, m) => F / m },
  { symbol: "aM", quantity: "acceleration", unit: "m/s/s", from: 0,
    follow: (F, m, M) => F / M },
  { symbol: "v", quantity: "speed", unit: "m/s", from: 1,
    follow: (am, m, M, r) => Math.sqrt(am * r) },
  { symbol: "T", quantity: "time", unit: "s", from: 3, follow: (v, m, M, r) => TWO_PI * r / v },
];

/**
 * The force, as the program works it, N, for masses `m`, `M` (kg) at
 * radius `r` (m): the chain's first answer, which follows from none.
 * @param {number} m
 * @param {number} M
 * @param {number} r
 */
export const forceOf = (m, M, r) => G * m * M / (r * r);

/**
 * The program's five answers of a question with masses `m`, `M` (kg) and
 * radius `r` (m), from `solve`, in the chain's order.
 * @param {Solve} solve
 * @param {{m: number, M: number, r: number}} question
 * @returns {number[]}
 */
export const answersOf = (solve, { m, M, r }) => CHAIN.map((_, which) => solve(m, M, r, which));

/**
 * @typedef {object} AnswerField one of the five answers as a student gives it
 * @property {string} label its words, with its unit
 * @property {Quantity} quantity
 * @property {string} unit the field's own unit
 * @property {string} name what feedback calls the student's answer to it
 */

/**
 * The five answers of a question about a `small` body around a `big` one,
 * in the chain's order: the two forces are equal in size, so they are one
 * answer.
 * @param {string} small
 * @param {string} big
 * @returns {AnswerField[]}
 */
export function answerFields(small, big) {
  const words = [
    ["Force on each body", "your force"],
    [`Acceleration of the ${small}`, `your acceleration of the ${small}`],
    [`Acceleration of the ${big}`, `your acceleration of the ${big}`],
    [`Orbital speed of the ${small}`, "your speed"],
    [`Period of the ${small}`, "your period"],
  ];
  return CHAIN.map((link, i) => ({
    label: `${words[i][0]} (${link.unit})`, quantity: link.quantity, unit: link.unit,
    name: words[i][1],
  }));
}

/**
 * What the page says of an answer that is 10^|k| times too small (k > 0)
 * or too large (k < 0), after "Not correct yet: ".
 * @param {number} k
 */
export const powerHint = (k) => `it is 10^${Math.abs(k)} times too ${k > 0 ? "small" : "large"}: ` +
  "check each unit and power of ten (km for m, g for kg)";

/**
 * The same, where the answer is read as a plain number in `unit` (a
 * school's system): a unit or prefix typed after it is not read, so the
 * student is told how to write it rather than blamed for it.
 * @param {number} k
 * @param {string} unit
 */
export const plainPowerHint = (k, unit) =>
  `it is 10^${Math.abs(k)} times too ${k > 0 ? "small" : "large"}: write the answer in ${unit} ` +
  "as a plain number, with no unit or prefix after it, and check each power of ten";

/** The five answers in general words, whatever the bodies: a record's parts. */
export const PART_NAMES = ["Force", "Acceleration of the orbiting body",
                           "Acceleration of the central body", "Orbital speed", "Period"];
