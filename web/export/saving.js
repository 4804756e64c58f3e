// Save for Moodle and Save as QTI: the run at hand, made in the page from
// the program's own text and values, downloaded; nothing is sent anywhere.

import { download } from "../run/save.js";
import { moodleOfSet, qtiOf } from "./sets.js";

/** @typedef {import("./sets.js").Solve} Solve */

/**
 * Wires `moodle` and `qti` to save the run that `current()` gives (its
 * code, its text and whether that is all of it), saying in `notice` when
 * it is not.
 * @param {HTMLElement} moodle
 * @param {HTMLElement} qti
 * @param {() => {code: number, text: string, whole: boolean}} current
 * @param {Solve} solve
 * @param {HTMLElement} notice
 */
export function createExports(moodle, qti, current, solve, notice) {
  /** @param {boolean} asQti */
  function save(asQti) {
    const run = current();
    try {
      if (asQti) {
        download(new Blob([qtiOf([run], solve)], { type: "application/zip" }),
                 `tolvane-${run.code}.zip`);
      } else {
        download(new Blob([moodleOfSet(run, solve)], { type: "application/xml" }),
                 `tolvane-${run.code}.xml`);
      }
      if (!run.whole) {
        notice.textContent = "This run is longer than the page keeps: the file holds its " +
            "first questions, as Save as text does.";
      }
    } catch (error) {
      notice.textContent = "The set could not be saved: " +
          (error instanceof Error ? error.message : String(error)) + ".";
    }
  }
  moodle.addEventListener("click", () => save(false));
  qti.addEventListener("click", () => save(true));
}
