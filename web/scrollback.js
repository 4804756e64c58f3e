// The scrollback's bytes: the newest of the text the log was given, kept as
// it came, up to a budget, in large buffers that are used again. A long run
// passes hundreds of megabytes through the log; kept as bytes, only what a
// reader could see is ever decoded or laid out. A position counts bytes
// from the first the log was given.

// The size of each buffer: large, so that a write is one copy or two.
const chunkBytes = 1 << 20;

export function createScrollback() {
  /** @type {Uint8Array[]} the buffers, oldest first; all but the last full */
  const chunks = [];
  // The last buffer's bytes in use.
  let lastLength = 0;
  // The position of the first byte of chunks[0], and of the end.
  let first = 0;
  let end = 0;
  let budget = chunkBytes;
  /** @type {Uint8Array[]} a buffer that left, to be used again */
  const spare = [];

  // The oldest buffers go as long as the rest hold the budget.
  function trim() {
    while (chunks.length > 1 && end - first - chunkBytes >= budget) {
      first += chunkBytes;
      const old = /** @type {Uint8Array} */ (chunks.shift());
      if (spare.length < 2) spare.push(old);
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
     * @param {Uint8Array} bytes
     */
    append(bytes) {
      let at = 0;
      while (at < bytes.length) {
        if (chunks.length === 0 || lastLength === chunkBytes) {
          chunks.push(spare.pop() || new Uint8Array(chunkBytes));
          lastLength = 0;
        }
        const size = Math.min(chunkBytes - lastLength, bytes.length - at);
        chunks[chunks.length - 1].set(bytes.subarray(at, at + size), lastLength);
        lastLength += size;
        at += size;
      }
      end += bytes.length;
      trim();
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
