// QR codes read back by a real decoder (zbarimg, Debian's zbar-tools), and
// their format information read from the grid: every length up to the
// largest, each at the smallest version that holds it at level M, or at L
// only where no version holds it at M.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { qrCode } from "../printing/qr.js";

const folder = mkdtempSync(join(tmpdir(), "tolvane-qr-"));

// The bytes each version holds in byte mode, versions 1 to 10, as the QR
// standard's capacity table gives them.
const capacity = {
  M: [14, 26, 42, 62, 84, 106, 122, 152, 180, 213],
  L: [17, 32, 53, 78, 106, 134, 154, 192, 230, 271],
};

/** The text zbarimg reads from `grid`, drawn with its quiet zone. @param {boolean[][]} grid */
function decoded(grid) {
  const scale = 4;
  const quiet = 4;
  const side = (grid.length + 2 * quiet) * scale;
  const pixels = Buffer.alloc(side * side, 255);
  grid.forEach((row, y) => row.forEach((on, x) => {
    if (!on) return;
    for (let dy = 0; dy < scale; ++dy) {
      pixels.fill(0, ((y + quiet) * scale + dy) * side + (x + quiet) * scale,
                  ((y + quiet) * scale + dy) * side + (x + quiet + 1) * scale);
    }
  }));
  const path = join(folder, "code.pgm");
  writeFileSync(path, Buffer.concat([Buffer.from(`P5\n${side} ${side}\n255\n`), pixels]));
  return execFileSync("zbarimg", ["-q", "--raw", path], { stdio: ["ignore", "pipe", "ignore"] })
    .toString().replace(/\n$/, "");
}

/**
 * The level and mask that `grid`'s format information gives, from both of
 * its copies, which must agree and be a format codeword.
 * @param {boolean[][]} grid
 */
function formatOf(grid) {
  const size = grid.length;
  const at = (/** @type {number} */ x, /** @type {number} */ y) => grid[y][x] ? 1 : 0;
  // Bit i of the 15, most significant last, in each copy's places.
  const first = [[8, 0], [8, 1], [8, 2], [8, 3], [8, 4], [8, 5], [8, 7], [8, 8], [7, 8],
                 [5, 8], [4, 8], [3, 8], [2, 8], [1, 8], [0, 8]];
  const second = [...Array.from({ length: 8 }, (_, i) => [size - 1 - i, 8]),
                  ...Array.from({ length: 7 }, (_, i) => [8, size - 7 + i])];
  const read = (/** @type {number[][]} */ places) =>
    places.reduce((bits, [x, y], i) => bits | (at(x, y) << i), 0) ^ 0x5412;
  const bits = read(first);
  assert.equal(read(second), bits, "the two copies of the format information differ");
  const data = bits >>> 10;
  let rem = data;
  for (let i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >>> 9) * 0x537);
  assert.equal(bits & 0x3ff, rem & 0x3ff, "not a format codeword");
  // Level bits: L 01, M 00, Q 11, H 10.
  return { level: ["M", "L", "H", "Q"][data >>> 3], mask: data & 7 };
}

test("each length at the smallest version at level M, else at L, read back whole", () => {
  const link = "https://school.example.org/physics/tolvane/#set=1767435600&questions=50";
  const seen = new Set();
  for (let length = 1; length <= 271; ++length) {
    const text = (link + "&".repeat(300)).slice(0, length);
    const grid = qrCode(text);
    const label = `${length} bytes`;
    assert.ok(grid, label);
    const level = length <= capacity.M[9] ? "M" : "L";
    const version = capacity[level].findIndex((most) => length <= most) + 1;
    assert.equal((grid.length - 17) / 4, version, label);
    const format = formatOf(grid);
    assert.equal(format.level, level, label);
    assert.ok(format.mask >= 0 && format.mask < 8, label);
    seen.add(`${level}${version}`);
    // Each version's largest and smallest text, and every seventh, read back.
    if (length % 7 === 0 || capacity[level].includes(length) ||
        capacity[level].includes(length - 1)) {
      assert.equal(decoded(grid), text, label);
    }
  }
  assert.deepEqual([...seen], ["M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "L9",
                             "L10"]);
  assert.equal(qrCode("x".repeat(272)), null);
  // A set's 71-byte link is at level M, one version up from L's.
  const served = "https://school.example.org/tolvane/#set=1767435600&questions=50&x=12345";
  assert.equal(served.length, 71);
  const grid = /** @type {boolean[][]} */ (qrCode(served));
  assert.deepEqual([(grid.length - 17) / 4, formatOf(grid).level], [5, "M"]);
  assert.equal(decoded(/** @type {boolean[][]} */ (qrCode("Set 4294967295 ✓"))), "Set 4294967295 ✓");
});

test("the mask that the format information names is the one the data is masked with", () => {
  // Read back by the decoder, which unmasks with the mask the format names;
  // over many texts, more than one mask is chosen.
  const masks = new Set();
  for (let k = 0; k < 40; ++k) {
    const text = `#set=${1767435600 + k * 7919}&questions=${k + 1}`;
    const grid = /** @type {boolean[][]} */ (qrCode(text));
    masks.add(formatOf(grid).mask);
    assert.equal(decoded(grid), text, text);
  }
  assert.ok(masks.size >= 3, `masks ${[...masks]}`);
});
