// A QR code of a short text (a set's link), as its grid of dark and light
// modules: byte mode, versions 1 to 10, the mask of least penalty, and
// error correction level M at the smallest version that holds the text (L
// only where no version holds it at M): a sheet that is folded or smudged
// still reads. No page in it.

// Each version's error correction codewords a block, and its blocks' data
// codewords, for levels M and L.
/** @type {Record<"M" | "L", [number, number[]][]>} */
const blocks = {
  M: [[10, [16]], [16, [28]], [26, [44]], [18, [32, 32]], [24, [43, 43]],
      [16, [27, 27, 27, 27]], [18, [31, 31, 31, 31]], [22, [38, 38, 39, 39]],
      [22, [36, 36, 36, 37, 37]], [26, [43, 43, 43, 43, 44]]],
  L: [[7, [19]], [10, [34]], [15, [55]], [20, [80]], [26, [108]], [18, [68, 68]],
      [20, [78, 78]], [24, [97, 97]], [30, [116, 116]], [18, [68, 68, 69, 69]]],
};
const formatBits = { M: 0, L: 1 };
// The centres of each version's alignment patterns, along either side.
const alignments = [[], [6, 18], [6, 22], [6, 26], [6, 30], [6, 34], [6, 22, 38],
                    [6, 24, 42], [6, 26, 46], [6, 28, 50]];

/** @param {number} x @param {number} y @returns {number} their product in GF(256) */
function multiply(x, y) {
  let z = 0;
  for (let i = 7; i >= 0; --i) {
    z = (z << 1) ^ ((z >>> 7) * 0x11d);
    z ^= ((y >>> i) & 1) * x;
  }
  return z;
}

/** @param {number[]} data @param {number} degree @returns {number[]} its Reed–Solomon codewords */
function correction(data, degree) {
  const divisor = new Array(degree).fill(0);
  divisor[degree - 1] = 1;
  let root = 1;
  for (let i = 0; i < degree; ++i) {
    for (let j = 0; j < degree; ++j) {
      divisor[j] = multiply(divisor[j], root);
      if (j + 1 < degree) divisor[j] ^= divisor[j + 1];
    }
    root = multiply(root, 2);
  }
  const result = new Array(degree).fill(0);
  for (const byte of data) {
    const factor = byte ^ /** @type {number} */ (result.shift());
    result.push(0);
    divisor.forEach((d, i) => { result[i] ^= multiply(d, factor); });
  }
  return result;
}

/**
 * The codewords of `bytes` at `version` and `level`, interleaved, or null
 * when they do not fit.
 * @param {Uint8Array} bytes
 * @param {number} version
 * @param {"M" | "L"} level
 */
function codewords(bytes, version, level) {
  const [ec, lengths] = blocks[level][version - 1];
  const capacity = lengths.reduce((a, b) => a + b, 0);
  const countBits = version < 10 ? 8 : 16;
  if (4 + countBits + 8 * bytes.length > 8 * capacity) return null;
  /** @type {number[]} */
  const bits = [];
  const put = (/** @type {number} */ value, /** @type {number} */ n) => {
    for (let i = n - 1; i >= 0; --i) bits.push((value >>> i) & 1);
  };
  put(4, 4);
  put(bytes.length, countBits);
  for (const byte of bytes) put(byte, 8);
  put(0, Math.min(4, 8 * capacity - bits.length));
  put(0, (8 - bits.length % 8) % 8);
  const data = [];
  for (let i = 0; i < bits.length; i += 8) data.push(parseInt(bits.slice(i, i + 8).join(""), 2));
  for (let pad = 0xec; data.length < capacity; pad ^= 0xec ^ 0x11) data.push(pad);
  const split = [];
  for (let at = 0, i = 0; i < lengths.length; at += lengths[i++]) {
    split.push(data.slice(at, at + lengths[i]));
  }
  const all = [];
  for (let i = 0; i < Math.max(...lengths); ++i) {
    for (const block of split) if (i < block.length) all.push(block[i]);
  }
  const checks = split.map((block) => correction(block, ec));
  for (let i = 0; i < ec; ++i) for (const check of checks) all.push(check[i]);
  return all;
}

/**
 * The QR code of `text`: rows of modules, true for dark, without the quiet
 * zone around them; null when it is too long for version 10.
 * @param {string} text
 * @returns {boolean[][] | null}
 */
export function qrCode(text) {
  const bytes = new TextEncoder().encode(text);
  for (const level of /** @type {("M" | "L")[]} */ (["M", "L"])) {
    for (let version = 1; version <= 10; ++version) {
      const words = codewords(bytes, version, level);
      if (words) return drawn(words, version, level);
    }
  }
  return null;
}

/**
 * @param {number[]} words
 * @param {number} version
 * @param {"M" | "L"} level
 */
function drawn(words, version, level) {
  const size = 17 + 4 * version;
  const dark = Array.from({ length: size }, () => new Array(size).fill(false));
  const fixed = Array.from({ length: size }, () => new Array(size).fill(false));
  const set = (/** @type {number} */ x, /** @type {number} */ y, /** @type {boolean} */ on) => {
    dark[y][x] = on;
    fixed[y][x] = true;
  };
  for (let i = 0; i < size; ++i) {
    set(6, i, i % 2 === 0);
    set(i, 6, i % 2 === 0);
  }
  for (const [cx, cy] of [[3, 3], [size - 4, 3], [3, size - 4]]) {
    for (let dy = -4; dy <= 4; ++dy) {
      for (let dx = -4; dx <= 4; ++dx) {
        const x = cx + dx;
        const y = cy + dy;
        const d = Math.max(Math.abs(dx), Math.abs(dy));
        if (x >= 0 && x < size && y >= 0 && y < size) set(x, y, d !== 2 && d !== 4);
      }
    }
  }
  const at = alignments[version - 1];
  for (const cy of at) {
    for (const cx of at) {
      const corner = (cx === 6 && cy === 6) || (cx === 6 && cy === at[at.length - 1]) ||
                     (cy === 6 && cx === at[at.length - 1]);
      if (corner) continue;
      for (let dy = -2; dy <= 2; ++dy) {
        for (let dx = -2; dx <= 2; ++dx) set(cx + dx, cy + dy, Math.max(Math.abs(dx), Math.abs(dy)) !== 1);
      }
    }
  }
  const format = (/** @type {number} */ mask) => {
    const data = (formatBits[level] << 3) | mask;
    let rem = data;
    for (let i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >>> 9) * 0x537);
    const bits = ((data << 10) | rem) ^ 0x5412;
    const bit = (/** @type {number} */ i) => ((bits >>> i) & 1) === 1;
    for (let i = 0; i <= 5; ++i) set(8, i, bit(i));
    set(8, 7, bit(6));
    set(8, 8, bit(7));
    set(7, 8, bit(8));
    for (let i = 9; i < 15; ++i) set(14 - i, 8, bit(i));
    for (let i = 0; i < 8; ++i) set(size - 1 - i, 8, bit(i));
    for (let i = 8; i < 15; ++i) set(8, size - 15 + i, bit(i));
    set(8, size - 8, true);
  };
  format(0);
  if (version >= 7) {
    let rem = version;
    for (let i = 0; i < 12; ++i) rem = (rem << 1) ^ ((rem >>> 11) * 0x1f25);
    const bits = (version << 12) | rem;
    for (let i = 0; i < 18; ++i) {
      const on = ((bits >>> i) & 1) === 1;
      set(size - 11 + (i % 3), Math.floor(i / 3), on);
      set(Math.floor(i / 3), size - 11 + (i % 3), on);
    }
  }
  let i = 0;
  for (let right = size - 1; right >= 1; right -= 2) {
    if (right === 6) right = 5;
    for (let vert = 0; vert < size; ++vert) {
      for (let j = 0; j < 2; ++j) {
        const x = right - j;
        const y = ((right + 1) & 2) === 0 ? size - 1 - vert : vert;
        if (!fixed[y][x] && i < words.length * 8) {
          dark[y][x] = ((words[i >>> 3] >>> (7 - (i & 7))) & 1) === 1;
          ++i;
        }
      }
    }
  }
  /** @type {{mask: number, score: number, grid: boolean[][]} | null} */
  let best = null;
  // Each mask is judged with its own format information in place.
  for (let mask = 0; mask < 8; ++mask) {
    format(mask);
    const grid = dark.map((row, y) => row.map((on, x) => fixed[y][x] ? on : on !== masked(mask, x, y)));
    const score = penalty(grid);
    if (!best || score < best.score) best = { mask, score, grid };
  }
  const chosen = /** @type {{mask: number, score: number, grid: boolean[][]}} */ (best);
  for (let y = 0; y < size; ++y) dark[y] = chosen.grid[y];
  format(chosen.mask);
  return dark;
}

/** @param {number} mask @param {number} x @param {number} y */
function masked(mask, x, y) {
  switch (mask) {
    case 0: return (x + y) % 2 === 0;
    case 1: return y % 2 === 0;
    case 2: return x % 3 === 0;
    case 3: return (x + y) % 3 === 0;
    case 4: return (Math.floor(x / 3) + Math.floor(y / 2)) % 2 === 0;
    case 5: return (x * y) % 2 + (x * y) % 3 === 0;
    case 6: return ((x * y) % 2 + (x * y) % 3) % 2 === 0;
    default: return ((x + y) % 2 + (x * y) % 3) % 2 === 0;
  }
}

/** @param {boolean[][]} grid @returns {number} how hard it is to read, as QR counts it */
function penalty(grid) {
  const size = grid.length;
  const lines = [...grid, ...grid.map((_, x) => grid.map((row) => row[x]))]
    .map((line) => line.map((on) => on ? "1" : "0").join(""));
  let score = 0;
  for (const line of lines) {
    for (const run of line.match(/0{5,}|1{5,}/g) || []) score += run.length - 2;
    score += 40 * ((line.match(/(?=10111010000|00001011101)/g) || []).length);
  }
  for (let y = 0; y + 1 < size; ++y) {
    for (let x = 0; x + 1 < size; ++x) {
      const on = grid[y][x];
      if (grid[y][x + 1] === on && grid[y + 1][x] === on && grid[y + 1][x + 1] === on) score += 3;
    }
  }
  const darkCount = lines.slice(0, size).join("").split("1").length - 1;
  score += 10 * Math.floor(Math.abs(darkCount * 20 - size * size * 10) / (size * size));
  return score;
}
