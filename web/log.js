// The log: the program's text on the page, as a console's scrollback shows
// it. The text is kept as bytes (scrollback.js); the page holds only what a
// reader could see. While a run streams and the log follows its end, that
// is the newest screenful, drawn once a frame: a long run's text would
// otherwise pass through the page only to leave it. At a prompt, at the end
// of a run, or once the reader goes further up, it is the newest lines up to
// the scrollback, in blocks of about 64K characters split at line ends: the
// newest at once, the older above them over the next frames.

import { createFolding } from "./answers.js";
import { createScrollback } from "./scrollback.js";
import {
  countLines, lineCut, linesStart, questionStart, wholeCharsEnd,
} from "./text.js";

// A new block starts at a line end once one holds this many characters.
const blockChars = 65536;
// The log keeps the newest lines, as a console's scrollback: as many as fill
// this many CSS pixels, twice that while the user reads further up; then
// new output waits. Firefox lays out no box over 17.9 million pixels, and a
// phone's wrapping makes lines up to 1.8 times as tall.
const scrollbackHeight = 4e6;
// No line of the program's is longer than 81 bytes: the bytes kept for the
// scrollback's lines, at this many a line, hold them all.
const lineBytes = 100;
// At a prompt, the newest text up to this many bytes goes on the page at
// once, so that the prompt is seen at once; then the older text, in pieces
// of up to pieceBytes, for up to frameMs a frame, so that frames still come.
const firstBytes = 1 << 14;
const pieceBytes = 1 << 18;
const frameMs = 25;
// The most put under a reader further up at once.
const belowBytes = 4 << 20;

/**
 * The log in `element`, which is kept at its end while `following()`.
 * `streaming()` tells whether the program runs (not waiting for a line).
 * @param {HTMLElement} element
 * @param {() => boolean} following
 * @param {() => boolean} streaming
 */
export function createLog(element, following, streaming) {
  const kept = createScrollback();
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  const folding = createFolding(element);
  // Whether the page holds the newest lines up to `shown` (else it holds
  // the newest screenful, drawn at a frame).
  let held = true;
  // The position in `kept` up to which the page holds the text.
  let shown = 0;
  // Where the page's text starts, while older text is still to be put above
  // it; else -1.
  let olderEnd = -1;
  // Counts holds and screenfuls: older text owed to an earlier one is not
  // put on the page.
  let generation = 0;
  let screenOwed = false;
  let belowOwed = false;
  let endsLine = true;
  /** @type {HTMLElement | null} the last block, which grows */
  let block = null;
  let blockLength = 0;
  /** @type {number[]} line ends in each block, oldest first */
  let lineCounts = [];
  // Lines the last block takes as laid out, answers folded or not.
  let laidOut = 0;
  let lines = 0;
  // Lines the log keeps at its line height.
  let scrollbackLines = 0;
  let trimOwed = false;
  let endFrames = 0;
  /** @type {import("./answers.js").Stream | null} the newest text's folding */
  let stream = null;
  // Blocks that left the log, to be used again: a browser busy with a run
  // may not free them for a long time (Firefox held gigabytes).
  /** @type {HTMLElement[]} */
  const spare = [];

  // From the type's size as it is now: the user may have changed it.
  function lineHeight() {
    return parseFloat(getComputedStyle(element).lineHeight) || 20;
  }

  function measure() {
    scrollbackLines = Math.floor(scrollbackHeight / lineHeight());
    kept.setBudget(scrollbackLines * lineBytes);
  }

  /** @param {Element} old */
  function retire(old) {
    old.remove();
    if (old.childNodes.length === 1) {
      /** @type {Text} */ (old.firstChild).data = "";
    } else {
      old.replaceChildren(document.createTextNode(""));
    }
    if (spare.length < 64) spare.push(/** @type {HTMLElement} */ (old));
  }

  function takeBlock() {
    let taken = spare.pop();
    if (!taken) {
      taken = document.createElement("div");
      taken.appendChild(document.createTextNode(""));
    }
    taken.className = "block";
    taken.style.containIntrinsicSize = "";
    return taken;
  }

  // A block out of view is laid out at a height from its lines, so that the
  // scroll bar stays true without laying it out.
  /** @param {HTMLElement} done @param {number} laid lines as laid out */
  function setDone(done, laid) {
    done.style.containIntrinsicSize = "auto " + (laid * 1.35) + "em";
    done.classList.add("done");
  }

  function newBlock() {
    if (block) setDone(block, laidOut);
    block = takeBlock();
    element.appendChild(block);
    lineCounts.push(0);
    laidOut = 0;
    blockLength = 0;
    return block;
  }

  // Puts `text`, which follows the page's, at the end, in blocks.
  /** @param {string} text */
  function appendText(text) {
    while (text) {
      const to = block || newBlock();
      const cut = lineCut(text, blockChars - blockLength);
      const part = cut === text.length ? text : text.slice(0, cut);
      laidOut += folding.append(to, part, stream);
      blockLength += part.length;
      const count = countLines(part);
      lineCounts[lineCounts.length - 1] += count;
      lines += count;
      text = text.slice(cut);
      if (text) newBlock();
    }
  }

  // Puts `text`, which comes just before the page's, above it; a reader
  // keeps their view.
  /** @param {string} text */
  function prependText(text) {
    const older = folding.stream();
    const pieces = document.createDocumentFragment();
    /** @type {number[]} */
    const counts = [];
    /** @type {HTMLElement | null} */
    let last = null;
    while (text) {
      const cut = lineCut(text, blockChars);
      const part = text.slice(0, cut);
      last = takeBlock();
      setDone(last, folding.append(last, part, older));
      pieces.appendChild(last);
      counts.push(countLines(part));
      text = text.slice(cut);
    }
    if (!last) return;
    folding.finish(last, older);
    const anchor = element.firstElementChild;
    const before = anchor ? anchor.getBoundingClientRect().top : 0;
    element.insertBefore(pieces, anchor);
    lineCounts.unshift(...counts);
    for (const count of counts) lines += count;
    if (anchor) element.scrollTop += anchor.getBoundingClientRect().top - before;
  }

  function clear() {
    while (element.firstElementChild) retire(element.firstElementChild);
    block = null;
    lineCounts = [];
    lines = 0;
    olderEnd = -1;
    stream = folding.stream();
  }

  /**
   * Where the page's text may start in `piece`, the kept bytes from `from`
   * on: at a line start, with at most `most` line ends after it, and where
   * answers are folded at a question's opening if one is near. `done` when
   * no older text is to come: the lines are all there, or no more is kept.
   * @param {number} from
   * @param {Uint8Array} piece
   * @param {number} most
   */
  function startIn(from, piece, most) {
    let at = linesStart(piece, most);
    const done = at >= 0 || from <= kept.oldest();
    if (at < 0) {
      const lineEnd = piece.indexOf(10);
      at = from === 0 || kept.before(from) === 10 ? 0
          : lineEnd >= 0 ? lineEnd + 1 : piece.length;
    }
    // The text's very start is outside any answer block.
    if (folding.on() && from + at > 0) {
      const opening = questionStart(piece, at);
      if (opening >= 0 && opening - at < firstBytes) at = opening;
    }
    return { at, done };
  }

  // Puts on the page, in place of its text, the newest `most` lines of what
  // is kept, from no more than its newest firstBytes; what is older than
  // that is owed. Returns the position where the page's text starts.
  /** @param {number} most */
  function showNewest(most) {
    const end = kept.end();
    const from = Math.max(kept.oldest(), end - firstBytes);
    const piece = /** @type {Uint8Array} */ (kept.range(from, end));
    const start = startIn(from, piece, most);
    const done = start.done;
    let at = start.at;
    if (at === piece.length && from > kept.oldest()) {
      // Within a line longer than all of it (a long line typed): from a
      // character's start, the rest of the line coming with the older text.
      at = 0;
      while (at < piece.length && (piece[at] & 0xc0) === 0x80) ++at;
    }
    const stop = Math.max(at, wholeCharsEnd(piece));
    ++generation;
    clear();
    appendText(decoder.decode(piece.subarray(at, stop)));
    shown = from + stop;
    olderEnd = done ? -1 : from + at;
    return from + at;
  }

  // Older text above the page's, a piece at a time, while it is owed.
  function prependOlder() {
    const most = scrollbackLines - lines;
    if (olderEnd < 0) return;
    if (most <= 0 || olderEnd <= kept.oldest()) {
      olderEnd = -1;
      return;
    }
    const from = Math.max(kept.oldest(), olderEnd - pieceBytes);
    const piece = /** @type {Uint8Array} */ (kept.range(from, olderEnd));
    const { at, done } = startIn(from, piece, most);
    if (at < piece.length) prependText(decoder.decode(piece.subarray(at)));
    olderEnd = done || at >= piece.length ? -1 : from + at;
  }

  // Returns whether older text is still owed to `owedTo`.
  /** @param {number} owedTo a generation @param {boolean} all */
  function fillOlder(owedTo, all) {
    if (owedTo !== generation) return false;
    const start = performance.now();
    while (olderEnd >= 0 && (all || performance.now() - start < frameMs)) {
      prependOlder();
    }
    return olderEnd >= 0;
  }

  /** @param {number} owedTo */
  function fillOlderEachFrame(owedTo) {
    if (fillOlder(owedTo, false)) {
      requestAnimationFrame(() => fillOlderEachFrame(owedTo));
    }
  }

  // The page holds the newest lines up to the scrollback, from now on. The
  // screenful on the page stays when a reader further up may be reading it,
  // or when little came after it; else the newest text goes on the page.
  /** @param {boolean} all whether the older text goes on the page at once */
  function hold(all) {
    if (held || !block || shown < kept.oldest() ||
        (following() && kept.end() - shown > firstBytes)) {
      showNewest(scrollbackLines);
    } else {
      ++generation;
    }
    held = true;
    appendNew(false);
    const owedTo = generation;
    if (fillOlder(owedTo, all)) {
      // From the frame after next: the next shows the newest text first.
      requestAnimationFrame(() => requestAnimationFrame(() => fillOlderEachFrame(owedTo)));
    }
    if (following()) showEnd();
  }

  // What came after the page's text goes under it: all of it while the log
  // follows, up to belowBytes at a time while the reader is further up, and
  // nothing once it holds twice the scrollback. At the end of a run, a
  // character the program left unfinished goes too.
  /** @param {boolean} last */
  function appendNew(last) {
    const end = kept.end();
    if (shown >= end) return;
    if (following() && (shown < kept.oldest() || end - shown > pieceBytes)) {
      hold(false);
      return;
    }
    if (shown < kept.oldest() || (!following() && full())) return;
    const to = following() ? end : Math.min(end, shown + belowBytes);
    const piece = /** @type {Uint8Array} */ (kept.range(shown, to));
    const stop = last && to === end ? piece.length : wholeCharsEnd(piece);
    if (stop === 0) return;
    appendText(decoder.decode(piece.subarray(0, stop)));
    shown += stop;
    trimScrollback();
    if (following()) {
      showEnd();
    } else if (shown < end && !belowOwed) {
      belowOwed = true;
      requestAnimationFrame(() => {
        belowOwed = false;
        if (held && !streaming()) appendNew(last);
      });
    }
  }

  // The newest screenful, and a screenful above it for a quick look back:
  // what a reader who follows a streaming run can see.
  function showScreen() {
    screenOwed = false;
    if (!following() || !streaming()) return;
    const screen = Math.ceil(element.clientHeight / lineHeight());
    held = false;
    // A reader who goes up from here finds the older text above it.
    olderEnd = showNewest(2 * screen + 4);
    element.scrollTop = element.scrollHeight;
  }

  /** @param {Uint8Array} bytes @param {boolean} lend */
  function write(bytes, lend) {
    if (bytes.length) endsLine = bytes[bytes.length - 1] === 10;
    return kept.append(bytes, lend);
  }

  // Whether the log holds all it may while the user reads further up.
  function full() {
    return lines >= 2 * scrollbackLines;
  }

  // The page holds the newest lines up to the scrollback: what came after
  // its text goes under it, or, after a screenful, they go on the page.
  function settle() {
    if (held) {
      appendNew(false);
    } else {
      hold(false);
    }
  }

  // Puts what the program wrote on the page: while the run streams and the
  // log follows, its newest screenful at the next frame; else what came
  // after the page's text.
  function render() {
    measure();
    if (!following() || !streaming()) {
      settle();
    } else if (!screenOwed) {
      screenOwed = true;
      requestAnimationFrame(showScreen);
    }
  }

  // The oldest blocks go past the scrollback, as long as the blocks after
  // them hold its lines. A reader further up keeps their view: only blocks
  // above it go, asked at a frame, when the log is laid out anyway (asked
  // at each update, WebKit took seconds at a time in a long run).
  function trimScrollback() {
    if (lines <= scrollbackLines) return;
    if (following()) {
      trimAboveView();
    } else if (!trimOwed) {
      trimOwed = true;
      requestAnimationFrame(trimAboveView);
    }
  }

  /** @param {number} count */
  function removeOldest(count) {
    while (count-- > 0) {
      retire(/** @type {Element} */ (element.firstElementChild));
      lines -= /** @type {number} */ (lineCounts.shift());
    }
  }

  function trimAboveView() {
    trimOwed = false;
    let count = 0;
    let left = lines;
    const goes = () => count < lineCounts.length - 1 &&
        left - lineCounts[count] >= scrollbackLines;
    if (!goes()) return;
    if (following()) {
      while (goes()) left -= lineCounts[count++];
      removeOldest(count);
      return;
    }
    const top = element.getBoundingClientRect().top;
    let stays = /** @type {Element} */ (element.firstElementChild);
    while (goes() && stays.getBoundingClientRect().bottom <= top) {
      left -= lineCounts[count++];
      stays = /** @type {Element} */ (stays.nextElementSibling);
    }
    if (count === 0) return;
    const before = stays.getBoundingClientRect().top;
    removeOldest(count);
    element.scrollTop += stays.getBoundingClientRect().top - before;
  }

  // Scrolls to the end in the next frames, once the blocks in view are laid
  // out at their real heights: at once, the log would be laid out each time.
  function showEnd() {
    if (endFrames === 0) requestAnimationFrame(keepEnd);
    endFrames = 3;
  }

  function keepEnd() {
    if (!following()) {
      endFrames = 0;
      return;
    }
    render();  // what waited while the user read further up
    element.scrollTop = element.scrollHeight;
    if (--endFrames > 0) requestAnimationFrame(keepEnd);
  }

  // Answers hidden or shown. Hidden, the page's text is put on it again
  // with its answer blocks folded; shown, every block is shown.
  /** @param {boolean} on */
  function fold(on) {
    if (!on) {
      folding.stop();
      stream = null;
      return;
    }
    folding.start();
    if (!held) return;  // the next screenful folds
    const top = element.scrollTop;
    hold(true);
    if (!following()) element.scrollTop = top;
  }

  // The log's box grows or shrinks (a phone turned, its keyboard shown, a
  // browser's bar shown): a log that follows keeps its end in view.
  new ResizeObserver(() => {
    if (following()) showEnd();
  }).observe(element);

  return {
    /**
     * Keeps `bytes`, the program's next, for the page; they are copied.
     * When `lend`, returns the copy, which stays as it is for good, in one
     * piece or two.
     * @param {Uint8Array} bytes
     * @param {boolean} lend
     */
    write,
    /** Keeps a line typed to the program, echoed as a console echoes it. @param {string} line */
    writeLine: (line) => { write(encoder.encode(line + "\n"), false); },
    render,
    showEnd,
    fold,
    /** The page holds the newest lines, as at a prompt. */
    pause() {
      measure();
      settle();
    },
    /** Shows all the log holds for the end of a run, and what the folding held back. */
    finish() {
      measure();
      settle();
      appendNew(true);
      if (block) folding.finish(block, stream);
    },
    /** Puts all the scrollback's text on the page at once, as for printing. */
    complete() {
      measure();
      if (!held) hold(true);
      fillOlder(generation, true);
      appendNew(false);
      fillOlder(generation, true);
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
    /** Whether the log's end is in view. */
    atEnd: () =>
      element.scrollHeight - element.scrollTop - element.clientHeight < 2,
  };
}
