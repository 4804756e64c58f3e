// The frame clock: one requestAnimationFrame a frame at most, which runs the
// jobs wanted for that frame in a fixed order. A job that has more to do
// says so, and runs again in the next frame. No page in it but the frame.

/**
 * @typedef {object} Frames
 * @property {(name: string, job: () => boolean) => void} define gives the
 *   job of that name: it returns whether it wants the next frame too
 * @property {(name: string) => void} want runs the job at the next frame
 */

/**
 * A clock for the jobs named in `order`, run in that order in each frame
 * they are wanted.
 * @param {string[]} order
 * @param {(run: () => void) => unknown} [ask] asks for a frame
 * @returns {Frames}
 */
export function createFrames(order, ask = (run) => requestAnimationFrame(run)) {
  /** @type {Map<string, () => boolean>} */
  const jobs = new Map();
  /** @type {Set<string>} */
  const wanted = new Set();
  let asked = false;

  function frame() {
    asked = false;
    for (const name of order) {
      const job = jobs.get(name);
      if (!job || !wanted.has(name)) continue;
      wanted.delete(name);
      if (job()) want(name);
    }
  }

  /** @param {string} name */
  function want(name) {
    wanted.add(name);
    if (!asked) {
      asked = true;
      ask(frame);
    }
  }

  return {
    define: (name, job) => { jobs.set(name, job); },
    want,
  };
}
