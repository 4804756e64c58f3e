// The scrollback's bytes: the newest of the text the log was given, kept as
// it came, up to a budget, in large buffers that are used again. A long run
// passes hundreds of megabytes through the log; kept as bytes, only what a
// reader could see is ever decoded or laid out. A position counts bytes
// from the first the log was given. Its copy of a write may be lent, to
// Save as text: a lent buffer is never used again, and the write is copied
// once for both.

// The size of each buffer: large, so that a write is one copy or two.
const chunkBytes = 1 << 20;

export function createScrollback() {
  /** @type {Uint8Array<ArrayBuffer>[]} the buffers, oldest first; all but the last full */
  const chunks = [];
  // The last buffer's bytes in use.
  let lastLength = 0;
  // The position of the first byte of chunks[0], and of the end.
  let first = 0;
  let end = 0;
  let budget = chunkBytes;
  /** @type {Uint8Array<ArrayBuffer>[]} a buffer that left, to be used again */
  const spare = [];
  /** @type {WeakSet<Uint8Array>} buffers lent, not to be used again */
  const lent = new WeakSet();

  // The oldest buffers go as long as the rest hold the budget.
  function trim() {
    while (chunks.length > 1 && end - first - chunkBytes >= budget) {
      first += chunkBytes;
      const old = /** @type {Uint8Array<ArrayBuffer>} */ (chunks.shift());
      if (spare.length < 2 && !lent.has(old)) spare.push(old);
    }
  }

  return {
    /**
     * Keeps at least the newest `bytes` bytes from now on.
     * @param {number} bytes
     */
    setBudget(bytes) {
      budget = bytes;
      trim();
    },
    /**
     * Adds `bytes` at the end; they are copied, so the caller may reuse them.
     * When `lend`, returns the copy, in one piece or two, which stays as it
     * is for good; else returns no pieces.
     * @param {Uint8Array} bytes
     * @param {boolean} lend
     * @returns {Uint8Array<ArrayBuffer>[]}
     */
    append(bytes, lend) {
      /** @type {Uint8Array<ArrayBuffer>[]} */
      const copy = [];
      let at = 0;
      while (at < bytes.length) {
        if (chunks.length === 0 || lastLength === chunkBytes) {
          chunks.push(spare.pop() || new Uint8Array(chunkBytes));
          lastLength = 0;
        }
        const chunk = chunks[chunks.length - 1];
        const size = Math.min(chunkBytes - lastLength, bytes.length - at);
        chunk.set(bytes.subarray(at, at + size), lastLength);
        if (lend) {
          lent.add(chunk);
          copy.push(/** @type {Uint8Array<ArrayBuffer>} */ (
            chunk.subarray(lastLength, lastLength + size)));
        }
        lastLength += size;
        at += size;
      }
      end += bytes.length;
      trim();
      return copy;
    },
    /** The position just past the newest byte. */
    end: () => end,
    /** The position of the oldest byte kept. */
    oldest: () => first,
    /** The byte before `position`, or -1 if it is not kept. @param {number} position */
    before(position) {
      if (position <= first || position > end) return -1;
      const at = position - 1 - first;
      return chunks[Math.floor(at / chunkBytes)][at % chunkBytes];
    },
    /**
     * The bytes from position `from` to `to`, or null when they are no
     * longer kept. Within one buffer, a view of it, good only until the
     * next append; else a copy.
     * @param {number} from
     * @param {number} to
     * @returns {Uint8Array | null}
     */
    range(from, to) {
      if (from < first || to > end || from > to) return null;
      if (from === to) return new Uint8Array(0);
      const start = from - first;
      const stop = to - first;
      const chunk = Math.floor(start / chunkBytes);
      if (stop <= (chunk + 1) * chunkBytes) {
        return chunks[chunk].subarray(start - chunk * chunkBytes, stop - chunk * chunkBytes);
      }
      const copy = new Uint8Array(to - from);
      for (let at = start; at < stop;) {
        const index = Math.floor(at / chunkBytes);
        const offset = at - index * chunkBytes;
        const size = Math.min(chunkBytes - offset, stop - at);
        copy.set(chunks[index].subarray(offset, offset + size), at - start);
        at += size;
      }
      return copy;
    },
  };
}
