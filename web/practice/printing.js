// Printing: the log's text on paper, one element per question, so that a
// question is not split across two sheets where it fits on one. With the
// answers hidden, a worksheet (G, and the questions alone with room to
// work) and then, from a new sheet, its answer key with each question's
// working.

import { splitQuestions, statementOf, worksheet } from "../text/questions.js";
import { answerFields } from "./marking.js";
import { stepLine, workingOf } from "./working.js";

/** @typedef {(m: number, M: number, r: number, which: number) => number} Solve */

// What a student writes each answer of the worksheet on.
const writeOn = "_".repeat(24);

/**
 * The program's text in the log: its own, less the page's forms.
 * @param {HTMLElement} log
 */
export function programText(log) {
  const walker = document.createTreeWalker(log, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
    acceptNode: (node) => node instanceof HTMLFormElement ? NodeFilter.FILTER_REJECT
                                                          : NodeFilter.FILTER_ACCEPT,
  });
  const parts = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node instanceof Text) parts.push(node.data);
  }
  return parts.join("");
}

/**
 * @param {string} className
 * @param {string} text
 */
function piece(className, text) {
  const element = document.createElement("div");
  if (className) element.className = className;
  element.textContent = text;
  return element;
}

/**
 * The worksheet and its key, from the log's text, the key's working from
 * `solve`'s answers.
 * @param {string} text
 * @param {Solve} solve
 * @returns {DocumentFragment}
 */
function worksheetOf(text, solve) {
  const sheet = worksheet(text);
  const pieces = document.createDocumentFragment();
  if (sheet.title) pieces.appendChild(piece("", sheet.title + "\n"));
  pieces.appendChild(piece("", "\nThe answers use G = 6.67e-11 N m²/kg².\n"));
  /** @type {Map<number, string>} each question's working, by its number */
  const working = new Map();
  for (const question of sheet.questions) {
    const bodies = statementOf(question.statement + "\n", question.number);
    const lines = bodies ? answerFields(bodies.small, bodies.big)
      .map((field) => "\n" + field.label + ": " + writeOn).join("\n") + "\n" : "";
    const element = piece("question", "\n" + question.statement + "\n");
    element.appendChild(piece("work", ""));
    element.append(lines);
    pieces.appendChild(element);
    if (bodies) {
      const { m, M, r } = bodies;
      const answers = [0, 1, 2, 3, 4].map((which) => solve(m, M, r, which));
      working.set(question.number,
                  "Working:\n" + workingOf(m, M, r, answers).map(stepLine).join("\n") + "\n");
    }
  }
  const key = document.createElement("div");
  key.className = "key";
  const heading = document.createElement("h2");
  heading.textContent = "Answer key";
  key.appendChild(heading);
  for (const answers of sheet.key) {
    key.appendChild(piece("question", answers.number + ".\n" + answers.answers + "\n" +
                          (working.get(answers.number) || "") + "\n"));
  }
  pieces.appendChild(key);
  return pieces;
}

/**
 * Prints `log`'s text through `printed`, which only print media show.
 * @param {HTMLElement} log
 * @param {HTMLElement} printed
 * @param {() => void} ready puts all the text there is into the log
 * @param {() => boolean} hidden whether the answers are hidden
 * @param {Solve} solve the program's own answers, for the key's working
 */
export function createPrinting(log, printed, ready, hidden, solve) {
  window.addEventListener("beforeprint", () => {
    ready();
    const text = programText(log);
    if (hidden()) {
      printed.replaceChildren(worksheetOf(text, solve));
    } else {
      const pieces = document.createDocumentFragment();
      splitQuestions(text).forEach((part, i) => {
        pieces.appendChild(piece(i > 0 ? "question" : "", part));
      });
      printed.replaceChildren(pieces);
    }
    document.body.classList.add("printing");
  });
  window.addEventListener("afterprint", () => {
    document.body.classList.remove("printing");
    printed.replaceChildren();
  });
}
