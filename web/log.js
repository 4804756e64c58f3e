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

import { createFolding } from "./answers.js";
import { createBlocks } from "./blocks.js";
import { keepingPlace, placeMoved } from "./place.js";
import { createScrollback } from "./scrollback.js";
import {
  firstBytes, pieceBytes, planBelow, planNewest, planOlder, stretches,
} from "./window.js";

// The log keeps the newest lines, as a console's scrollback: as many as fill
// this many CSS pixels, twice that while the user reads further up; then
// new output waits. Firefox lays out no box over 17.9 million pixels, and a
// phone's wrapping makes lines up to 1.8 times as tall.
const scrollbackHeight = 4e6;
// No line of the program's is longer than 81 bytes: the bytes kept for the
// scrollback's lines, at this many a line, hold them all.
const lineBytes = 100;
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
  const kept = createScrollback();
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  const folding = createFolding(element);
  const blocks = createBlocks(element, folding);
  const following = scroll.following;
  // Whether the page holds the newest lines up to `shown` (else it holds
  // the newest screenful).
  let held = true;
  // The position in `kept` up to which the page holds the text, and where
  // its text starts while older text is still to be put above it (else -1).
  let shown = 0;
  let olderEnd = -1;
  // Frames the older text waits, so that the newest is drawn first.
  let olderWait = 0;
  // Where each run's text starts, oldest first; whether the last has ended.
  let starts = [0];
  let ended = true;
  let endsLine = true;
  // The folding of the text at the end, and where it began.
  let stream = folding.stream();
  let streamFrom = 0;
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
    kept.setBudget(scrollbackLines * lineBytes);
    starts = starts.filter((start) => start >= kept.oldest());
  }

  // With answers hidden, the page's text starts where folding can; with
  // them shown, at the line a console's scrollback would.
  const aligned = () => folding.on() ? starts : null;

  /** @param {Uint8Array} bytes @param {number} from @param {number} to */
  const text = (bytes, from, to) => decoder.decode(bytes.subarray(from, to));

  // Puts `bytes`, the kept bytes from position `from`, at the end of the
  // page's text: folded afresh from each run's start, and what the folding
  // held back put out where a run's text has ended.
  /** @param {number} from @param {Uint8Array} bytes */
  function appendBytes(from, bytes) {
    const to = from + bytes.length;
    for (const part of stretches(from, to, starts, streamFrom)) {
      if (part.fresh) {
        blocks.finish(stream);
        stream = folding.stream();
        streamFrom = part.from;
      }
      if (part.to > part.from) {
        blocks.append(text(bytes, part.from - from, part.to - from), stream);
      }
    }
    if (ended && to === kept.end()) blocks.finish(stream);
  }

  // Puts on the page, in place of its text, the newest `most` lines of what
  // is kept; older text is owed. Returns where the page's text starts.
  /** @param {number} most */
  function showNewest(most) {
    const plan = planNewest(kept, most, aligned());
    blocks.clear();
    stream = folding.stream();
    streamFrom = plan.from + plan.at;
    appendBytes(streamFrom, plan.piece.subarray(plan.at, plan.stop));
    shown = plan.from + plan.stop;
    olderEnd = plan.olderEnd;
    return streamFrom;
  }

  // Older text above the page's, a piece, each run's part folded apart.
  function prependOlder() {
    const plan = planOlder(kept, olderEnd, scrollbackLines - blocks.lines(), aligned());
    if (!plan) {
      olderEnd = -1;
      return;
    }
    // The newest stretch first: each goes above the one after it.
    const from = plan.from + plan.at;
    for (const part of stretches(from, olderEnd, starts, from).reverse()) {
      const older = text(plan.piece, part.from - plan.from, part.to - plan.from);
      scroll.shift(blocks.prepend(older, folding.stream()));
    }
    olderEnd = plan.olderEnd;
  }

  // Returns whether older text is still owed.
  /** @param {boolean} all */
  function fillOlder(all) {
    const start = performance.now();
    while (olderEnd >= 0 && (all || performance.now() - start < frameMs)) {
      prependOlder();
    }
    return olderEnd >= 0;
  }

  // Whether the log holds all it may while the user reads further up.
  const full = () => blocks.lines() >= 2 * scrollbackLines;

  // What came after the page's text goes under it: all of it while the log
  // follows (or `all`), up to belowBytes at a time while the reader is
  // further up, and nothing once it holds twice the scrollback. Returns
  // whether more waits.
  /** @param {boolean} all */
  function appendBelow(all) {
    if (!following() && !all && full()) return false;
    const plan = planBelow(kept, shown, following() || all ? Infinity : belowBytes, ended);
    if (!plan) return false;
    appendBytes(shown, plan.piece);
    shown = plan.to;
    if (following()) {
      blocks.trim(scrollbackLines, false);
    } else {
      frames.want("trim");
    }
    return shown < kept.end();
  }

  // The page holds the newest lines up to the scrollback, and what came
  // after its text goes under it. A screenful on the page stays when a
  // reader further up may be reading it, or when little came after it.
  function catchUp() {
    measure();
    const behind = shown < kept.oldest();
    if (!held ? behind || (following() && kept.end() - shown > firstBytes)
        : following() && (behind || kept.end() - shown > pieceBytes)) {
      showNewest(scrollbackLines);
      olderWait = 1;
    }
    if (!held || olderWait) frames.want("older");
    held = true;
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
    olderEnd = showNewest(2 * Math.ceil(element.clientHeight / lineHeight()) + 4);
    scroll.toEnd();
    return false;
  });
  frames.define("below", () => held && !streaming() && appendBelow(false));
  frames.define("older", () => {
    if (!held) return false;
    if (olderWait > 0) return olderWait-- > 0;
    return fillOlder(false);
  });
  // A reader further up keeps their view: only blocks above it go.
  frames.define("trim", () => {
    scroll.shift(blocks.trim(scrollbackLines, !following()));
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
    blocks.resize(true);
    return false;
  });

  /** @param {Uint8Array} bytes @param {boolean} lend */
  function write(bytes, lend) {
    if (bytes.length) endsLine = bytes[bytes.length - 1] === 10;
    return kept.append(bytes, lend);
  }

  /** @param {string} line */
  const writeLine = (line) => { write(encoder.encode(line + "\n"), false); };

  return {
    /**
     * Keeps `bytes`, the program's next, for the page; they are copied.
     * When `lend`, returns the copy, which stays as it is for good, in one
     * piece or two.
     */
    write,
    /** Keeps a line typed to the program, echoed as a console echoes it. */
    writeLine,
    /** A new run's text begins, on a line of its own, folded afresh. */
    start() {
      if (!endsLine) writeLine("");
      starts.push(kept.end());
      ended = false;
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
      ended = true;
      settle();
      // What the folding held back when the run stopped within it.
      if (shown === kept.end()) blocks.finish(stream);
    },
    /** Puts all the scrollback's text on the page at once, as for printing. */
    complete() {
      catchUp();
      fillOlder(true);
      appendBelow(true);
      fillOlder(true);
    },
    /**
     * Answers hidden or shown, the line at the top of the view kept there.
     * @param {boolean} on
     */
    fold(on) {
      const change = () => {
        folding.set(on);
        blocks.resize(false);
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
    },
    /**
     * The newest of the text, from at most `size` bytes.
     * @param {number} size
     */
    latest(size) {
      const end = kept.end();
      const piece = kept.range(Math.max(kept.oldest(), end - size), end);
      return piece ? decoder.decode(piece) : "";
    },
    /** Whether text waits to be put on the page, below what it holds. */
    waiting: () => held && shown < kept.end(),
    /** Whether the text written so far ends with a line end. */
    endsLine: () => endsLine,
    /** Keeps the end in view as the log's box changes size. */
    resized() {
      if (following()) frames.want("end");
    },
  };
}
