// Printing: the log's text on paper, each run under its own heading with
// its set code, one element per question, so that a question is not split
// across two sheets where it fits on one. With the answers hidden, each
// run's worksheet (G, and the questions alone with room to work; its link
// as a QR code when the page is served from a site) and then, from a new
// sheet, the answer key, each run's key with each question's working. A
// class set prints the same way, each student's sheet and key from a new
// sheet.

import { G_GIVEN, answerFields, answersOf } from "../chain/chain.js";
import { linkTo, mostLinkQuestions } from "../text/codes.js";
import { splitQuestions, splitRuns, statementOf, worksheet } from "../text/questions.js";
import { stepLine, workingOf } from "../working/working.js";
import { qrCode } from "./qr.js";

/** @typedef {import("../chain/chain.js").Solve} Solve */
/** @typedef {import("../text/codes.js").CodedRun} CodedRun */

// What a student writes each answer of the worksheet on, and their name.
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

/** @param {boolean[][]} grid @returns {SVGSVGElement} the code drawn, with its quiet zone */
function drawing(grid) {
  const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
  const side = grid.length + 8;
  svg.setAttribute("viewBox", `0 0 ${side} ${side}`);
  svg.setAttribute("class", "qr");
  const path = document.createElementNS("http://www.w3.org/2000/svg", "path");
  let d = "";
  grid.forEach((row, y) => row.forEach((on, x) => { if (on) d += `M${x + 4} ${y + 4}h1v1h-1z`; }));
  path.setAttribute("d", d);
  svg.appendChild(path);
  return svg;
}

/**
 * A run's heading: its code, what the page kept of it, and on a served
 * worksheet its link as a QR code.
 * @param {CodedRun} run
 * @param {number} questions how many it holds
 * @param {boolean} withLink
 */
function heading(run, questions, withLink) {
  const element = piece("heading", `Set ${run.code}` +
      (run.whole ? "" : " (the page kept only the end of this run)"));
  if (withLink && /^https?:$/.test(location.protocol)) {
    // A count the link cannot carry is left for the student to type.
    const address = questions >= 1 && questions <= mostLinkQuestions
      ? linkTo(location.href, run.code, questions)
      : `${location.href.replace(/#.*$/, "")}#set=${run.code}`;
    const grid = qrCode(address);
    if (grid) element.appendChild(drawing(grid));
  }
  return element;
}

/**
 * The worksheet of `run` and its key, the key's working from `solve`.
 * @param {CodedRun} run
 * @param {Solve} solve
 * @param {boolean} named whether the sheet has a line for a name
 * @returns {{sheet: HTMLElement, key: HTMLElement}}
 */
export function sheetOf(run, solve, named) {
  const found = worksheet(run.text);
  const sheet = piece("run", "");
  sheet.appendChild(heading(run, found.questions.length, true));
  if (named) sheet.appendChild(piece("", "\nName: " + writeOn + "\n"));
  if (found.title) sheet.appendChild(piece("", "\n" + found.title + "\n"));
  sheet.appendChild(piece("", "\n" + G_GIVEN + "\n"));
  /** @type {Map<number, string>} each question's working, by its number */
  const working = new Map();
  for (const question of found.questions) {
    const bodies = statementOf(question.statement + "\n", question.number);
    const lines = bodies ? answerFields(bodies.small, bodies.big)
      .map((field) => "\n" + field.label + ": " + writeOn).join("\n") + "\n" : "";
    const element = piece("question", "\n" + question.statement + "\n");
    element.appendChild(piece("work", ""));
    element.append(lines);
    sheet.appendChild(element);
    if (bodies) {
      const { m, M, r } = bodies;
      const steps = workingOf(m, M, r, answersOf(solve, bodies));
      working.set(question.number, "Working:\n" + steps.map(stepLine).join("\n") + "\n");
    }
  }
  const key = piece("run", "");
  key.appendChild(heading(run, found.questions.length, false));
  for (const answers of found.key) {
    key.appendChild(piece("question", answers.number + ".\n" + answers.answers + "\n" +
                          (working.get(answers.number) || "") + "\n"));
  }
  return { sheet, key };
}

/**
 * Worksheets of `runs` and then, from a new sheet, their answer key; with
 * `apart`, each run's sheet and each key from a new sheet.
 * @param {CodedRun[]} runs
 * @param {Solve} solve
 * @param {boolean} apart
 * @returns {DocumentFragment}
 */
export function sheetsOf(runs, solve, apart) {
  const pieces = document.createDocumentFragment();
  const key = document.createElement("div");
  key.className = "key";
  const title = document.createElement("h2");
  title.textContent = "Answer key";
  key.appendChild(title);
  runs.forEach((run, i) => {
    const both = sheetOf(run, solve, apart);
    if (apart && i > 0) {
      both.sheet.classList.add("apart");
      both.key.classList.add("apart");
    }
    pieces.appendChild(both.sheet);
    key.appendChild(both.key);
  });
  pieces.appendChild(key);
  return pieces;
}

/**
 * Prints `log`'s text through `printed`, which only print media show;
 * `codes()` are the set codes of the runs, in order, the log's last.
 * @param {HTMLElement} log
 * @param {HTMLElement} printed
 * @param {() => void} ready puts all the text there is into the log
 * @param {() => boolean} hidden whether the answers are hidden
 * @param {Solve} solve the program's own answers, for the key's working
 * @param {() => number[]} codes
 */
export function createPrinting(log, printed, ready, hidden, solve, codes) {
  /** @type {DocumentFragment | null} what to print instead of the log */
  let pending = null;
  window.addEventListener("beforeprint", () => {
    if (pending) {
      printed.replaceChildren(pending);
      pending = null;
      document.body.classList.add("printing");
      return;
    }
    ready();
    const all = codes();
    const runs = splitRuns(programText(log));
    const coded = runs.map((run, i) => ({ ...run, code: all[all.length - runs.length + i] }));
    if (hidden()) {
      printed.replaceChildren(sheetsOf(coded, solve, false));
    } else {
      const pieces = document.createDocumentFragment();
      for (const run of coded) {
        const parts = splitQuestions(run.text);
        pieces.appendChild(heading(run, parts.length - 1, false));
        parts.forEach((part, i) => {
          pieces.appendChild(piece(i > 0 ? "question" : "", part));
        });
      }
      printed.replaceChildren(pieces);
    }
    document.body.classList.add("printing");
  });
  window.addEventListener("afterprint", () => {
    document.body.classList.remove("printing");
    printed.replaceChildren();
  });
  return {
    /**
     * Prints `pieces` with the browser's own print, in place of the log.
     * @param {DocumentFragment} pieces
     */
    print(pieces) {
      pending = pieces;
      window.print();
    },
  };
}
