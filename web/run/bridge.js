// The bridge to the program: the hooks its console calls to write, to let
// the page have the thread, and to read a line; the slices of time it runs
// in between; and Stop, which ends it at its next write as an interrupt
// ends a console program. No page in it: what the output and the lines are
// is the caller's.

// How long the program may hold the page's thread before the page draws
// and answers the user.
const sliceMs = 16;
// Once the page has gone this long without a frame, the program lets the
// page have the thread at its next write, and then waits for the next
// frame: an engine may run a stream of posted tasks for longer before it
// draws.
const frameOwedMs = 50;

/** Thrown into the program from its next write, to end it there. */
export const STOP = { stopped: true };

/**
 * @typedef {object} Handlers
 * @property {(bytes: Uint8Array<ArrayBuffer>) => void} output takes a
 *   write's bytes: a view of the program's memory, to be copied if kept
 * @property {() => void} draw puts the output on the page
 * @property {() => Promise<string | null>} line the next line, at a prompt,
 *   or null for the end of the input
 * @property {() => boolean} running whether the program runs, not waiting
 */

/** @param {Handlers} handlers */
export function createBridge(handlers) {
  const encoder = new TextEncoder();
  const channel = new MessageChannel();
  /** @type {(() => void) | null} */
  let resume = null;
  let sliceStart = 0;
  let stopWanted = false;
  // Whether the program has ended and hands on its last writes: too late
  // to stop it.
  let ended = false;
  // Whether the program was stopped: at a write, or refused its next line.
  let stopped = false;
  // An error in a hook that the program waits on: a promise it awaits must
  // settle, so the hook answers, and the program is ended at its next write.
  /** @type {unknown} */
  let failure = null;
  /** @type {Uint8Array | null} bytes of a line that a read had no room for */
  let held = null;
  // When the last frame began, seen while the program runs. While it waits
  // for a line, none are seen: the first slice after one is owed a frame at
  // once, which shows the line and the first of what follows.
  let frameSeen = 0;
  let seeing = false;

  function startSlice() {
    sliceStart = performance.now();
  }

  channel.port1.onmessage = () => {
    const go = resume;
    resume = null;
    startSlice();
    if (go) go();
  };

  function seeFrame() {
    frameSeen = performance.now();
    seeing = handlers.running();
    if (seeing) requestAnimationFrame(seeFrame);
  }

  // Lets the program go on in a task of its own, after the next frame if
  // one is owed. A hidden page draws no frames: there, and should a frame
  // not come, a timer lets it go on.
  function nextSlice() {
    if (!seeing) {
      seeing = true;
      requestAnimationFrame(seeFrame);
    }
    if (document.hidden || performance.now() - frameSeen < frameOwedMs) {
      channel.port2.postMessage(null);
      return;
    }
    let posted = false;
    const post = () => {
      if (posted) return;
      posted = true;
      frameSeen = performance.now();
      channel.port2.postMessage(null);
    };
    requestAnimationFrame(post);
    setTimeout(post, 250);
  }

  /** @param {unknown} error */
  function fail(error) {
    if (!failure) failure = error instanceof Error ? error : new Error(String(error));
  }

  return {
    /** Clears the last run's stop, failure and held bytes, for a new run. */
    reset() {
      stopWanted = false;
      stopped = false;
      failure = null;
      held = null;
      ended = false;
      startSlice();
    },
    /** Asks the running program to stop at its next write or read. */
    stop() {
      stopWanted = true;
    },
    /**
     * How a stop asked for met the run: "stopped" it, came "late", after
     * its last write and read, or "none" was asked for.
     * @returns {"stopped" | "late" | "none"}
     */
    stopOutcome: () => stopped ? "stopped" : stopWanted ? "late" : "none",
    /**
     * Calls `flush`, which makes the program's last writes once it has
     * ended; a stop asked for meanwhile comes late.
     * @param {() => void} flush
     */
    lastWrites(flush) {
      ended = true;
      flush();
    },
    /** The error that ended the run in a hook, if one did. */
    failure: () => failure,
    /**
     * The program's output, as it writes it. Returns 1 when the program
     * has held the thread long enough that it should let the page have it.
     * @param {Uint8Array<ArrayBuffer>} view the bytes, in the program's memory
     * @returns {number}
     */
    tolvaneWrite(view) {
      if (failure) throw failure;
      handlers.output(view);
      if (stopWanted && !ended) {
        stopped = true;
        throw STOP;
      }
      const now = performance.now();
      return now - sliceStart > sliceMs ||
          (seeing && now - frameSeen > frameOwedMs) ? 1 : 0;
    },
    /** Lets the page draw and answer the user; settles in a later task. */
    tolvaneYield() {
      /** @type {Promise<void>} */
      const resumed = new Promise((go) => {
        resume = go;
        try {
          handlers.draw();
          nextSlice();
        } catch (error) {
          fail(error);
          resume = null;
          go();
        }
      });
      return resumed;
    },
    /**
     * The next line with its line end, or what is left of it, at most
     * `size` bytes; none, as at the end of the input, once the run is to
     * end (a stop asked for, or a failure).
     * @param {number} size
     * @returns {Promise<Uint8Array>}
     */
    async tolvaneRead(size) {
      try {
        if (!held) {
          if (failure) return new Uint8Array(0);
          if (stopWanted) {
            stopped = true;
            return new Uint8Array(0);
          }
          const line = await handlers.line();
          if (line === null) {
            stopped = stopWanted;
            return new Uint8Array(0);
          }
          held = encoder.encode(line + "\n");
        }
        const bytes = held.subarray(0, size);
        held = held.length > size ? held.subarray(size) : null;
        startSlice();
        return bytes;
      } catch (error) {
        fail(error);
        return new Uint8Array(0);
      }
    },
  };
}
