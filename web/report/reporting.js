// The class report: students' handed-in files, picked or dropped, each
// read strictly; each student's questions made again from their set code
// by the program out of view, as a class set's are; every typed answer
// marked by the page; and the report shown, printed and saved as CSV.
// What is left out is named with why; the rest is reported.

import { download, messageOf } from "../files/download.js";
import { openFile } from "../files/opening.js";
import { textOfRun } from "../run/program.js";
import { statementsOf } from "../text/questions.js";
import { mostWorkBytes, readWork } from "../record/work.js";
import { reportCsv, totalsCsv, totalsOf } from "./classreport.js";
import { remark } from "./remark.js";
import { reportView } from "./reportview.js";

/** @typedef {import("../record/work.js").Work} Work */
/** @typedef {import("./remark.js").Marked} Marked */

/** The most files one report reads. */
const mostFiles = 500;
/**
 * The most questions, and attempts, one report marks: what it marks and
 * draws stays within some seconds (200 students of 50 questions take well
 * under one).
 */
const mostQuestions = 20000;
const mostMarked = 100000;
// How long marking runs before the page draws a frame.
const sliceMs = 40;

/** @param {string} id */
const byId = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

/** @param {string} name @returns {string} a student's name, to match the same one */
const sameName = (name) => name.toLocaleLowerCase("en");

/**
 * Wires the Class report: its button, its region, its file picker and
 * drops, Print report (through `printing`) and the two saves, with
 * `solve`'s answers.
 * @param {{print: (pieces: DocumentFragment) => void}} printing
 * @param {import("../chain/chain.js").Solve} solve
 */
export function createReporting(printing, solve) {
  const button = byId("report-button");
  const region = /** @type {HTMLDialogElement} */ (byId("report"));
  const picker = /** @type {HTMLInputElement} */ (byId("students-work"));
  const said = byId("report-said");
  const body = byId("report-body");
  const saves = ["print-report", "save-report-csv", "save-totals-csv"]
    .map((id) => /** @type {HTMLButtonElement} */ (byId(id)));
  // The work reported, in the order it came: files picked or dropped later
  // add to it.
  /** @type {{work: Work, file: string}[]} */
  const works = [];
  /** @type {Marked[]} */
  let marked = [];
  let busy = Promise.resolve();

  // Opened at its start, its title focused; the focus goes back to the
  // button when it closes.
  button.addEventListener("click", () => {
    if (region.open) return;
    region.showModal();
    /** @type {HTMLElement} */ (region.querySelector("h2")).focus();
  });
  byId("close-report").addEventListener("click", () => region.close());
  region.addEventListener("close", () => button.focus());

  /**
   * Reads `files` into the report, and marks and shows it again.
   * @param {File[]} files
   */
  async function take(files) {
    /** @type {{file: string, why: string}[]} */
    const left = [];
    said.textContent = `Reading ${files.length} files…`;
    for (const [i, file] of files.entries()) {
      if (i >= mostFiles) {
        left.push({ file: file.name, why: `past the ${mostFiles} files one report reads` });
        continue;
      }
      const read = await openFile(file, mostWorkBytes, "handed-in work", readWork);
      if ("problem" in read) {
        left.push({ file: file.name, why: read.problem });
        continue;
      }
      const { work } = read;
      const questions = works.reduce((sum, one) => sum + one.work.count, 0);
      const attempts = works.reduce((sum, one) => sum + one.work.attempts.length, 0);
      if (questions + work.count > mostQuestions || attempts + work.attempts.length > mostMarked) {
        left.push({ file: file.name, why: `past the ${mostQuestions.toLocaleString("en")} ` +
                    `questions and ${mostMarked.toLocaleString("en")} attempts one report marks` });
        continue;
      }
      const at = works.findIndex((one) => one.work.code === work.code &&
                                          sameName(one.work.name) === sameName(work.name));
      if (at < 0) {
        works.push({ work, file: file.name });
        continue;
      }
      // The same student's work for the same set twice: the one with more
      // attempts is the later, and is kept.
      const other = works[at];
      const keep = work.attempts.length > other.work.attempts.length;
      left.push({ file: keep ? other.file : file.name,
                  why: `the same work as "${keep ? file.name : other.file}" (${work.name}, set ` +
                       `${work.code}), which is reported` });
      if (keep) works[at] = { work, file: file.name };
    }
    said.textContent = `Marking ${works.length} students' work…`;
    /** @type {Map<number, number>} the most questions of each code */
    const wanted = new Map();
    for (const { work } of works) {
      wanted.set(work.code, Math.max(wanted.get(work.code) || 0, work.count));
    }
    /** @type {Map<number, Map<number, import("../text/questions.js").OrbitQuestion>>} */
    const sets = new Map();
    for (const [code, count] of wanted) {
      sets.set(code, statementsOf(await textOfRun(code, [String(count), ""])));
    }
    marked = [];
    let slice = performance.now();
    for (const { work } of works) {
      marked.push(remark(work, /** @type {Map<number, *>} */ (sets.get(work.code)), solve));
      if (performance.now() - slice > sliceMs) {
        said.textContent = `Marking ${works.length} students' work: ${marked.length} done…`;
        await new Promise((done) => setTimeout(done));
        slice = performance.now();
      }
    }
    body.replaceChildren(reportView(marked, marked.map(totalsOf), left));
    for (const save of saves) save.disabled = marked.length === 0;
    said.textContent = `Reported ${marked.length} students' work` +
                       (left.length ? `; ${left.length} files left out, each named with why.` : ".");
  }

  /** @param {File[]} files */
  const queue = (files) => {
    busy = busy.then(() => take(files)).catch((error) => {
      said.textContent = `The report could not be made: ${messageOf(error)}.`;
    });
  };
  picker.addEventListener("change", () => {
    const files = [...(picker.files || [])];
    picker.value = "";
    if (files.length) queue(files);
  });
  region.addEventListener("dragover", (event) => {
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = "copy";
  });
  region.addEventListener("drop", (event) => {
    event.preventDefault();
    const files = [...(event.dataTransfer ? event.dataTransfer.files : [])];
    if (files.length) queue(files);
  });

  saves[0].addEventListener("click", () => {
    const pieces = document.createDocumentFragment();
    const title = document.createElement("h2");
    title.textContent = "Class report";
    pieces.append(title, ...[...body.childNodes].map((node) => node.cloneNode(true)));
    const sheet = document.createElement("div");
    sheet.className = "report-print";
    sheet.append(pieces);
    const all = document.createDocumentFragment();
    all.append(sheet);
    region.close();
    printing.print(all);
  });
  /** @param {string} text @param {string} name */
  const save = (text, name) => {
    try {
      download(new Blob([text], { type: "text/csv;charset=utf-8" }), name);
    } catch (error) {
      said.textContent = `Could not save ${name}: ${messageOf(error)}.`;
    }
  };
  saves[1].addEventListener("click", () => save(reportCsv(marked), "tolvane-report.csv"));
  saves[2].addEventListener("click", () => save(totalsCsv(marked.map(totalsOf)),
                                                "tolvane-totals.csv"));
}
