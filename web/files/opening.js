// Files the user hands the page: read only up to a size, and only as text
// that a strict reader then takes or refuses.

import { messageOf } from "./download.js";

/**
 * What `read` makes of `file`'s text, or what is wrong: a file larger
 * than `most` bytes (a `kind` is never that large) is refused unread.
 * @template T
 * @param {File} file
 * @param {number} most
 * @param {string} kind what the file should be, as "a record"
 * @param {(text: string) => T | {problem: string}} read
 * @returns {Promise<T | {problem: string}>}
 */
export async function openFile(file, most, kind, read) {
  if (file.size > most) {
    return { problem: `it is ${file.size.toLocaleString("en")} bytes, more than ${kind} ever ` +
                      `is (${most.toLocaleString("en")})` };
  }
  try {
    return read(await file.text());
  } catch (error) {
    return { problem: `it could not be read (${messageOf(error)})` };
  }
}
