// Set codes: a run's code is the clock second its program was seeded with,
// as the unsigned 32-bit value the program takes of it, in decimal digits.
// Codes typed or given in the page's address are read strictly, and a class
// set's codes are worked out from the second it was made in. No page in it.

/** The largest code: the largest unsigned 32-bit value. */
export const largestCode = 4294967295;

/**
 * @typedef {object} CodedRun a run of the program and its set code
 * @property {number} code the clock second it ran at
 * @property {string} text the program's text
 * @property {boolean} whole whether the text holds the run from its start
 */
/** The most students a class set has: its codes are this many a second. */
export const mostStudents = 200;
/** The most questions a link may answer the prompt with. */
export const mostLinkQuestions = 1000;

const whatACodeIs = "a set code is 1 to 10 digits (0 to 9), at most 4294967295, " +
                    "as printed after \"Set\" on a sheet";

/**
 * The code of a run whose program reads the clock at `ms` (milliseconds
 * since 1970): the second as the program's clock gives it, truncated, taken
 * modulo 2^32 as the program's unsigned 32-bit seed.
 * @param {number} ms
 */
export const codeAt = (ms) => (ms / 1e3 | 0) >>> 0;

/**
 * The milliseconds a clock must give for the program to read `code`: the
 * middle of that second (the program's 32-bit read of a later second
 * wraps to the same code).
 * @param {number} code 0 to 4294967295
 */
export const clockFor = (code) => code * 1e3 + 500;

/**
 * Reads `text` as a set code: 1 to 10 ASCII digits worth at most
 * 4294967295, nothing else.
 * @param {string} text
 * @returns {{code: number} | {problem: string}}
 */
export function readCode(text) {
  if (text === "") return { problem: `Type a set code: ${whatACodeIs}.` };
  if (/^[0-9]{1,10}$/.test(text) && Number(text) <= largestCode) return { code: Number(text) };
  return { problem: `"${shown(text)}" is not a set code: ${whatACodeIs}.` };
}

/**
 * @typedef {object} Link what the page's address asks for
 * @property {number} [code] the set to open
 * @property {number} [questions] the count to answer its prompt with
 * @property {{first: number, students: number, questions: number}} [classSet] the
 *   class set to make again: its first code, its students and their questions
 * @property {string} [problem] what is wrong with the link, naming the value
 */

/** The longest fragment a link to a set may have; any link the page makes is shorter. */
export const mostLinkChars = 200;

/**
 * Reads the address's fragment `hash` ("#set=CODE" or
 * "#set=CODE&questions=K", K from 1 to 1000): null when there is none, or
 * it asks for How to use ("#how-to"), which opens no set. Any other
 * fragment is a link the page cannot follow, and its problem names what
 * the page did not understand.
 * @param {string} hash with its "#", or ""
 * @returns {Link | null}
 */
export function readLink(hash) {
  const fragment = hash.startsWith("#") ? hash.slice(1) : hash;
  if (fragment === "" || fragment === "how-to") return null;
  if (fragment.length > mostLinkChars) {
    return { problem: `This link's part after # is ${fragment.length.toLocaleString("en")} ` +
                      `characters long, more than a link to a set ever is (${mostLinkChars}): ` +
                      "a link to a set is #set=CODE, or #set=CODE&questions=K." };
  }
  /** @type {[string, string][]} */
  const pairs = fragment.split("&").map((pair) => {
    const at = pair.indexOf("=");
    return at < 0 ? [pair, ""] : [pair.slice(0, at), pair.slice(at + 1)];
  });
  /** @type {Record<string, string>} */
  const given = {};
  for (const [name, value] of pairs) {
    if (!["set", "questions", "class", "students"].includes(name)) {
      return { problem: `This link has "${shown(name)}", which the page does not know: a ` +
                        "link to a set is #set=CODE, or #set=CODE&questions=K." };
    }
    if (name in given) return { problem: `This link gives "${name}" twice.` };
    given[name] = value;
  }
  if ("class" in given || "students" in given) return readClassLink(given);
  if (!("set" in given)) {
    return { problem: "This link gives a number of questions but no set code: a link to a " +
                      "set is #set=CODE&questions=K." };
  }
  const code = readCode(given.set);
  if ("problem" in code) {
    return { problem: `This link's set code "${shown(given.set)}" is not one: ${whatACodeIs}.` };
  }
  if (!("questions" in given)) return { code: code.code };
  const questions = given.questions;
  if (!/^[0-9]{1,4}$/.test(questions) || Number(questions) < 1 ||
      Number(questions) > mostLinkQuestions) {
    return { problem: `This link's number of questions "${shown(questions)}" is not a ` +
                      `number from 1 to ${mostLinkQuestions}.` };
  }
  return { code: code.code, questions: Number(questions) };
}

/**
 * Reads a link to a class set, `given` by name: its first code, its
 * students (1 to 200) and their questions (1 to 50), all three and nothing
 * else.
 * @param {Record<string, string>} given
 * @returns {Link}
 */
function readClassLink(given) {
  const form = "a link to a class set is #class=FIRST&students=S&questions=K.";
  if ("set" in given) return { problem: `This link gives both a set and a class set: ${form}` };
  for (const name of ["class", "students", "questions"]) {
    if (!(name in given)) return { problem: `This link gives no "${name}": ${form}` };
  }
  const first = readCode(given.class);
  if ("problem" in first) {
    return { problem: `This link's first code "${shown(given.class)}" is not a set code: ` +
                      `${whatACodeIs}.` };
  }
  /** @param {string} value @param {number} most */
  const count = (value, most) => /^[0-9]{1,4}$/.test(value) ? readCount(value, most) : null;
  const students = count(given.students, mostStudents);
  const questions = count(given.questions, mostClassQuestions);
  if (students === null) {
    return { problem: `This link's number of students "${shown(given.students)}" is not a ` +
                      `number from 1 to ${mostStudents}.` };
  }
  if (questions === null) {
    return { problem: `This link's number of questions "${shown(given.questions)}" is not a ` +
                      `number from 1 to ${mostClassQuestions}.` };
  }
  return { classSet: { first: first.code, students, questions } };
}

/** @param {string} text @returns {string} at most 24 of its characters */
const shown = (text) => text.length > 24 ? text.slice(0, 24) + "…" : text;

/**
 * The link to set `code` with `questions` questions, at the page's address
 * `address` (its fragment left out).
 * @param {string} address
 * @param {number} code
 * @param {number} questions
 */
export function linkTo(address, code, questions) {
  return `${address.replace(/#.*$/, "")}#set=${code}&questions=${questions}`;
}

/**
 * The codes of a class set of `students` made in clock second `second`:
 * student k (from 1) gets (200 × second + k − 1) modulo 2^32, so that the
 * codes of one set are distinct, and those of two sets made at different
 * seconds are too while the seconds are under 2^32 / 200 apart (248 days).
 * @param {number} second
 * @param {number} students 1 to 200
 * @returns {number[]}
 */
export function classCodes(second, students) {
  return codesFrom((mostStudents * (second >>> 0)) % 0x100000000, students);
}

/**
 * The codes of a class set of `students` whose first code is `first`: the
 * same codes again, so that a class set is made again from its link.
 * @param {number} first
 * @param {number} students
 */
export const codesFrom = (first, students) =>
  Array.from({ length: students }, (_, k) => (first + k) % 0x100000000);

/** The most questions each student of a class set has. */
export const mostClassQuestions = 50;

/**
 * The link that makes again the class set of `students` sets of
 * `questions` questions whose first code is `first`, at the page's
 * address `address` (its fragment left out).
 * @param {string} address
 * @param {number} first
 * @param {number} students
 * @param {number} questions
 */
export function classLinkTo(address, first, students, questions) {
  return `${address.replace(/#.*$/, "")}#class=${first}&students=${students}&questions=${questions}`;
}

/**
 * Reads `text` as a whole number from 1 to `most`, as a class set's fields
 * take them.
 * @param {string} text
 * @param {number} most
 * @returns {number | null}
 */
export function readCount(text, most) {
  const trimmed = text.trim();
  if (!/^[0-9]{1,4}$/.test(trimmed)) return null;
  const value = Number(trimmed);
  return value >= 1 && value <= most ? value : null;
}
