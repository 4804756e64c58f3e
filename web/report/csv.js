// CSV as a spreadsheet reads it: UTF-8 with its byte-order mark, a header
// row, numbers as numbers, text quoted where it holds a comma, a quote or a
// line end, and text that a spreadsheet would take for a formula (from =,
// +, -, @, a tab or a carriage return) kept as text by a leading
// apostrophe. No page in it.

/**
 * One cell: a number as it is, text made safe.
 * @param {string | number} value
 */
export function cell(value) {
  if (typeof value === "number") return Number.isFinite(value) ? String(value) : "";
  const text = /^[=+\-@\t\r]/.test(value) ? "'" + value : value;
  return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

/**
 * The CSV of `rows` under `header`, each row a line ended by CR LF.
 * @param {string[]} header
 * @param {(string | number)[][]} rows
 */
export const csvOf = (header, rows) =>
  "\ufeff" + [header, ...rows].map((row) => row.map(cell).join(",") + "\r\n").join("");
