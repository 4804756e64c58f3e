// Number text as the program prints it (%g), on a table of cases.
import assert from "node:assert/strict";
import { test } from "node:test";

import { general } from "../text/notation.js";

test("general writes numbers as the program's %g does", () => {
  /** @type {[number, number, string][]} */
  const cases = [
    [6e24, 6, "6e+24"], [800, 6, "800"], [4.2e6, 6, "4.2e+06"], [18149.7, 3, "1.81e+04"],
    [22.687, 3, "22.7"], [3.0249e-21, 3, "3.02e-21"], [2703.4, 3, "2.7e+03"],
    [0.0025, 3, "0.0025"], [0.00012345, 3, "0.000123"], [0.000012345, 3, "1.23e-05"],
    [999.6, 3, "1e+03"], [99.96, 3, "100"], [123456, 6, "123456"], [1234567, 6, "1.23457e+06"],
    [1e100, 3, "1e+100"], [-22.7, 3, "-22.7"], [0, 3, "0"], [1, 6, "1"],
    // Ties of the double's exact value go to the even digit; a value a
    // little over a tie goes up.
    [0.125, 2, "0.12"], [0.375, 2, "0.38"], [2.5, 1, "2"], [3.5, 1, "4"], [1.5e-7, 1, "1e-07"],
    [1.25, 2, "1.2"], [1.2500000000000002, 2, "1.3"], [2.675, 3, "2.67"],
  ];
  for (const [x, P, want] of cases) assert.equal(general(x, P), want, `${x} to ${P}`);
});
