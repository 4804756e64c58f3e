// The log's text on the page: the stretch of the kept bytes (scrollback.js)
// that its blocks hold, as window.js plans it, put at the end, above, or in
// place of all. Each run's text is folded afresh from its start, wherever
// the last one stopped, and what the folding held back goes out where a
// run's text has ended.

import { createFolding } from "./folding.js";
import { createBlocks } from "./blocks.js";
import { createScrollback } from "./scrollback.js";
import { planBelow, planNewest, planOlder, stretches } from "./window.js";

// No line of the program's is longer than 81 bytes: the bytes kept for the
// scrollback's lines, at this many a line, hold them all.
const lineBytes = 100;

/**
 * The text of the log `element`; `shift(px)` moves its view by as much as
 * text put above it moved what the reader sees.
 * @param {HTMLElement} element
 * @param {(px: number) => void} shift
 */
export function createShown(element, shift) {
  const kept = createScrollback();
  const decoder = new TextDecoder();
  const folding = createFolding(element);
  const blocks = createBlocks(element, folding);
  // The position in `kept` up to which the page holds the text, and where
  // its text starts while older text is still to be put above it (else -1).
  let shown = 0;
  let olderEnd = -1;
  // Where each run's text starts, oldest first; whether the last has ended.
  let starts = [0];
  let ended = true;
  let endsLine = true;
  // The folding of the text at the end, and where it began.
  let stream = folding.stream(0);
  let streamFrom = 0;
  // Lines the log keeps.
  let scrollbackLines = 0;

  // Where the run that the text at `position` is of starts.
  /** @param {number} position */
  function runAt(position) {
    let run = -1;
    for (const start of starts) if (start <= position) run = start;
    return run;
  }

  // With answers hidden, the page's text starts where folding can; with
  // them shown, at the line a console's scrollback would.
  const aligned = () => folding.on() ? starts : null;

  /** @param {Uint8Array} bytes @param {number} from @param {number} to */
  const text = (bytes, from, to) => decoder.decode(bytes.subarray(from, to));

  /** @param {number} from @param {Uint8Array} bytes */
  function appendBytes(from, bytes) {
    const to = from + bytes.length;
    for (const part of stretches(from, to, starts, streamFrom)) {
      if (part.fresh) {
        blocks.finish(stream);
        stream = folding.stream(part.from);
        streamFrom = part.from;
      }
      if (part.to > part.from) {
        blocks.append(text(bytes, part.from - from, part.to - from), stream);
      }
    }
    if (ended && to === kept.end()) blocks.finish(stream);
  }

  // Older text above the page's, a piece, each run's part folded apart:
  // the newest part first, each going above the one after it.
  function prependOlder() {
    const plan = planOlder(kept, olderEnd, scrollbackLines - blocks.lines(), aligned());
    if (!plan) {
      olderEnd = -1;
      return;
    }
    const from = plan.from + plan.at;
    for (const part of stretches(from, olderEnd, starts, from).reverse()) {
      const older = text(plan.piece, part.from - plan.from, part.to - plan.from);
      shift(blocks.prepend(older, folding.stream(runAt(part.from))));
    }
    olderEnd = plan.olderEnd;
  }

  return {
    folding,
    /** @param {Uint8Array} bytes @param {boolean} lend */
    write(bytes, lend) {
      if (bytes.length) endsLine = bytes[bytes.length - 1] === 10;
      return kept.append(bytes, lend);
    },
    /** Whether the text written so far ends with a line end. */
    endsLine: () => endsLine,
    /** A new run's text begins here; returns where. */
    start() {
      starts.push(kept.end());
      ended = false;
      return kept.end();
    },
    /** The run has ended: all it wrote is whole. */
    end() {
      ended = true;
      // What the folding held back when the run stopped within it.
      if (shown === kept.end()) blocks.finish(stream);
    },
    /**
     * Keeps `lines` lines from now on.
     * @param {number} lines
     */
    measure(lines) {
      scrollbackLines = lines;
      kept.setBudget(lines * lineBytes);
      starts = starts.filter((start) => start >= kept.oldest());
    },
    /**
     * The text that comes from now on is folded: a screenful, drawn as it
     * is, stays for a reader who went up from it.
     */
    fold() {
      if (stream.plain) {
        stream = folding.stream(runAt(shown));
        streamFrom = shown;
      }
    },
    /** Whether what the page holds has left the scrollback. */
    behind: () => shown < kept.oldest(),
    /** The bytes kept after the page's text. */
    after: () => kept.end() - shown,
    /** Whether the page holds twice the scrollback, all it may. */
    full: () => blocks.lines() >= 2 * scrollbackLines,
    /**
     * Puts on the page, in place of its text, the newest `most` lines of
     * what is kept; the older text is owed, up to the scrollback, or when
     * `more`, up to where the page's text starts (for a reader who goes up
     * from a screenful).
     * @param {number} most
     * @param {boolean} more
     */
    showNewest(most, more) {
      const plan = planNewest(kept, most, aligned());
      blocks.clear();
      streamFrom = plan.from + plan.at;
      stream = more && !folding.on() ? folding.plain() : folding.stream(runAt(streamFrom));
      appendBytes(streamFrom, plan.piece.subarray(plan.at, plan.stop));
      shown = plan.from + plan.stop;
      olderEnd = more ? streamFrom : plan.olderEnd;
    },
    /**
     * Puts older text above the page's, for up to `ms` (all of it when
     * Infinity); returns whether more is owed.
     * @param {number} ms
     */
    fillOlder(ms) {
      const start = performance.now();
      while (olderEnd >= 0 && performance.now() - start < ms) prependOlder();
      return olderEnd >= 0;
    },
    /**
     * Puts up to `room` bytes of what came after the page's text under it,
     * and the oldest blocks go past the scrollback (when `trim`). Returns
     * whether more waits.
     * @param {number} room
     * @param {boolean} trim
     */
    appendBelow(room, trim) {
      const plan = planBelow(kept, shown, room, ended);
      if (!plan) return false;
      appendBytes(shown, plan.piece);
      shown = plan.to;
      if (trim) blocks.trim(scrollbackLines, false);
      return shown < kept.end();
    },
    /** The oldest blocks above the view go past the scrollback; returns their px. */
    trimAbove: () => blocks.trim(scrollbackLines, true),
    /** Each finished block's height for answers folded or shown. @param {boolean} seen */
    resize: (seen) => blocks.resize(seen),
    /** The blocks far from the view leave the page: answers are to fold or show. */
    park: () => blocks.park(),
    /**
     * Puts blocks back on the page, a frame's worth (or all); returns
     * whether there is more to do at the next frame.
     * @param {boolean} all
     */
    unpark: (all) => blocks.unpark(all),
    /**
     * The newest of the text, from at most `size` bytes.
     * @param {number} size
     */
    latest(size) {
      const end = kept.end();
      const piece = kept.range(Math.max(kept.oldest(), end - size), end);
      return piece ? decoder.decode(piece) : "";
    },
  };
}
