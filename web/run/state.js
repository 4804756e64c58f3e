// The run's state: "running", "waiting" for a line, or "ended", kept here
// alone and shown on the body as data-state, by which the style shows the
// run's controls; Stop is shown as the program runs.

import { afterFocusTold } from "./focus.js";

/** @typedef {"running" | "waiting" | "ended"} State */

/**
 * The run's state, "ended" until a run starts, with `stopButton` shown
 * as it runs.
 * @param {HTMLElement} stopButton
 */
export function createRunState(stopButton) {
  /** @type {State} */
  let state = "ended";
  const running = () => state === "running";
  return {
    /** Whether the program runs (not waiting for a line). */
    running,
    /** Whether the run has ended (or none has started). */
    ended: () => state === "ended",
    /**
     * @param {State} now
     * @param {boolean} [later] whether Stop comes once the focus moved has
     *   been told to a screen reader (its coming remakes the control it left)
     */
    set(now, later = false) {
      state = now;
      document.body.dataset.state = now;
      if (!running()) return;
      if (!later) stopButton.hidden = false;
      else afterFocusTold(() => { if (running()) stopButton.hidden = false; });
    },
  };
}
