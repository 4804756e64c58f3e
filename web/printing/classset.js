// A class set: a different set for each student, each run out of view at
// its own code, printed in one press with the browser's own print: every
// worksheet, each from a new sheet, then their answer keys in the same
// order; or saved for Moodle or as QTI. The page is as it was once
// printing ends, and a run under way goes on undisturbed.

import { moodleOfClass, qtiOf } from "../export/sets.js";
import { download, messageOf } from "../files/download.js";
import { codeNow, textOfRun } from "../run/program.js";
import { classCodes, mostStudents, readCount } from "../text/codes.js";
import { sheetsOf } from "./printing.js";

/** The most questions a class set's sheet has. */
const mostQuestions = 50;

/**
 * Wires the Class set button in `element`, its fields and Print class set,
 * to print through `printing`, with `solve`'s answers for the keys'
 * working.
 * @param {HTMLElement} element
 * @param {{print: (pieces: DocumentFragment) => void}} printing
 * @param {import("../chain/chain.js").Solve} solve
 */
export function createClassSet(element, printing, solve) {
  const button = /** @type {HTMLButtonElement} */ (element.querySelector("#class-set-button"));
  const form = /** @type {HTMLFormElement} */ (element.querySelector("form"));
  const students = /** @type {HTMLInputElement} */ (form.querySelector("#students"));
  const questions = /** @type {HTMLInputElement} */ (form.querySelector("#class-questions"));
  const said = /** @type {HTMLElement} */ (form.querySelector("#class-set-said"));
  const print = /** @type {HTMLButtonElement} */ (form.querySelector("#print-class-set"));
  let making = false;

  button.addEventListener("click", () => {
    form.hidden = !form.hidden;
    button.setAttribute("aria-expanded", String(!form.hidden));
    if (!form.hidden) students.focus();
  });

  /**
   * The count in `field`, from 1 to `most`, or null with the field marked.
   * @param {HTMLInputElement} field
   * @param {number} most
   */
  function countIn(field, most) {
    const count = readCount(field.value, most);
    if (count === null) {
      field.setAttribute("aria-invalid", "true");
    } else {
      field.removeAttribute("aria-invalid");
    }
    return count;
  }

  /**
   * Every student's set, run out of view, once the fields are read; null
   * when they cannot be, or a class set is being made.
   * @returns {Promise<import("../text/codes.js").CodedRun[] | null>}
   */
  async function make() {
    if (making) return null;
    const many = countIn(students, mostStudents);
    const each = countIn(questions, mostQuestions);
    if (many === null || each === null) {
      said.textContent = `Students must be a number from 1 to ${mostStudents}, and ` +
                         `questions a number from 1 to ${mostQuestions}.`;
      return null;
    }
    making = true;
    print.disabled = true;
    said.textContent = `Making ${many} sets…`;
    try {
      const runs = [];
      for (const code of classCodes(codeNow(), many)) {
        runs.push({ code, text: await textOfRun(code, [String(each), ""]), whole: true });
      }
      said.textContent = `${many} sets of ${each} questions, codes ${runs[0].code} to ` +
                         `${runs[runs.length - 1].code}.`;
      return runs;
    } finally {
      making = false;
      print.disabled = false;
    }
  }

  /** @param {(runs: import("../text/codes.js").CodedRun[]) => void} use */
  const withRuns = (use) => async () => {
    try {
      const runs = await make();
      if (runs) use(runs);
    } catch (error) {
      said.textContent = "The class set could not be made: " + messageOf(error) + ".";
    }
  };
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    withRuns((runs) => printing.print(sheetsOf(runs, solve, true)))();
  });
  /** @type {HTMLElement} */ (form.querySelector("#save-class-moodle")).addEventListener(
    "click", withRuns((runs) => download(
      new Blob([moodleOfClass(runs, solve)], { type: "application/xml" }),
      `tolvane-class-${runs[0].code}.xml`)));
  /** @type {HTMLElement} */ (form.querySelector("#save-class-qti")).addEventListener(
    "click", withRuns((runs) => download(
      new Blob([qtiOf(runs, solve)], { type: "application/zip" }),
      `tolvane-class-${runs[0].code}.zip`)));
}
