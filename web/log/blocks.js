// The log's blocks: its text on the page in blocks of about 64K characters
// split at line ends, appended at the end, put above the first with the
// reader's view kept, and the oldest taken away. A block out of view is
// laid out at a height reckoned from its lines, so that the scroll bar
// stays true without laying it out. Blocks that leave are used again: a
// browser busy with a run may not free them for a long time (Firefox held
// gigabytes). Answers folding or showing, the blocks far from the view
// leave the page a while (parking.js).

import { countLines, lineCut } from "../text/lines.js";
import { createParking } from "./parking.js";

// A new block starts at a line end once one holds this many characters.
const blockChars = 65536;
// Blocks put back on the page a frame: WebKit styles one in some 2 ms.
const backPerFrame = 8;

/** @typedef {import("./folding.js").Stream} Stream */

/**
 * The blocks of the log `element`, their answers folded by `folding`.
 * @param {HTMLElement} element
 * @param {ReturnType<typeof import("./folding.js").createFolding>} folding
 */
export function createBlocks(element, folding) {
  /** @type {HTMLElement[]} the blocks, oldest first, as on the page */
  let blocks = [];
  // Each block's line ends, and its lines as laid out with answers folded.
  /** @type {number[]} */
  let lineCounts = [];
  /** @type {number[]} */
  let foldedCounts = [];
  let lines = 0;
  let lastLength = 0;
  /** @type {HTMLElement[]} */
  const spare = [];
  const parking = createParking(element);
  /** @type {HTMLElement[]} blocks put back on the page at the last frame */
  let back = [];

  /** @param {HTMLElement} old */
  // A block of text alone keeps its text node, to be used again: a
  // streaming run's screenful is drawn anew each frame.
  function retire(old) {
    parking.forget(old);
    old.remove();
    if (old.childNodes.length === 1 && old.firstChild instanceof Text) {
      old.firstChild.data = "";
    } else {
      old.replaceChildren();
    }
    if (spare.length < 64) spare.push(old);
  }

  function take() {
    const block = spare.pop() || document.createElement("div");
    block.className = "block";
    block.style.containIntrinsicSize = "";
    return block;
  }

  // A finished block is laid out only in view, at a height from its lines
  // as answers are folded or shown; once laid out (`seen`), at the height
  // the browser saw. A block off the page has not been seen as it will be.
  /** @param {number} index @param {boolean} seen */
  function size(index, seen) {
    const height = (folding.on() ? foldedCounts[index] : lineCounts[index]) * 1.35 + "em";
    const away = parking.size(blocks[index], height);
    blocks[index].style.containIntrinsicSize = (seen && !away ? "auto " : "") + height;
  }

  /** @param {number} index */
  function done(index) {
    size(index, true);
    blocks[index].classList.add("done");
  }

  function open() {
    if (blocks.length) done(blocks.length - 1);
    const block = take();
    element.appendChild(block);
    blocks.push(block);
    lineCounts.push(0);
    foldedCounts.push(0);
    lastLength = 0;
    return block;
  }

  /** @param {HTMLElement} block @param {string} part @param {Stream} stream */
  function fill(block, part, stream) {
    return { folded: folding.append(block, part, stream), lines: countLines(part) };
  }

  return {
    /** The line ends the blocks hold. */
    lines: () => lines,
    /**
     * Puts `text`, the next of `stream`, at the end.
     * @param {string} text
     * @param {Stream} stream
     */
    append(text, stream) {
      while (text) {
        const last = blocks.length && lastLength < blockChars
          ? blocks[blocks.length - 1] : open();
        const cut = lineCut(text, blockChars - lastLength);
        const part = cut === text.length ? text : text.slice(0, cut);
        const { folded, lines: count } = fill(last, part, stream);
        foldedCounts[blocks.length - 1] += folded;
        lineCounts[blocks.length - 1] += count;
        lines += count;
        lastLength += part.length;
        text = text.slice(cut);
        if (text) lastLength = blockChars;
      }
    },
    /** Puts what `stream` held back at the end: its text has ended. @param {Stream} stream */
    finish(stream) {
      if (!blocks.length) open();
      const count = folding.finish(blocks[blocks.length - 1], stream);
      lineCounts[blocks.length - 1] += count;
      foldedCounts[blocks.length - 1] += count;
      lines += count;
    },
    /**
     * Puts `text`, which comes just before the page's, above it, as the
     * text of `stream`, whatever it holds back appended too. Returns how far
     * the first block moved down (px): the view keeps its place by as much.
     * @param {string} text
     * @param {Stream} stream
     */
    prepend(text, stream) {
      const pieces = document.createDocumentFragment();
      /** @type {HTMLElement[]} */
      const made = [];
      const counts = [];
      const folds = [];
      while (text) {
        const cut = lineCut(text, blockChars);
        const block = take();
        const { folded, lines: count } = fill(block, text.slice(0, cut), stream);
        made.push(block);
        counts.push(count);
        folds.push(folded);
        pieces.appendChild(block);
        text = text.slice(cut);
      }
      if (!made.length) return 0;
      const rest = folding.finish(made[made.length - 1], stream);
      counts[counts.length - 1] += rest;
      folds[folds.length - 1] += rest;
      const anchor = blocks.length ? parking.onPage(blocks[0]) : null;
      const before = anchor ? anchor.getBoundingClientRect().top : 0;
      element.insertBefore(pieces, anchor || null);
      blocks = made.concat(blocks);
      lineCounts = counts.concat(lineCounts);
      foldedCounts = folds.concat(foldedCounts);
      for (const count of counts) lines += count;
      for (let i = 0; i < made.length; ++i) done(i);
      if (made.length === blocks.length) lastLength = blockChars;
      return anchor ? anchor.getBoundingClientRect().top - before : 0;
    },
    /**
     * Takes every block away. A lone block of plain text, as a streaming
     * run's screenful is, stays on the page emptied, and the next text goes
     * into it: WebKit builds a block's boxes anew each time it comes back
     * to the page, and doing so each frame of a minute's run left some
     * hundred megabytes of garbage behind.
     */
    clear() {
      const lone = blocks.length === 1 && blocks[0].childNodes.length === 1 &&
        blocks[0].firstChild instanceof Text ? blocks[0] : null;
      for (const block of blocks) if (block !== lone) retire(block);
      back = [];
      lines = 0;
      lastLength = 0;
      if (lone) {
        /** @type {Text} */ (lone.firstChild).data = "";
        lone.classList.remove("done");
        lone.style.containIntrinsicSize = "";
        blocks = [lone];
        lineCounts = [0];
        foldedCounts = [0];
      } else {
        blocks = [];
        lineCounts = [];
        foldedCounts = [];
      }
    },
    /**
     * Takes the oldest blocks away as long as the blocks after them hold
     * `keep` lines, and the last stays; when `aboveView`, only those wholly
     * above the view. Returns how far the blocks that stay moved down (px,
     * less than 0): the view keeps its place by as much.
     * @param {number} keep
     * @param {boolean} aboveView
     */
    trim(keep, aboveView) {
      let count = 0;
      let left = lines;
      const top = aboveView ? element.getBoundingClientRect().top : 0;
      while (count < blocks.length - 1 && left - lineCounts[count] >= keep &&
             (!aboveView || parking.onPage(blocks[count]).getBoundingClientRect().bottom <= top)) {
        left -= lineCounts[count++];
      }
      if (count === 0) return 0;
      const stays = parking.onPage(blocks[count]);
      const before = aboveView ? stays.getBoundingClientRect().top : 0;
      for (const block of blocks.slice(0, count)) retire(block);
      blocks = blocks.slice(count);
      lineCounts = lineCounts.slice(count);
      foldedCounts = foldedCounts.slice(count);
      lines = left;
      return aboveView ? stays.getBoundingClientRect().top - before : 0;
    },
    /**
     * Each finished block's height for answers folded or shown, as now:
     * `seen` once the browser has had a frame to forget the heights it saw.
     * @param {boolean} seen
     */
    resize(seen) {
      for (let i = 0; i < blocks.length - 1; ++i) size(i, seen);
    },
    /** The finished blocks far from the view leave the page: answers are to fold or show. */
    park: () => { parking.park(blocks.slice(0, -1)); },
    /**
     * Puts blocks back on the page, a frame's worth nearest the view (or
     * all), and keeps the heights seen of those put back at the last frame;
     * returns whether there is more to do at the next.
     * @param {boolean} all
     */
    unpark(all) {
      for (const block of back) {
        const index = blocks.indexOf(block);
        if (index >= 0) size(index, true);
      }
      back = parking.unpark(all ? Infinity : backPerFrame);
      return back.length > 0;
    },
  };
}
