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

// The questions a sheet of paper holds, as A4 and US Letter both hold them
// in every browser's margins: two of a worksheet, each with room to work
// and a line for each answer, and three of a key with their working. A
// set's sheets are filled in order; only its last may hold fewer.
const worksheetPerSheet = 2;
const keyPerSheet = 3;

/**
 * A run's heading: its code and `label` ("", or which sheet it is), what
 * the page kept of it, and `withLink` (on a served worksheet) its link as
 * a QR code.
 * @param {CodedRun} run
 * @param {string} label
 * @param {boolean} withLink
 * @param {number} questions how many it holds, for the link
 */
function heading(run, label, withLink, questions) {
  const element = piece("heading", `Set ${run.code}${label}` +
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
 * `items` on sheets of `perSheet`, each sheet an element that begins with
 * the run's heading (`what` it is of the run), then `top(sheet)` for each.
 * @param {CodedRun} run
 * @param {HTMLElement[]} items
 * @param {number} perSheet
 * @param {string} what
 * @param {(index: number) => HTMLElement[]} top what follows the heading
 * @param {number} questions
 * @returns {HTMLElement[]}
 */
function onSheets(run, items, perSheet, what, top, questions) {
  const count = Math.max(1, Math.ceil(items.length / perSheet));
  return Array.from({ length: count }, (_, i) => {
    const sheet = piece("sheet", "");
    const label = what + (count > 1 ? `, sheet ${i + 1} of ${count}` : "");
    sheet.append(heading(run, label, !what && i === 0, questions), ...top(i),
                 ...items.slice(i * perSheet, (i + 1) * perSheet));
    return sheet;
  });
}

/**
 * The worksheet of `run` and its key, each as its sheets of paper, the
 * key's working from `solve`; every sheet names its set.
 * @param {CodedRun} run
 * @param {Solve} solve
 * @param {boolean} named whether each sheet has a line for a name
 * @returns {{sheets: HTMLElement[], keys: HTMLElement[]}}
 */
export function sheetOf(run, solve, named) {
  const found = worksheet(run.text);
  /** @type {Map<number, string>} each question's working, by its number */
  const working = new Map();
  const questions = found.questions.map((question) => {
    const bodies = statementOf(question.statement + "\n", question.number);
    const lines = bodies ? answerFields(bodies.small, bodies.big)
      .map((field) => "\n" + field.label + ": " + writeOn).join("\n") + "\n" : "";
    const element = piece("question", "\n" + question.statement + "\n");
    element.appendChild(piece("work", ""));
    element.append(lines);
    if (bodies) {
      const { m, M, r } = bodies;
      const steps = workingOf(m, M, r, answersOf(solve, bodies));
      working.set(question.number, "Working:\n" + steps.map(stepLine).join("\n") + "\n");
    }
    return element;
  });
  const count = found.questions.length;
  const sheets = onSheets(run, questions, worksheetPerSheet, "", (i) => [
    ...(named ? [piece("", "\nName: " + writeOn + "\n")] : []),
    ...(i === 0 && found.title ? [piece("", "\n" + found.title + "\n")] : []),
    ...(i === 0 ? [piece("", "\n" + G_GIVEN + "\n")] : []),
  ], count);
  const keys = onSheets(run, found.key.map((answers) => piece("question",
    answers.number + ".\n" + answers.answers + "\n" + (working.get(answers.number) || "") + "\n")),
                        keyPerSheet, " answer key", () => [], count);
  return { sheets, keys };
}

/**
 * Worksheets of `runs` and then, from a new sheet, their answer key: each
 * sheet of paper from a new sheet, naming its set, and with `named` a
 * line for a name.
 * @param {CodedRun[]} runs
 * @param {Solve} solve
 * @param {boolean} named
 * @returns {DocumentFragment}
 */
export function sheetsOf(runs, solve, named) {
  const pieces = document.createDocumentFragment();
  const key = document.createElement("div");
  key.className = "key";
  const title = document.createElement("h2");
  title.textContent = "Answer key";
  key.appendChild(title);
  runs.forEach((run) => {
    const both = sheetOf(run, solve, named);
    pieces.append(...both.sheets);
    key.append(...both.keys);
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
        pieces.appendChild(heading(run, "", false, parts.length - 1));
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
