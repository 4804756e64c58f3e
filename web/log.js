// The log: the program's text on the page, in blocks of about 64K
// characters split at line ends, keeping the newest lines as a console's
// scrollback does. Text waits here until a frame puts it on the page; while
// the reader is further up and the log is full, it waits for them.

import { createFolding } from "./answers.js";
import { countLines, lineCut } from "./text.js";

// A new block starts at a line end once one holds this many characters.
const blockChars = 65536;
// The log keeps the newest lines, as a console's scrollback: as many as fill
// this many CSS pixels, twice that while the user reads further up; then
// new output waits. Firefox lays out no box over 17.9 million pixels, and a
// phone's wrapping makes lines up to 1.8 times as tall.
const scrollbackHeight = 4e6;
// Waiting output is cut to half past this many characters.
const backlogChars = 16 << 20;

/**
 * The log in `element`, which is kept at its end while `following()`.
 * @param {HTMLElement} element
 * @param {() => boolean} following
 */
export function createLog(element, following) {
  /** @type {string[]} texts for the log, not yet on the page */
  let pending = [];
  let pendingLength = 0;
  // Whether waiting texts have been dropped.
  let backlogCut = false;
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
  let endsLine = true;
  let trimOwed = false;
  let endFrames = 0;
  // Blocks that left the log, to be used again: a long run passes thousands
  // through it, and a browser busy with the run may not free them for a
  // long time (Firefox held gigabytes).
  /** @type {HTMLElement[]} */
  const spare = [];
  const folding = createFolding(element);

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

  function newBlock() {
    if (block) {
      // Its height when out of view, from its lines, so that the scroll bar
      // stays true without laying it out.
      block.style.containIntrinsicSize = "auto " + (laidOut * 1.35) + "em";
      block.classList.add("done");
    }
    block = spare.pop() || null;
    if (!block) {
      block = document.createElement("div");
      block.appendChild(document.createTextNode(""));
    }
    block.className = "block";
    block.style.containIntrinsicSize = "";
    element.appendChild(block);
    lineCounts.push(0);
    laidOut = 0;
    blockLength = 0;
    return block;
  }

  /** @param {HTMLElement} to @param {string} text */
  function append(to, text) {
    laidOut += folding.append(to, text);
    blockLength += text.length;
    const count = countLines(text);
    lineCounts[lineCounts.length - 1] += count;
    lines += count;
  }

  function clear() {
    while (element.firstElementChild) retire(element.firstElementChild);
    block = null;
    lineCounts = [];
    lines = 0;
    backlogCut = false;
  }

  /** @param {number} count */
  function removeOldest(count) {
    while (count-- > 0) {
      retire(/** @type {Element} */ (element.firstElementChild));
      lines -= /** @type {number} */ (lineCounts.shift());
    }
  }

  /** @param {string} text */
  function write(text) {
    if (!text) return;
    pending.push(text);
    pendingLength += text.length;
    endsLine = text.charAt(text.length - 1) === "\n";
  }

  // Whether the log holds all it may while the user reads further up.
  function full() {
    return lines >= 2 * scrollbackLines;
  }

  // Drops the oldest waiting texts past backlogChars. They stay unjoined:
  // a long run makes hundreds of megabytes while a user reads.
  function trimBacklog() {
    if (pendingLength <= backlogChars) return;
    while (pendingLength - pending[0].length >= backlogChars / 2) {
      pendingLength -= /** @type {string} */ (pending.shift()).length;
    }
    backlogCut = true;
  }

  // Puts the waiting text on the page, in blocks split at line ends, and
  // keeps the end in view if it was. While the user reads further up and
  // the log is full, the text waits.
  function render() {
    if (!pendingLength) return;
    // From the type's size as it is now: the user may have changed it.
    scrollbackLines = Math.floor(
        scrollbackHeight / parseFloat(getComputedStyle(element).lineHeight));
    if (!following() && (backlogCut || full())) {
      trimBacklog();
      return;
    }
    // Piece by piece, as the program wrote them: a piece is about a block,
    // and joining them made strings that engines busy with a long run kept
    // for a long time (WebKit, hundreds of megabytes).
    const pieces = pending;
    pending = [];
    pendingLength = 0;
    if (backlogCut) {
      // What is left of the waiting text does not lead on from the log.
      clear();
      pieces[0] = pieces[0].slice(pieces[0].indexOf("\n") + 1);
    }
    let text = "";
    let next = 0;
    while ((text || next < pieces.length) && (following() || !full())) {
      if (!text) text = pieces[next++];
      const to = block || newBlock();
      const cut = lineCut(text, blockChars - blockLength);
      append(to, text.slice(0, cut));
      text = text.slice(cut);
      if (text) newBlock();
    }
    write(text);
    while (next < pieces.length) write(pieces[next++]);
    trimScrollback();
    if (following()) showEnd();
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
    let kept = /** @type {Element} */ (element.firstElementChild);
    while (goes() && kept.getBoundingClientRect().bottom <= top) {
      left -= lineCounts[count++];
      kept = /** @type {Element} */ (kept.nextElementSibling);
    }
    if (count === 0) return;
    const before = kept.getBoundingClientRect().top;
    removeOldest(count);
    element.scrollTop += kept.getBoundingClientRect().top - before;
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

  // Answers hidden or shown: the log's text is laid out again with its
  // answer blocks folded, or every block is shown.
  /** @param {boolean} on */
  function fold(on) {
    if (!on) {
      folding.stop();
      return;
    }
    const text = element.textContent || "";
    const top = element.scrollTop;
    clear();
    folding.start();
    if (text) {
      pending.unshift(text);
      pendingLength += text.length;
    }
    render();
    if (!following()) element.scrollTop = top;
  }

  // The log's box grows or shrinks (a phone turned, its keyboard shown, a
  // browser's bar shown): a log that follows keeps its end in view.
  new ResizeObserver(() => {
    if (following()) showEnd();
  }).observe(element);

  return {
    write,
    render,
    showEnd,
    fold,
    /** Shows what the log held back at the end of a run. */
    finish() {
      render();
      if (block) folding.finish(block);
    },
    /** Whether text waits to be put on the page. */
    waiting: () => pendingLength > 0,
    /** Whether the text written so far ends with a line end. */
    endsLine: () => endsLine,
    /** Whether the log's end is in view. */
    atEnd: () =>
      element.scrollHeight - element.scrollTop - element.clientHeight < 2,
  };
}
