// The line field: what the user types for the program, a line at a time,
// kept in order when the program is not yet reading, as a console keeps
// what is typed ahead. Pasted text with line ends is taken as lines.

import { pastedLines } from "../text/lines.js";

/**
 * Lines from `input`, sent by submitting `form`.
 * @param {HTMLFormElement} form
 * @param {HTMLInputElement} input
 * @param {() => boolean} open whether the program may still read lines
 */
export function createField(form, input, open) {
  /** @type {string[]} lines sent and not yet read */
  let typed = [];
  /** @type {((line: string | null) => void) | null} hands a line to a waiting read */
  let wanted = null;

  // Hands the field's line to the program, or keeps it for its next read.
  function send() {
    if (!open()) return;
    const line = input.value;
    input.value = "";
    performance.mark("tolvane-sent");
    if (wanted) {
      const take = wanted;
      wanted = null;
      take(line);
    } else {
      typed.push(line);
    }
  }

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    send();
  });
  // Each line end of a paste sends the line before it; what follows the
  // last stays in the field. A one-line field would join them into one.
  input.addEventListener("paste", (event) => {
    const text = event.clipboardData && event.clipboardData.getData("text/plain");
    if (!text || !/[\r\n]/.test(text)) return;
    event.preventDefault();
    const lines = pastedLines(text);
    input.setRangeText(lines[0], input.selectionStart || 0,
                       input.selectionEnd || 0, "end");
    for (let i = 1; i < lines.length; ++i) {
      send();
      input.value = lines[i];
    }
  });

  return {
    /** Whether a line typed ahead waits to be read. */
    typedAhead: () => typed.length > 0,
    /**
     * The next line sent, without its line end: one typed ahead at once,
     * else when the user sends one; null once the input has ended.
     * @returns {Promise<string | null>}
     */
    next() {
      const line = typed.shift();
      if (line !== undefined) return Promise.resolve(line);
      return new Promise((take) => { wanted = take; });
    },
    /** @param {string} line a line to read as if typed ahead */
    ahead(line) {
      typed.push(line);
    },
    /** Ends the input: a read waiting for a line gets none. */
    end() {
      const take = wanted;
      wanted = null;
      typed = [];
      if (take) take(null);
    },
    /** Forgets lines typed ahead, for a new run. */
    reset() {
      typed = [];
      wanted = null;
    },
  };
}
