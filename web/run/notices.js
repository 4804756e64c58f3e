// The notice under the field: what holds of a run beside the program's
// text (Save's keeper past its budget, a link refused while a run goes on),
// said while it holds and put right once it no longer does; and a link
// refused at the opening, said in the empty console's box.

import { keptNotice } from "./keeper.js";

/**
 * The notice in `notice`, and the refusal shown in the log `log`.
 * @param {HTMLElement} notice
 * @param {HTMLElement} log
 */
export function createNotices(notice, log) {
  // The whole questions Save keeps of a run past its budget, or -1.
  let kept = -1;
  return {
    /** A new run: nothing is said. */
    reset() {
      notice.textContent = "";
      delete log.dataset.refused;
      kept = -1;
    },
    /** Save keeps only the run's first `count` questions. @param {number} count */
    pastBudget(count) {
      kept = count;
      notice.textContent = keptNotice(count, true);
    },
    /** The run has ended: "the run goes on here" no longer holds. */
    ended() {
      if (kept >= 0 && notice.textContent === keptNotice(kept, true)) {
        notice.textContent = keptNotice(kept, false);
      }
    },
    /** Says `words` in the notice. @param {string} words */
    say(words) {
      notice.textContent = words;
    },
    /** A link refused with nothing on the page: said in the console's box. @param {string} problem */
    refusedAtOpening(problem) {
      log.dataset.refused = problem;
    },
  };
}
