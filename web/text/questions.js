// The program's questions in its text and bytes: where a question opens,
// where the last whole one ends, their numbers, and the worksheet and key
// made of them. Plain functions, with no page in them.

/**
 * The length of the longest start of `bytes` that ends with a whole
 * question (its answers and the empty line after them), or -1 when it
 * holds none. Three line ends in a row come between two questions (an
 * empty line, then the line end that opens the next) and nowhere else; the
 * start ends after the first two.
 * @param {Uint8Array} bytes the program's output from its beginning
 * @returns {number}
 */
export function wholeQuestionsEnd(bytes) {
  for (let end = bytes.length - 3; end >= 0; --end) {
    if (bytes[end] === 10 && bytes[end + 1] === 10 && bytes[end + 2] === 10) {
      return end + 2;
    }
  }
  return -1;
}

/**
 * Where the first question in `bytes` at or after `from` opens: the line
 * end that begins it, after the empty line that ends the one before (three
 * line ends in a row). -1 if none does.
 * @param {Uint8Array} bytes a stretch of the program's output
 * @param {number} from
 * @returns {number}
 */
export function questionStart(bytes, from) {
  for (let at = bytes.indexOf(10, Math.max(0, from - 2)); at >= 0 && at + 2 < bytes.length;
    at = bytes.indexOf(10, at + 1)) {
    if (bytes[at + 1] === 10 && bytes[at + 2] === 10) return at + 2;
  }
  return -1;
}

// A question's first line: its number, a full stop and "A".
const questionOpening = /\n(?=[0-9]+\. A )/;
/** A question's first line, with its number. */
export const questionLine = /^([0-9]+)\. A /;
/** The lines of a question's answer block: "Answers:" and its six answers. */
export const answersLines = 7;

/**
 * The number of the last question that starts in `text`, 0 if none does.
 * @param {string} text
 * @returns {number}
 */
export function lastQuestionNumber(text) {
  const numbers = text.match(/\n[0-9]+(?=\. A )/g);
  return numbers ? Number(numbers[numbers.length - 1]) : 0;
}

/**
 * `text` cut before each question: the first part is what comes before
 * the first question, and each other part begins with the line end that
 * opens its question and ends where the next begins.
 * @param {string} text
 * @returns {string[]}
 */
export function splitQuestions(text) {
  return text.split(questionOpening).map((part, i) => (i > 0 ? "\n" : "") + part);
}

/** @typedef {{number: number, statement: string}} QuestionText a question's statement as written */

/**
 * @typedef {object} Worksheet the log's questions, for paper
 * @property {string} title the program's title and its note, if the text
 *   holds them
 * @property {QuestionText[]} questions each question's first line (with
 *   its number) and the rest of its statement
 * @property {{number: number, answers: string}[]} key each question's six
 *   answer lines, for the questions whose answers are whole
 */

/**
 * The questions in the program's `text`, cut into a worksheet and its key.
 * @param {string} text
 * @returns {Worksheet}
 */
export function worksheet(text) {
  const [before, ...parts] = splitQuestions(text);
  const opening = before.split("\n");
  const title = opening[0] === "Tolvane" ? opening.slice(0, 2).join("\n") : "";
  /** @type {Worksheet} */
  const sheet = { title, questions: [], key: [] };
  for (const part of parts) {
    const lines = part.slice(1).split("\n");
    const number = Number(/** @type {RegExpMatchArray} */ (lines[0].match(questionLine))[1]);
    const blank = lines.indexOf("");
    sheet.questions.push({
      number, statement: (blank < 0 ? lines : lines.slice(0, blank)).join("\n"),
    });
    const at = lines.indexOf("Answers:");
    const answers = at < 0 ? [] : lines.slice(at + 1, at + answersLines);
    if (answers.length === answersLines - 1 && !answers.includes("") &&
        lines.length > at + answersLines) {
      sheet.key.push({ number, answers: answers.join("\n") });
    }
  }
  return sheet;
}

// A question's statement: its number, the bodies, the masses and the radius.
const statement = /([0-9]+)\. A ([a-z]+) of mass ([0-9.e+-]+) kg is orbiting around a ([a-z]+) of mass ([0-9.e+-]+) kg\nat a radius of ([0-9.e+-]+) m\.\n/g;

/**
 * @typedef {object} OrbitQuestion a question as its statement gives it
 * @property {number} number
 * @property {string} small the orbiting body's name
 * @property {string} big the central body's name
 * @property {number} m the orbiting body's mass, kg
 * @property {number} M the central body's mass, kg
 * @property {number} r the orbit's radius, m
 */

/**
 * The last statement in `text` of the question numbered `number`, its
 * values exact (each has at most four significant digits, all shown); null
 * if `text` holds none.
 * @param {string} text
 * @param {number} number
 * @returns {OrbitQuestion | null}
 */
export const statementOf = (text, number) => statementsOf(text).get(number) || null;

/**
 * The log's `text` cut into its runs, each from the program's title on:
 * the first may be only the end of a run whose start the log no longer
 * keeps (`whole` false).
 * @param {string} text
 * @returns {{text: string, whole: boolean}[]}
 */
export function splitRuns(text) {
  const starts = [...text.matchAll(/(?:^|\n)(?=Tolvane\n\(NOTE: )/g)]
    .map((match) => match.index + (match[0] ? 1 : 0));
  const runs = [];
  if (starts.length === 0 || starts[0] > 0) {
    const end = starts.length ? starts[0] : text.length;
    if (text.slice(0, end).trim()) runs.push({ text: text.slice(0, end), whole: false });
  }
  starts.forEach((start, i) => {
    runs.push({ text: text.slice(start, i + 1 < starts.length ? starts[i + 1] : text.length),
                whole: true });
  });
  return runs;
}

/**
 * Every question stated in `text`, one run's, by its number: the last
 * statement of each number where there are more.
 * @param {string} text
 * @returns {Map<number, OrbitQuestion>}
 */
export function statementsOf(text) {
  /** @type {Map<number, OrbitQuestion>} */
  const found = new Map();
  for (const match of text.matchAll(statement)) {
    const number = Number(match[1]);
    found.set(number, { number, small: match[2], m: Number(match[3]), big: match[4],
                        M: Number(match[5]), r: Number(match[6]) });
  }
  return found;
}
