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

