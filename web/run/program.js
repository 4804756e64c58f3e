// The program's instances: the one whose runs the log shows, and one more,
// made when first wanted, that runs sets out of view (a class set's
// students, one after another) without touching the first. Each run is
// given its clock second: the program reads the clock once, as it starts.

import { clockFor, codeAt } from "../text/codes.js";

/**
 * Calls `call` with the clock at `code`'s second, as the program reads it.
 * @template T
 * @param {number} code
 * @param {() => T} call
 * @returns {T}
 */
export function withClock(code, call) {
  const now = Date.now;
  Date.now = () => clockFor(code);
  try {
    return call();
  } finally {
    Date.now = now;
  }
}

/** The code of a run started now. */
export const codeNow = () => codeAt(Date.now());

/**
 * Makes an instance of the program on `module`, the object that holds the
 * page's hooks; settles once it may run.
 * @param {Partial<TolvaneModule>} module
 * @returns {Promise<TolvaneModule>}
 */
export function makeProgram(module) {
  return createTolvane(module);
}

/** @type {Promise<TolvaneModule> | null} */
let outOfView = null;
/** @type {Uint8Array[]} the lines the run out of view reads, in order */
let lines = [];
/** @type {string[]} */
let written = [];
const decoder = new TextDecoder();
const encoder = new TextEncoder();

/**
 * The program's text for a run at `code`'s second given `typed` lines,
 * run out of view; runs one at a time, each after the last has settled,
 * whoever asks for them.
 * @param {number} code
 * @param {string[]} typed
 * @returns {Promise<string>}
 */
export function textOfRun(code, typed) {
  const text = queued.then(() => runOutOfView(code, typed));
  queued = text.catch(() => {});
  return text;
}
// The run out of view before the next.
/** @type {Promise<unknown>} */
let queued = Promise.resolve();

/** @param {number} code @param {string[]} typed @returns {Promise<string>} */
async function runOutOfView(code, typed) {
  if (!outOfView) {
    outOfView = makeProgram({
      tolvaneWrite(view) {
        written.push(decoder.decode(view, { stream: true }));
        return 0;
      },
      tolvaneYield: () => Promise.resolve(),
      async tolvaneRead(size) {
        const line = lines.shift();
        if (!line) return new Uint8Array(0);
        if (line.length > size) lines.unshift(line.subarray(size));
        return line.subarray(0, size);
      },
    });
  }
  const program = await outOfView;
  lines = typed.map((line) => encoder.encode(line + "\n"));
  written = [];
  await withClock(code, () => program.ccall("main", "number", [], [], { async: true }));
  program._tolvane_page_flush();
  written.push(decoder.decode());
  return written.join("");
}
