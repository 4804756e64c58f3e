// Moodle XML: a set's questions as Cloze questions, each with its five
// answers as NUMERICAL parts (the page's acceptance as an absolute
// tolerance, the slips it names and the powers of ten it points out as 0 %
// answers with its words), and the working as the general feedback. No
// page in it.

import { clozeText, joined, textOf, xml } from "./xml.js";

/** @typedef {import("./bank.js").BankQuestion} BankQuestion */

/**
 * The Cloze text of `question`, as HTML: its statement, what it needs
 * beside it, then each answer labelled with its NUMERICAL part.
 * @param {BankQuestion} question
 * @returns {string}
 */
export function clozeOf(question) {
  const parts = question.parts.map((part) => {
    const answers = [xml`=${part.answer.value}:${part.answer.tolerance}#Correct`,
                     ...part.wrong.map((wrong) =>
                       xml`%0%${wrong.value}:${wrong.tolerance}#${clozeText(wrong.words)}`)];
    return xml`<p>${part.label}: {1:NUMERICAL:${joined(answers, "~")}}</p>`;
  });
  return textOf(xml`<p>${joined(question.statement.split("\n"), xml`<br>`)}</p>${
    question.given.map((line) => xml`<p>${line}</p>`)}${parts}`);
}

/**
 * @typedef {object} Category questions in one category of the bank
 * @property {string} path its path below the course ("Tolvane/Set 1767435600")
 * @property {{name: string, question: BankQuestion}[]} questions
 */

/**
 * The Moodle XML of `categories`.
 * @param {Category[]} categories
 * @returns {string}
 */
export function moodleXml(categories) {
  const out = [xml`<?xml version="1.0" encoding="UTF-8"?>`, xml`<quiz>`];
  for (const category of categories) {
    out.push(xml`  <question type="category">`,
             xml`    <category><text>$course$/${category.path}</text></category>`,
             xml`  </question>`);
    for (const { name, question } of category.questions) {
      const working = textOf(xml`${["Working:", ...question.working].map((line) => xml`<p>${line}</p>`)}`);
      out.push(xml`  <question type="cloze">`,
               xml`    <name><text>${name}</text></name>`,
               xml`    <questiontext format="html"><text>${clozeOf(question)}</text></questiontext>`,
               xml`    <generalfeedback format="html"><text>${working}</text></generalfeedback>`,
               xml`    <penalty>0.3333333</penalty>`,
               xml`    <hidden>0</hidden>`,
               xml`  </question>`);
    }
  }
  out.push(xml`</quiz>`, xml``);
  return textOf(joined(out, "\n"));
}
