// Where the record of practice lives: this browser's storage for this page
// (for a page opened from a file, the browser's storage for files), asked
// to be kept for good. Each change reads the record again first and merges
// into it, so that two tabs of the page add to one record and lose none of
// each other's checks. Nothing is sent anywhere.

import { merge, readRecord, recordText } from "./record.js";

/** @typedef {import("./record.js").Check} Check */

// The key the record is kept under, and the one a record that could not be
// read is moved to, so that a damaged record is never written over.
const kept = "tolvane-record";
const damaged = "tolvane-record-damaged";

/**
 * The record in this browser; `said(words)` is told when it cannot be
 * kept or read.
 * @param {(words: string) => void} said
 */
export function createStore(said) {
  let asked = false;

  /** @returns {Check[]} */
  function load() {
    let text = null;
    try {
      text = localStorage.getItem(kept);
    } catch {
      return [];
    }
    if (text === null) return [];
    const read = readRecord(text);
    if ("checks" in read) return read.checks;
    try {
      localStorage.setItem(damaged, text);
      localStorage.removeItem(kept);
    } catch {
      // Left where it is: it is read again, and refused again, next time.
    }
    said(`The record kept in this browser could not be read (${read.problem}); it was put ` +
         "aside, and a new record begins.");
    return [];
  }

  /**
   * Merges `more` into the record (or what `more(checks)` makes of the
   * record as kept); returns how many were new, or -1 when the browser
   * would not keep them.
   * @param {Check[] | ((checks: Check[]) => Check[])} more
   */
  function add(more) {
    if (!asked) {
      asked = true;
      // Kept for good if the browser agrees; it may keep it anyway.
      navigator.storage?.persist?.().catch(() => {});
    }
    const now = load();
    const merged = merge(now, typeof more === "function" ? more(now) : more);
    try {
      localStorage.setItem(kept, recordText(merged.checks));
    } catch {
      said("This browser would not keep the record: it may be full, or keep nothing for " +
           "this page.");
      return -1;
    }
    return merged.added;
  }

  return {
    load,
    add,
    /** Erases the record; returns whether it is gone. */
    erase() {
      try {
        localStorage.removeItem(kept);
        return true;
      } catch {
        return false;
      }
    },
  };
}
