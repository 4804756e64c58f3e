// Stop and Run again: Stop (or Escape) ends a run while it runs, as an
// interrupt ends a console program; Run again starts a new one once a run
// has ended. Run again may come up where Stop was, so it takes no press
// within half a second of Stop's: a double click on Stop must not end one
// run and start another.

const againAfterStopMs = 500;

/**
 * Wires `stopButton`, the Escape key and `again`: `running()` tells whether
 * a run runs, `stop()` ends it and `start()` starts a new one.
 * @param {HTMLElement} stopButton
 * @param {HTMLElement} again
 * @param {{running: () => boolean, stop: () => void, start: () => void}} run
 */
export function createControls(stopButton, again, run) {
  let stoppedAt = -Infinity;
  function stop() {
    if (!run.running()) return;
    stoppedAt = performance.now();
    run.stop();
  }
  stopButton.addEventListener("click", stop);
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && run.running()) {
      event.preventDefault();
      stop();
    }
  });
  again.addEventListener("click", () => {
    if (performance.now() - stoppedAt >= againAfterStopMs) run.start();
  });
}

/**
 * Calls `then` once the page has drawn two frames: by then an engine has
 * told a screen reader of a focus moved before it (Firefox tells of the
 * focus last of what changed within a frame).
 * @param {() => void} then
 */
export const afterFocusTold = (then) =>
  requestAnimationFrame(() => requestAnimationFrame(then));

/**
 * Hides `control`, one of the run's, which `had` the focus before it moved
 * on: at once if it had not; else once the move has been told, if
 * `still()` wants it gone. A screen reader takes a control hidden under
 * its focus for the focus gone, and stops following it to the field,
 * whose keys it then takes for its own.
 * @param {HTMLElement} control
 * @param {boolean} had
 * @param {() => boolean} still
 */
export function hideOnceLeft(control, had, still) {
  if (!had) {
    control.hidden = true;
    return;
  }
  afterFocusTold(() => {
    if (still()) control.hidden = true;
  });
}
