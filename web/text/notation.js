// Number text as the program writes it: general notation with P
// significant digits (printf's %g), rounded from the double's exact value
// to the nearest, a tie to the even digit. No page in it.

/**
 * `x` rounded to `P` significant digits (1 ≤ P ≤ 17): its digits and the
 * power of ten of the first.
 * @param {number} x a finite number other than 0
 * @param {number} P
 * @returns {{digits: string, exponent: number}}
 */
function rounded(x, P) {
  // 101 digits hold the double's exact value far enough to tell a tie.
  const [mantissa, power] = Math.abs(x).toExponential(100).split("e");
  const all = mantissa.replace(".", "");
  let digits = all.slice(0, P);
  const rest = all.slice(P);
  let exponent = Number(power);
  const half = "5" + "0".repeat(rest.length - 1);
  const odd = Number(digits[digits.length - 1]) % 2 === 1;
  if (rest > half || rest === half && odd) {
    const up = String(BigInt(digits) + 1n);
    if (up.length > P) ++exponent;
    digits = up.slice(0, P);
  }
  return { digits, exponent };
}

/**
 * `x` in general notation with `P` significant digits, as the program
 * prints it: 6e+24, 22.7, 0.0025, 3.02e-21.
 * @param {number} x a finite number
 * @param {number} P 1 to 17
 * @returns {string}
 */
export function general(x, P) {
  if (x === 0) return Object.is(x, -0) ? "-0" : "0";
  const sign = x < 0 ? "-" : "";
  const { digits, exponent } = rounded(x, P);
  const trimmed = digits.replace(/0+$/, "") || "0";
  if (exponent < -4 || exponent >= P) {
    const fraction = trimmed.slice(1);
    const power = String(Math.abs(exponent)).padStart(2, "0");
    return `${sign}${trimmed[0]}${fraction ? "." + fraction : ""}e${exponent < 0 ? "-" : "+"}${power}`;
  }
  if (exponent < 0) return `${sign}0.${"0".repeat(-exponent - 1)}${trimmed}`;
  const whole = trimmed.slice(0, exponent + 1).padEnd(exponent + 1, "0");
  const fraction = trimmed.slice(exponent + 1);
  return `${sign}${whole}${fraction ? "." + fraction : ""}`;
}
