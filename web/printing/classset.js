// A class set: a different set for each student, each run out of view at
// its own code. It is made once ("Make class set", or the first press of
// any of its buttons) and then printed and saved for Moodle or as QTI
// with those same codes until another is made, so that the sheets a class
// works on are the questions the school's system marks. Its link makes it
// again from its first code, so that a lost sheet is printed the same.
// Printing shows every worksheet, each from a new sheet, then their
// answer keys in the same order; the page is as it was once printing
// ends, and a run under way goes on undisturbed.

import { moodleOfClass, qtiOf } from "../export/sets.js";
import { download, messageOf } from "../files/download.js";
import { codeNow, textOfRun } from "../run/program.js";
import {
  classCodes, classLinkTo, codesFrom, mostClassQuestions, mostStudents, readCount,
} from "../text/codes.js";
import { sheetsOf } from "./printing.js";

/** @typedef {import("../text/codes.js").CodedRun} CodedRun */

/**
 * @typedef {object} ClassSet a class set as made
 * @property {number} first its first code
 * @property {number} students how many sets
 * @property {number} questions how many questions each
 * @property {CodedRun[]} runs each student's set, in order
 */

// A press of a class set's buttons this soon after a print is taken for a
// double click's second, and does nothing: the print dialog held the first.
const afterPrintMs = 500;

/**
 * Wires the Class set button in `element`, its fields, Make class set,
 * Print class set (through `printing`, with `solve`'s answers for the
 * keys' working) and its two saves. Returns what opens a class set from
 * its link.
 * @param {HTMLElement} element
 * @param {{print: (pieces: DocumentFragment) => void}} printing
 * @param {import("../chain/chain.js").Solve} solve
 */
export function createClassSet(element, printing, solve) {
  const button = /** @type {HTMLButtonElement} */ (element.querySelector("#class-set-button"));
  const form = /** @type {HTMLFormElement} */ (element.querySelector("form"));
  /** @param {string} id */
  const inForm = (id) => /** @type {HTMLElement} */ (form.querySelector("#" + id));
  const students = /** @type {HTMLInputElement} */ (inForm("students"));
  const questions = /** @type {HTMLInputElement} */ (inForm("class-questions"));
  const said = inForm("class-set-said");
  const made = inForm("class-set-made");
  const link = /** @type {HTMLAnchorElement} */ (inForm("class-set-link"));
  const buttons = /** @type {HTMLButtonElement[]} */ ([...form.querySelectorAll("button")]);
  /** @type {ClassSet | null} */
  let classSet = null;
  let busy = false;
  // Until when (ms) a press is taken for a double click's second.
  let heldUntil = -Infinity;

  function show() {
    form.hidden = false;
    button.setAttribute("aria-expanded", "true");
  }
  button.addEventListener("click", () => {
    if (!form.hidden) {
      form.hidden = true;
      button.setAttribute("aria-expanded", "false");
      return;
    }
    show();
    students.focus();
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
   * Makes the class set of `many` sets of `each` questions from its
   * `first` code, each run out of view, and shows it with its link.
   * @param {number} first
   * @param {number} many
   * @param {number} each
   */
  async function make(first, many, each) {
    classSet = null;
    made.hidden = true;
    said.textContent = `Making ${many} sets…`;
    /** @type {CodedRun[]} */
    const runs = [];
    for (const code of codesFrom(first, many)) {
      runs.push({ code, text: await textOfRun(code, [String(each), ""]), whole: true });
    }
    classSet = { first, students: many, questions: each, runs };
    said.textContent = `Class set of ${many} × ${each}, codes ${first} to ` +
                       `${runs[runs.length - 1].code}.`;
    link.href = classLinkTo(location.href, first, many, each);
    made.hidden = false;
    return classSet;
  }

  /**
   * The class set the fields ask for: the one made while they still give
   * its size, unless `fresh`; else a new one from the clock's second. Null
   * when the fields cannot be read.
   * @param {boolean} fresh
   */
  async function wanted(fresh) {
    const many = countIn(students, mostStudents);
    const each = countIn(questions, mostClassQuestions);
    if (many === null || each === null) {
      said.textContent = `Students must be a number from 1 to ${mostStudents}, and ` +
                         `questions a number from 1 to ${mostClassQuestions}.`;
      return null;
    }
    if (!fresh && classSet && classSet.students === many && classSet.questions === each) {
      return classSet;
    }
    return make(classCodes(codeNow(), many)[0], many, each);
  }

  /**
   * Does `work` with the buttons held, once at a time: a press while it
   * goes on does nothing.
   * @param {() => Promise<void>} work
   */
  async function alone(work) {
    if (busy || performance.now() < heldUntil) return;
    busy = true;
    for (const one of buttons) one.disabled = true;
    try {
      await work();
    } catch (error) {
      said.textContent = "The class set could not be made: " + messageOf(error) + ".";
    } finally {
      for (const one of buttons) one.disabled = false;
      busy = false;
    }
  }

  /** @param {boolean} fresh @param {(set: ClassSet) => void} use */
  const pressed = (fresh, use) => () => alone(async () => {
    const set = await wanted(fresh);
    if (set) use(set);
  });
  inForm("make-class-set").addEventListener("click", pressed(true, () => {}));
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    pressed(false, (set) => {
      printing.print(sheetsOf(set.runs, solve, true));
      // Held a moment more, so that a double click prints once.
      heldUntil = performance.now() + afterPrintMs;
    })();
  });
  inForm("save-class-moodle").addEventListener("click", pressed(false, (set) => download(
    new Blob([moodleOfClass(set.runs, solve)], { type: "application/xml" }),
    `tolvane-class-${set.first}.xml`)));
  inForm("save-class-qti").addEventListener("click", pressed(false, (set) => download(
    new Blob([qtiOf(set.runs, solve)], { type: "application/zip" }),
    `tolvane-class-${set.first}.zip`)));

  return {
    /**
     * Opens Class set with the class set of `students` sets of `questions`
     * questions whose first code is `first`, made again.
     * @param {{first: number, students: number, questions: number}} wantedSet
     */
    open(wantedSet) {
      show();
      students.value = String(wantedSet.students);
      questions.value = String(wantedSet.questions);
      alone(async () => {
        await make(wantedSet.first, wantedSet.students, wantedSet.questions);
      });
    },
  };
}
