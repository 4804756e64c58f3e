// XML for the exports, written so that no value can break it: every value
// put into the `xml` template is escaped, whatever it is (text, a number,
// an id), unless it is XML that `xml` itself made. Text in a Moodle Cloze
// part is escaped once more, as Moodle reads it. No page in it.

const made = Symbol("xml");

/** @typedef {{[made]: string}} Markup XML made by `xml`, safe to put in more */
/** @typedef {Markup | string | number | (Markup | string | number)[]} Value */

/** @param {string} text @returns {string} `text` safe in XML's text and attributes */
export const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;")
  .replace(/>/g, "&gt;").replace(/"/g, "&quot;");

/** @param {string} text @returns {Markup} */
const markup = (text) => ({ [made]: text });

/** @param {Value} value @returns {string} */
function written(value) {
  if (Array.isArray(value)) return value.map(written).join("");
  if (typeof value === "object") return value[made];
  return escape(String(value));
}

/**
 * A template's own text on one line: a line break, with the spaces after
 * it, is nothing after a tag's `>` and one space elsewhere.
 * @param {string} text
 */
const unbroken = (text) => text.replace(/(>?)\n */g, (_, tag) => tag || " ");

/**
 * XML from a template: each value in it escaped (a list's items one after
 * another), XML made here put in as it is. A long tag may be broken over
 * lines: the template's own text is put on one line by `unbroken`.
 * @param {TemplateStringsArray} strings
 * @param {...Value} values
 * @returns {Markup}
 */
export function xml(strings, ...values) {
  let text = unbroken(strings[0]);
  values.forEach((value, i) => { text += written(value) + unbroken(strings[i + 1]); });
  return markup(text);
}

/** @param {Markup} piece @returns {string} its XML text */
export const textOf = (piece) => piece[made];

/**
 * Text inside a Moodle Cloze part: HTML, with `}` and `#` escaped by a
 * backslash and `~` as a character reference, so that none ends or splits
 * the part.
 * @param {string} text
 * @returns {Markup}
 */
export const clozeText = (text) =>
  markup(escape(text).replace(/[}#]/g, "\\$&").replace(/~/g, "&#126;"));

/**
 * `values`, each escaped as in `xml`, with `separator` between them.
 * @param {Value[]} values
 * @param {Value} separator
 * @returns {Markup}
 */
export const joined = (values, separator) =>
  markup(values.map(written).join(written(separator)));
