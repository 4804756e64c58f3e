// The page's tools beside the run: Save as text and the exports, Print
// and class sets, How to use, and the choice of hiding answers. Each is a
// module of its own; here they are given what of the run they need.

import { createSaving } from "./export/saving.js";
import { createHowTo } from "./help/howto.js";
import { keepHidingAnswers } from "./log/hiding.js";
import { createClassSet } from "./printing/classset.js";
import { createPrinting } from "./printing/printing.js";

/** @param {string} id */
const byId = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

/**
 * Wires the tools to the run: the log `log` in `logElement`, the forms
 * `checks`, Save's `keeper`, the runs' `codes`, the program's `solve`, and
 * `status` and `notice` for what a save says. Returns the class set, which
 * a link may open.
 * @param {object} run
 * @param {HTMLElement} run.logElement
 * @param {ReturnType<typeof import("./log/log.js").createLog>} run.log
 * @param {{refresh: () => void}} run.checks
 * @param {ReturnType<typeof import("./run/keeper.js").createKeeper>} run.keeper
 * @param {number[]} run.codes
 * @param {import("./chain/chain.js").Solve} run.solve
 * @param {HTMLElement} run.status
 * @param {HTMLElement} run.notice
 * @param {HTMLInputElement} run.hideAnswers
 */
export function createTools({ logElement, log, checks, keeper, codes, solve, status, notice,
                              hideAnswers }) {
  createSaving({ text: byId("save"), moodle: byId("save-moodle"), qti: byId("save-qti") },
               keeper, () => codes[codes.length - 1], solve, status, notice);
  // What waits below a reader further up goes on paper too; they stay where
  // they are.
  const printing = createPrinting(logElement, byId("print"), () => log.complete(),
                                  () => hideAnswers.checked, solve, () => codes);
  const classSet = createClassSet(byId("class-set"), printing, solve);
  createHowTo(/** @type {HTMLButtonElement} */ (byId("how-to-button")),
              /** @type {HTMLDialogElement} */ (byId("how-to")), byId("how-to-text"),
              printing.print);
  keepHidingAnswers(hideAnswers, (hidden) => {
    log.fold(hidden);
    checks.refresh();
  });
  byId("print-button").addEventListener("click", () => window.print());
  return { classSet };
}
