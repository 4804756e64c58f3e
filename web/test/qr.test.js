// QR codes read back by a real decoder (zbarimg, Debian's zbar-tools),
// from every version the encoder makes, at both its levels.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { qrCode } from "../practice/qr.js";

const folder = mkdtempSync(join(tmpdir(), "tolvane-qr-"));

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

test("every version and level reads back as its text", () => {
  const link = "https://school.example.org/physics/tolvane/#set=1767435600&questions=50";
  const seen = new Set();
  for (let length = 1; length <= 271; length += 3) {
    const text = (link + "&".repeat(300)).slice(0, length);
    const grid = qrCode(text);
    assert.ok(grid, `${length} bytes`);
    seen.add((grid.length - 17) / 4);
    assert.equal(decoded(grid), text, `${length} bytes`);
  }
  assert.deepEqual([...seen].sort((a, b) => a - b), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
  assert.equal(qrCode("x".repeat(272)), null);
  assert.equal(decoded(/** @type {boolean[][]} */ (qrCode("Set 4294967295 ✓"))), "Set 4294967295 ✓");
});
