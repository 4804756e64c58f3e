// Moodle XML: a set's questions as Cloze questions, each with its five
// answers as NUMERICAL parts (the page's acceptance as an absolute
// tolerance, the slips it names and the powers of ten it points out as 0 %
// answers with its words), and the working as the general feedback. No
// page in it.

/** @typedef {import("./answers.js").Question} Question */

/** @param {string} text @returns {string} `text` safe in XML's text and attributes */
export const xml = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;")
  .replace(/>/g, "&gt;").replace(/"/g, "&quot;");

/**
 * Feedback text inside a Cloze part, as Moodle reads it: HTML, with `}`
 * and `#` escaped by a backslash and `~` as a character reference, so that
 * none ends or splits the part.
 * @param {string} text
 */
export const clozeText = (text) => xml(text).replace(/[}#]/g, "\\$&").replace(/~/g, "&#126;");

/** @param {string} text @returns {string} the statement's lines as HTML */
const lines = (text) => text.split("\n").map(xml).join("<br>");

/**
 * The Cloze text of `question`: its statement, then each answer labelled
 * with its NUMERICAL part.
 * @param {Question} question
 */
export function clozeOf(question) {
  const parts = question.parts.map((part) => {
    const answers = [`=${part.answer.value}:${part.answer.tolerance}#Correct`,
                     ...part.wrong.map((wrong) =>
                       `%0%${wrong.value}:${wrong.tolerance}#${clozeText(wrong.words)}`)];
    return `<p>${xml(part.label)}: {1:NUMERICAL:${answers.join("~")}}</p>`;
  });
  return `<p>${lines(question.statement)}</p>${parts.join("")}`;
}

/**
 * @typedef {object} Category questions in one category of the bank
 * @property {string} path its path below the course ("Tolvane/Set 1767435600")
 * @property {{name: string, question: Question}[]} questions
 */

/**
 * The Moodle XML of `categories`.
 * @param {Category[]} categories
 * @returns {string}
 */
export function moodleXml(categories) {
  const out = ['<?xml version="1.0" encoding="UTF-8"?>', "<quiz>"];
  for (const category of categories) {
    out.push('  <question type="category">',
             `    <category><text>$course$/${xml(category.path)}</text></category>`,
             "  </question>");
    for (const { name, question } of category.questions) {
      const working = ["Working:", ...question.working].map((line) => `<p>${xml(line)}</p>`);
      out.push('  <question type="cloze">',
               `    <name><text>${xml(name)}</text></name>`,
               `    <questiontext format="html"><text>${xml(clozeOf(question))}</text></questiontext>`,
               `    <generalfeedback format="html"><text>${xml(working.join(""))}</text></generalfeedback>`,
               "    <penalty>0.3333333</penalty>",
               "    <hidden>0</hidden>",
               "  </question>");
    }
  }
  out.push("</quiz>", "");
  return out.join("\n");
}
