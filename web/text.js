// The program's text as the page needs to know it: where its lines end,
// where a question starts and where a whole question ends, in its text and
// in its bytes, and how pasted text becomes lines. Plain functions, with no
// page in them.

/**
 * The line ends in `text`.
 * @param {string} text
 * @returns {number}
 */
export function countLines(text) {
  let count = 0;
  for (let at = text.indexOf("\n"); at >= 0; at = text.indexOf("\n", at + 1)) {
    ++count;
  }
  return count;
}

/**
 * Where to cut `text` so that its first part fills at most `room`
 * characters and ends at a line end: after the last line end within
 * `room`, else after the first one past it, else at the end of the text.
 * @param {string} text
 * @param {number} room characters, at least 0
 * @returns {number} the first part's length, between 1 and text.length
 */
export function lineCut(text, room) {
  if (text.length <= room) return text.length;
  return text.lastIndexOf("\n", Math.max(0, room - 1)) + 1 ||
      text.indexOf("\n", room) + 1 || text.length;
}

/**
 * The lines of pasted text, split at each line end (CR LF, CR or LF). The
 * last is what follows the last line end, empty if the text ends with one.
 * @param {string} text
 * @returns {string[]}
 */
export function pastedLines(text) {
  return text.split(/\r\n|\r|\n/);
}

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

/**
 * Where the text that holds the last `lines` line ends of `bytes` starts:
 * just after the line end before them. -1 when `bytes` holds no more than
 * `lines` line ends, so that the start is not known.
 * @param {Uint8Array} bytes
 * @param {number} lines at least 0
 * @returns {number}
 */
export function linesStart(bytes, lines) {
  let at = bytes.length;
  for (let count = 0; count <= lines; ++count) {
    at = at > 0 ? bytes.lastIndexOf(10, at - 1) : -1;
    if (at < 0) return -1;
  }
  return at + 1;
}

/**
 * The length of the longest start of `bytes` that ends with a whole UTF-8
 * character: a write of the program's may end inside one.
 * @param {Uint8Array} bytes
 * @returns {number}
 */
export function wholeCharsEnd(bytes) {
  for (let at = bytes.length - 1; at >= 0 && at >= bytes.length - 4; --at) {
    const byte = bytes[at];
    if ((byte & 0xc0) === 0x80) continue;  // a continuation byte
    const length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
    return at + length <= bytes.length ? bytes.length : at;
  }
  return bytes.length;
}

// A question's first line: its number, a full stop and "A".
const questionOpening = /\n(?=[0-9]+\. A )/;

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

/**
 * The prompt that `text` ends with: its last line that is not blank,
 * trimmed, and at most `most` characters of that line's end.
 * @param {string} text the program's latest output
 * @param {number} most
 * @returns {string}
 */
export function promptOf(text, most) {
  const lines = text.split("\n").filter((line) => line.trim() !== "");
  const last = lines.length ? lines[lines.length - 1].trim() : "";
  return last.length > most ? last.slice(last.length - most) : last;
}

// The line that opens a question's answer block, and the lines in the block
// with it: "Answers:" and its six answers.
const answersLine = "Answers:\n";
const answersLines = 7;
// A question's first line, with its number.
const questionLine = /^([0-9]+)\. A /;

/**
 * @typedef {object} Piece a run of text as the log shows it
 * @property {string} text
 * @property {number} answers 0 for text outside an answer block; else the
 *   number of the question whose answers it is
 * @property {boolean} opens whether it begins its answer block
 */

/**
 * A scanner that cuts the program's text, given in pieces as it comes,
 * into runs outside and inside the questions' answer blocks. A piece that
 * ends with what may be the start of "Answers:" keeps it for the next.
 */
export function createAnswerScanner() {
  // Lines of the answer block still to come; 0 outside one.
  let left = 0;
  let question = 0;
  let atLineStart = true;
  // The current line's start, read for a question's number.
  let head = "";
  let held = "";

  /**
   * @param {string} text the next piece of the program's text
   * @returns {Piece[]}
   */
  function scan(text) {
    text = held + text;
    held = "";
    /** @type {Piece[]} */
    const pieces = [];
    let start = 0;
    let at = 0;
    // Ends the current run at `end`.
    const cut = (/** @type {number} */ end, /** @type {boolean} */ inside) => {
      if (end > start) {
        pieces.push({ text: text.slice(start, end), answers: inside ? question : 0,
                      opens: false });
      }
      start = end;
    };
    while (at < text.length) {
      if (atLineStart && left === 0) {
        const rest = text.slice(at, at + answersLine.length);
        if (rest === answersLine) {
          cut(at, false);
          pieces.push({ text: "", answers: question, opens: true });
          left = answersLines;
        } else if (at + rest.length === text.length && answersLine.startsWith(rest)) {
          cut(at, false);
          held = rest;
          return pieces;
        }
      }
      const end = text.indexOf("\n", at);
      const lineEnd = end < 0 ? text.length : end + 1;
      if (left === 0) {
        head = (atLineStart ? "" : head) + text.slice(at, Math.min(lineEnd, at + 24));
        const number = head.match(questionLine);
        if (number) question = Number(number[1]);
      }
      at = lineEnd;
      atLineStart = end >= 0;
      if (atLineStart && left > 0 && --left === 0) cut(at, true);
    }
    cut(at, left > 0);
    return pieces;
  }

  return {
    scan,
    /** What a piece held back, to be shown as it is. @returns {string} */
    flush() {
      const rest = held;
      held = "";
      return rest;
    },
  };
}

/**
 * @typedef {object} Worksheet the log's questions, for paper
 * @property {string} title the program's title and its note, if the text
 *   holds them
 * @property {{number: number, statement: string}[]} questions each
 *   question's first line (with its number) and the rest of its statement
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
