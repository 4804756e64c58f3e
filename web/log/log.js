// The log: the program's text on the page, as a console's scrollback shows
// it. The text is kept as bytes (scrollback.js); the page holds only what a
// reader could see (window.js plans which stretch). While a run streams and
// the log follows its end, that is the newest screenful, drawn once a
// frame: a long run's text would otherwise pass through the page only to
// leave it. At a prompt, at the end of a run, or once the reader goes
// further up, it is the newest lines up to the scrollback: the newest at
// once, the older above them over the next frames. The work of a frame is
// the frame clock's jobs (frames.js), in one order: the screenful, what
// waits below a reader further up, older text above, the oldest blocks
// trimmed, the end kept in view. Each run's text is folded afresh from its
// start, wherever the last one stopped.

import { keepingPlace, placeMoved } from "./place.js";
import { createShown } from "./shown.js";
import { firstBytes, pieceBytes } from "./window.js";

// The log keeps the newest lines, as a console's scrollback: as many as fill
// this many CSS pixels, twice that while the user reads further up; then
// new output waits. Firefox lays out no box over 17.9 million pixels, and a
// phone's wrapping makes lines up to 1.8 times as tall.
const scrollbackHeight = 4e6;
// Older text goes on the page for up to this long a frame, so that frames
// still come; under a reader further up, this much at a time.
const frameMs = 25;
const belowBytes = 4 << 20;

/**
 * The log in `element`, whose scroll position `scroll` keeps, its work
 * done at the frames of `frames`. `streaming()` tells whether the program
 * runs (not waiting for a line).
 * @param {HTMLElement} element
 * @param {ReturnType<typeof import("./follow.js").createFollow>} scroll
 * @param {import("./frames.js").Frames} frames
 * @param {() => boolean} streaming
 */
export function createLog(element, scroll, frames, streaming) {
  const shown = createShown(element, scroll.shift);
  const encoder = new TextEncoder();
  const following = scroll.following;
  // Whether the page holds the newest lines up to the scrollback (else it
  // holds the newest screenful).
  let held = true;
  // Frames the older text waits, so that the newest is drawn first.
  let olderWait = 0;
  let endFrames = 0;
  /** @type {import("./place.js").Place | null} the reader's line, kept */
  let place = null;
  let placeFrames = 0;
  // Lines the log keeps at its line height.
  let scrollbackLines = 0;

  // From the type's size as it is now: the user may have changed it.
  function lineHeight() {
    return parseFloat(getComputedStyle(element).lineHeight) || 20;
  }

  function measure() {
    scrollbackLines = Math.floor(scrollbackHeight / lineHeight());
    shown.measure(scrollbackLines);
  }

  // What came after the page's text goes under it: all of it while the log
  // follows (or `all`), up to belowBytes at a time while the reader is
  // further up, and nothing once it holds twice the scrollback; the oldest
  // blocks go, at once while it follows, else above the view at a frame.
  // Returns whether more waits.
  /** @param {boolean} all */
  function appendBelow(all) {
    if (!following() && !all && shown.full()) return false;
    const more = shown.appendBelow(following() || all ? Infinity : belowBytes, following());
    if (!following()) frames.want("trim");
    return more;
  }

  // The page holds the newest lines up to the scrollback, and what came
  // after its text goes under it. A screenful on the page stays when a
  // reader further up may be reading it, or when little came after it.
  function catchUp() {
    measure();
    if (!held ? shown.behind() || (following() && shown.after() > firstBytes)
        : following() && (shown.behind() || shown.after() > pieceBytes)) {
      shown.showNewest(scrollbackLines, false);
      olderWait = 1;
    }
    if (!held || olderWait) frames.want("older");
    // The page's own forms to check answers may come now.
    if (!held) frames.want("checks");
    held = true;
    shown.fold();
    if (appendBelow(false) && !following()) frames.want("below");
  }

  function settle() {
    catchUp();
    if (following()) frames.want("end");
  }

  // The newest screenful, and a screenful above it for a quick look back:
  // what a reader who follows a streaming run can see. A reader who goes up
  // from here finds the older text come above it.
  frames.define("screen", () => {
    if (!following() || !streaming()) return false;
    measure();
    held = false;
    shown.showNewest(2 * Math.ceil(element.clientHeight / lineHeight()) + 4, true);
    scroll.toEnd();
    return false;
  });
  frames.define("below", () => held && !streaming() && appendBelow(false));
  frames.define("older", () => {
    if (!held) return false;
    if (olderWait > 0) return olderWait-- > 0;
    return shown.fillOlder(frameMs);
  });
  // A reader further up keeps their view: only blocks above it go.
  frames.define("trim", () => {
    scroll.shift(following() ? 0 : shown.trimAbove());
    return false;
  });
  // For a few frames, once the blocks in view are laid out at their real
  // heights: at once, the log would be laid out each time.
  frames.define("end", () => {
    if (!following()) {
      endFrames = 0;
      return false;
    }
    if (endFrames <= 0) endFrames = 3;
    if (held || !streaming()) {
      catchUp();
    } else {
      frames.want("screen");
    }
    scroll.toEnd();
    return --endFrames > 0;
  });

  // The reader's line, kept at the top for a few frames while the blocks
  // near it are laid out at their real heights.
  frames.define("place", () => {
    if (!place || following()) return false;
    scroll.shift(placeMoved(place));
    return --placeFrames > 0;
  });

  // Once a frame has passed with the blocks' heights for the new folding
  // alone, the browser forgets the heights it had seen for the old, and
  // from now on keeps those it sees.
  frames.define("sizes", () => {
    shown.resize(true);
    return false;
  });
  frames.define("unpark", () => shown.unpark(false));

  /** @param {string} line */
  const writeLine = (line) => { shown.write(encoder.encode(line + "\n"), false); };

  return {
    /**
     * Keeps `bytes`, the program's next, for the page; they are copied.
     * When `lend`, returns the copy, which stays as it is for good, in one
     * piece or two.
     */
    write: shown.write,
    /** Keeps a line typed to the program, echoed as a console echoes it. */
    writeLine,
    /**
     * A new run's text begins, on a line of its own, folded afresh; returns
     * where it starts, as its questions' buttons name it.
     */
    start() {
      if (!shown.endsLine()) writeLine("");
      return shown.start();
    },
    /**
     * Puts what the program wrote on the page: while the run streams and
     * the log follows, its newest screenful at the next frame; else what
     * came after the page's text.
     */
    render() {
      if (following() && streaming()) {
        frames.want("screen");
      } else {
        settle();
      }
    },
    /** The page holds the newest lines, as at a prompt. */
    pause: settle,
    /** The run has ended: all it wrote goes on the page, folded whole. */
    finish() {
      shown.end();
      settle();
    },
    /** Puts all the scrollback's text on the page at once, as for printing. */
    complete() {
      if (shown.unpark(true)) frames.want("unpark");
      catchUp();
      shown.fillOlder(Infinity);
      appendBelow(true);
      shown.fillOlder(Infinity);
    },
    /**
     * Answers hidden or shown, the line at the top of the view kept there.
     * @param {boolean} on
     */
    fold(on) {
      // WebKit styles every block on the page anew, some 2 ms a block:
      // those far from the view come back over the next frames.
      const change = () => {
        shown.park();
        shown.folding.set(on);
        shown.resize(false);
      };
      if (following()) {
        change();
        frames.want("end");
      } else {
        const kept = keepingPlace(element, on, change);
        scroll.shift(kept.moved);
        place = kept.place;
        placeFrames = 3;
        frames.want("place");
      }
      frames.want("sizes");
      frames.want("unpark");
    },
    /** The newest of the text, from at most `size` bytes. */
    latest: shown.latest,
    /** Whether the page holds the newest lines, not a run's passing screenful. */
    holding: () => held,
    /** Keeps the end in view as the log's box changes size. */
    resized() {
      scroll.resized();
      if (following()) frames.want("end");
    },
  };
}
