// The log's window on the kept bytes: which stretch of them the page holds,
// and what to put on it next. Plans only, with no page in them: the log
// carries them out. A position counts bytes from the first the log was
// given (scrollback.js).

import { linesStart, wholeCharsEnd } from "../text/lines.js";
import { questionStart } from "../text/questions.js";

// At a prompt, the newest text up to this many bytes goes on the page at
// once, so that the prompt is seen at once; then the older text, in pieces
// of up to pieceBytes.
export const firstBytes = 1 << 14;
export const pieceBytes = 1 << 18;

/** @typedef {ReturnType<typeof import("./scrollback.js").createScrollback>} Kept */

/**
 * The stretches of the text from `from` to `to` that fold apart: a run's
 * text is folded afresh from its start, wherever the last run stopped.
 * `fresh` marks a stretch that begins at a run's start after `openedAt`,
 * where the text before it began to be folded.
 * @param {number} from
 * @param {number} to
 * @param {number[]} starts where runs start, oldest first
 * @param {number} openedAt
 * @returns {{from: number, to: number, fresh: boolean}[]}
 */
export function stretches(from, to, starts, openedAt) {
  const cuts = starts.filter((start) => start > openedAt && start >= from && start < to);
  const bounds = [from, ...cuts.filter((cut) => cut > from), to];
  return bounds.slice(0, -1).map((at, i) => ({
    from: at, to: bounds[i + 1], fresh: cuts.includes(at),
  }));
}

/**
 * Where the page's text may start in `piece`, the kept bytes from `from`
 * on: at a line start, with at most `most` line ends after it; when
 * `aligned`, at a question's opening if one is near, so that the answer
 * scanner starts outside an answer block (the text's very start, and a
 * run's, are outside one). `done` when no older text is to come: the lines
 * are all there, or no more is kept.
 * @param {Kept} kept
 * @param {number} from
 * @param {Uint8Array} piece
 * @param {number} most
 * @param {number[] | null} starts where runs start; null: not aligned
 */
export function startIn(kept, from, piece, most, starts) {
  let at = linesStart(piece, most);
  const done = at >= 0 || from <= kept.oldest();
  if (at < 0) {
    const lineEnd = piece.indexOf(10);
    at = from === 0 || kept.before(from) === 10 ? 0
        : lineEnd >= 0 ? lineEnd + 1 : piece.length;
  }
  if (starts && from + at > 0 && !starts.includes(from + at)) {
    const opening = questionStart(piece, at);
    if (opening >= 0 && opening - at < firstBytes) at = opening;
  }
  return { at, done };
}

/**
 * The newest `most` lines of what is kept, from no more than its newest
 * firstBytes: the page's text in place of what it holds. `from` is where
 * the piece read starts, the text runs from `from + at` to `from + stop`,
 * and `olderEnd` is where older text would end, -1 when none is to come.
 * @param {Kept} kept
 * @param {number} most
 * @param {number[] | null} starts where runs start; null: not aligned
 */
export function planNewest(kept, most, starts) {
  const end = kept.end();
  const from = Math.max(kept.oldest(), end - firstBytes);
  const piece = /** @type {Uint8Array} */ (kept.range(from, end));
  const start = startIn(kept, from, piece, most, starts);
  let at = start.at;
  if (at === piece.length && from > kept.oldest()) {
    // Within a line longer than all of it (a long line typed): from a
    // character's start, the rest of the line coming with the older text.
    at = 0;
    while (at < piece.length && (piece[at] & 0xc0) === 0x80) ++at;
  }
  const stop = Math.max(at, wholeCharsEnd(piece));
  return { piece, from, at, stop, olderEnd: start.done ? -1 : from + at };
}

/**
 * The older text to put above the page's, which starts at `olderEnd`, when
 * the page may hold `most` more lines; null when none is to come. The text
 * runs from `from + at` to `olderEnd`; `olderEnd` is then where the next
 * older text would end, -1 when none is to come.
 * @param {Kept} kept
 * @param {number} olderEnd
 * @param {number} most
 * @param {number[] | null} starts where runs start; null: not aligned
 */
export function planOlder(kept, olderEnd, most, starts) {
  if (olderEnd < 0 || most <= 0 || olderEnd <= kept.oldest()) return null;
  const from = Math.max(kept.oldest(), olderEnd - pieceBytes);
  const piece = /** @type {Uint8Array} */ (kept.range(from, olderEnd));
  const { at, done } = startIn(kept, from, piece, most, starts);
  return { piece, from, at, olderEnd: done || at >= piece.length ? -1 : from + at };
}

/**
 * What goes under the page's text, which ends at `shown`: up to `room`
 * bytes, in whole characters but at the end of a run, when the program
 * will write no more of it (`ended`). Null when nothing is to go.
 * @param {Kept} kept
 * @param {number} shown
 * @param {number} room
 * @param {boolean} ended
 */
export function planBelow(kept, shown, room, ended) {
  const end = kept.end();
  if (shown >= end || shown < kept.oldest()) return null;
  const to = Math.min(end, shown + room);
  const piece = /** @type {Uint8Array} */ (kept.range(shown, to));
  const stop = ended && to === end ? piece.length : wholeCharsEnd(piece);
  return stop === 0 ? null : { piece: piece.subarray(0, stop), to: shown + stop };
}
