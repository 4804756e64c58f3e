// The program's text in lines, in its text and in its bytes: where its
// lines end, where the last of them start, where a write cut a character,
// how pasted text becomes lines and which prompt the text ends with. Plain
// functions, with no page in them.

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

/**
 * What a screen reader is told at a prompt, from the newest of the log's
 * `text`: how many questions the program wrote since the last prompt (or
 * the start of the text), if any, and how to read them, then the prompt.
 * @param {string} text
 * @param {number} most the longest the prompt is said
 */
export function saidAtPrompt(text, most) {
  const asked = text.lastIndexOf("Number of questions?", text.length - 2);
  const numbers = text.slice(asked < 0 ? 0 : asked).match(/\n[0-9]+(?=\. A )/g);
  const prompt = promptOf(text, most);
  if (!numbers) return prompt;
  const count = Number(numbers[numbers.length - 1]);
  return `The program wrote ${count} ${count === 1 ? "question" : "questions"}. Tab to ` +
         `the console to read them. ${prompt}`;
}

/**
 * What to say of a run that ended at once at its count `line`, when the
 * line does not begin with a number (blanks, a sign, digits), as the
 * program reads it; null when it does, or none was read.
 * @param {string | null} line
 * @returns {string | null}
 */
export function notANumber(line) {
  if (line === null || /^[ \t\n\v\f\r]*[+-]?[0-9]/.test(line)) return null;
  const said = line.length > 40 ? line.slice(0, 40) + "…" : line;
  return "The program ended: " + (line ? `"${said}" does not begin with a number`
                                       : "the line was empty, not a number") +
      ". Press Run again and type a number, such as 5.";
}

/**
 * What the page says of how a run ended: it `failed` with that message
 * (or null), the stop asked for met it (`stop`: "stopped", came "late",
 * or "none"), and `line` is the first line the program read (or null).
 * @param {string | null} failed
 * @param {"stopped" | "late" | "none"} stop
 * @param {string | null} line
 */
export function endingOf(failed, stop, line) {
  if (failed !== null) {
    return "The run failed: " + failed + ". Save as text keeps what it wrote; Run again " +
        "starts a new run.";
  }
  if (stop === "stopped") return "You stopped the run. Save as text keeps what it wrote.";
  if (stop === "late") return "The program had already ended when you pressed Stop.";
  return notANumber(line) || "The program has ended.";
}
