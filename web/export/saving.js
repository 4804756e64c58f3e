// The run at hand saved: Save as text (the program's bytes as kept), Save
// for Moodle and Save as QTI (made in the page from the program's own text
// and values), each a download named with the run's set code; nothing is
// sent anywhere.

import { download, messageOf } from "../run/save.js";
import { moodleOfSet, qtiOf } from "./sets.js";

/** @typedef {import("./sets.js").Solve} Solve */
/** @typedef {ReturnType<typeof import("../run/save.js").createKeeper>} Keeper */

/**
 * Wires the buttons `text`, `moodle` and `qti` to save the run that
 * `keeper` keeps, whose set code `code()` gives; a failure is said in
 * `status`, an export of a run longer than the keeper holds in `notice`.
 * @param {{text: HTMLElement, moodle: HTMLElement, qti: HTMLElement}} buttons
 * @param {Keeper} keeper
 * @param {() => number} code
 * @param {Solve} solve
 * @param {HTMLElement} status
 * @param {HTMLElement} notice
 */
export function createSaving(buttons, keeper, code, solve, status, notice) {
  buttons.text.addEventListener("click", () => {
    try {
      download(keeper.blob(), `tolvane-${code()}.txt`);
    } catch (error) {
      status.textContent = "The text could not be saved: " + messageOf(error) + ".";
    }
  });

  /** @param {boolean} asQti */
  function save(asQti) {
    const decoder = new TextDecoder();
    const text = keeper.pieces().map((piece) => decoder.decode(piece, { stream: true })).join("");
    const run = { code: code(), text: text + decoder.decode() };
    try {
      if (asQti) {
        download(new Blob([qtiOf([run], solve)], { type: "application/zip" }),
                 `tolvane-${run.code}.zip`);
      } else {
        download(new Blob([moodleOfSet(run, solve)], { type: "application/xml" }),
                 `tolvane-${run.code}.xml`);
      }
      if (!keeper.keeping()) {
        notice.textContent = "This run is longer than the page keeps: the file holds its " +
            "first questions, as Save as text does.";
      }
    } catch (error) {
      notice.textContent = "The set could not be saved: " + messageOf(error) + ".";
    }
  }
  buttons.moodle.addEventListener("click", () => save(false));
  buttons.qti.addEventListener("click", () => save(true));
}
