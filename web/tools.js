// The page's tools beside the run: Save as text and the exports, Print
// and class sets, the record of practice and the class report, How to use,
// and the choice of hiding answers. Each is a module of its own; here they
// are given what of the run they need.

import { createSaving } from "./export/saving.js";
import { createHowTo } from "./help/howto.js";
import { keepHidingAnswers } from "./log/hiding.js";
import { createClassSet } from "./printing/classset.js";
import { createPrinting } from "./printing/printing.js";
import { createKeeping } from "./record/keeping.js";
import { createReporting } from "./report/reporting.js";

// The program's version, given by the build.
const version = typeof TOLVANE_VERSION === "string" ? TOLVANE_VERSION : "0";

/** @param {string} id */
const byId = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

/**
 * Wires the tools to the run: the log `log` in `logElement`, the forms
 * `checks`, Save's `keeper`, the `runs`, the program's `solve`, `status`
 * and `notice` for what a save says, and `open(code, count)`, which opens a
 * set. Returns the class set, which a link may open, and what records each
 * Check.
 * @param {object} run
 * @param {HTMLElement} run.logElement
 * @param {ReturnType<typeof import("./log/log.js").createLog>} run.log
 * @param {{refresh: () => void}} run.checks
 * @param {ReturnType<typeof import("./run/keeper.js").createKeeper>} run.keeper
 * @param {ReturnType<typeof import("./run/runs.js").createRuns>} run.runs
 * @param {import("./chain/chain.js").Solve} run.solve
 * @param {HTMLElement} run.status
 * @param {HTMLElement} run.notice
 * @param {HTMLInputElement} run.hideAnswers
 * @param {(code: number, count: number) => void} run.open
 */
export function createTools({ logElement, log, checks, keeper, runs, solve, status, notice,
                              hideAnswers, open }) {
  const { codes } = runs;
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
  createReporting(printing, solve);
  const keeping = createKeeping({ runOf: runs.runOf, shown: runs.shown, open, version });
  return { classSet, checked: keeping.checked };
}
