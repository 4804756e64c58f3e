// The run at hand saved: Save as text (the program's bytes as kept), Save
// for Moodle and Save as QTI (made in the page from the program's own text
// and values), each a download named with the run's set code; nothing is
// sent anywhere.

import { download, messageOf } from "../files/download.js";
import { moodleOfSet, qtiOf } from "./sets.js";

/** @typedef {import("../chain/chain.js").Solve} Solve */
/** @typedef {ReturnType<typeof import("../run/keeper.js").createKeeper>} Keeper */

/**
 * Wires the buttons `text`, `moodle` and `qti` to save the run that
 * `keeper` keeps, whose set code `code()` gives; a failure is said in
 * `status`, an export of a run longer than the keeper holds in `notice`,
 * and each is cleared at the next save that no longer holds.
 * @param {{text: HTMLElement, moodle: HTMLElement, qti: HTMLElement}} buttons
 * @param {Keeper} keeper
 * @param {() => number} code
 * @param {Solve} solve
 * @param {HTMLElement} status
 * @param {HTMLElement} notice
 */
export function createSaving(buttons, keeper, code, solve, status, notice) {
  // What this module last said in the status and the notice: gone at the
  // next save if they still say it, so that no word outlives what it was
  // said of.
  const said = { status: "", notice: "" };
  /** @param {"status" | "notice"} where @param {string} words */
  function say(where, words) {
    const element = where === "status" ? status : notice;
    if (words || element.textContent === said[where]) element.textContent = words;
    said[where] = words;
  }

  /** @param {string} what @param {() => void} save */
  function attempt(what, save) {
    try {
      save();
      say("status", "");
    } catch (error) {
      say("status", `The ${what} could not be saved: ${messageOf(error)}.`);
    }
  }

  buttons.text.addEventListener("click", () => attempt("text", () => {
    download(keeper.blob(), `tolvane-${code()}.txt`);
  }));

  /** @param {boolean} asQti */
  const save = (asQti) => attempt("set", () => {
    const decoder = new TextDecoder();
    const text = keeper.pieces().map((piece) => decoder.decode(piece, { stream: true })).join("");
    const run = { code: code(), text: text + decoder.decode(), whole: true };
    if (asQti) {
      download(new Blob([qtiOf([run], solve)], { type: "application/zip" }),
               `tolvane-${run.code}.zip`);
    } else {
      download(new Blob([moodleOfSet(run, solve)], { type: "application/xml" }),
               `tolvane-${run.code}.xml`);
    }
    say("notice", keeper.keeping() ? "" : "This run is longer than the page keeps: the file " +
        "holds its first questions, as Save as text does.");
  });
  buttons.moodle.addEventListener("click", () => save(false));
  buttons.qti.addEventListener("click", () => save(true));
}
