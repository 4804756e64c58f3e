// Set codes, links to sets and class sets' codes, on tables of cases.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  classCodes, classLinkTo, clockFor, codeAt, codesFrom, linkTo, readCode, readCount, readLink,
} from "../text/codes.js";
import { splitRuns } from "../text/questions.js";

test("a set code is 1 to 10 ASCII digits worth at most 4294967295", () => {
  /** @type {[string, number][]} */
  const good = [["0", 0], ["7", 7], ["1767435600", 1767435600], ["0001", 1],
                ["4294967295", 4294967295], ["0000000000", 0]];
  for (const [text, code] of good) assert.deepEqual(readCode(text), { code }, text);
  const bad = ["", "abc", "12a", "a12", "-5", "+5", "1.5", "1e9", "1,000", "1 000", "１２３",
               "١٢٣", "12345678901", "4294967296", "9999999999", "0x10", " 12", "12 ", "Infinity"];
  for (const text of bad) {
    const read = readCode(text);
    assert.ok("problem" in read, `${JSON.stringify(text)} was read as ${JSON.stringify(read)}`);
    assert.match(read.problem, /a set code is 1 to 10 digits \(0 to 9\), at most 4294967295/, text);
  }
  assert.match(/** @type {{problem: string}} */ (readCode("<b>1</b>")).problem, /^"<b>1<\/b>" is not/);
});

test("links open a set, with a count from 1 to 1000 as if typed", () => {
  /** @type {[string, ReturnType<typeof readLink>][]} */
  const cases = [
    ["", null], ["#", null], ["#how-to", null],
    ["#set=1767435600", { code: 1767435600 }],
    ["set=12", { code: 12 }],
    ["#set=1767435600&questions=5", { code: 1767435600, questions: 5 }],
    ["#questions=1000&set=0", { code: 0, questions: 1000 }],
    ["#set=4294967295&questions=1", { code: 4294967295, questions: 1 }],
  ];
  for (const [hash, want] of cases) assert.deepEqual(readLink(hash), want, hash);
  /** @type {[string, RegExp][]} */
  const bad = [
    ["#set=", /set code "" is not one/],
    ["#set=abc", /set code "abc" is not one/],
    ["#set=4294967296", /set code "4294967296" is not one/],
    ["#set=%31%32", /set code "%31%32" is not one/],
    ["#set=１２３", /set code "１２３" is not one/],
    ["#set=12&questions=0", /number of questions "0" is not a number from 1 to 1000/],
    ["#set=12&questions=1001", /number of questions "1001"/],
    ["#set=12&questions=five", /number of questions "five"/],
    ["#set=12&questions=", /number of questions ""/],
    ["#set=12&questions=5&set=13", /gives "set" twice/],
    ["#set=12&colour=red", /has "colour", which the page does not know/],
    // Every fragment it does not open is answered, naming what it is.
    ["#top", /has "top", which the page does not know/],
    ["#SET=12", /has "SET", which the page does not know/],
    ["#Set=12&questions=5", /has "Set", which the page does not know/],
    ["#set=12&Questions=5", /has "Questions", which the page does not know/],
    ["#questions=5", /^This link gives a number of questions but no set code/],
    ["#How-To", /has "How-To", which the page does not know/],
    [`#set=12&x=${"a".repeat(2991)}`, /^This link's part after # is 3,000 characters long/],
    [`#set=1&questions=1${"0".repeat(199)}`, /more than a link to a set ever is \(200\)/],
    ["#set=<img src=x onerror=alert(1)>", /set code "<img src=x onerror=alert…" is not one/],
  ];
  for (const [hash, want] of bad) {
    const read = readLink(hash);
    assert.ok(read && read.problem, hash);
    assert.match(/** @type {string} */ (read.problem), want, hash);
    assert.equal(read.code, undefined, hash);
  }
  assert.equal(linkTo("https://school.example/tolvane/#set=1", 42, 5),
               "https://school.example/tolvane/#set=42&questions=5");
});

test("a run's code is the second the program reads, as an unsigned 32-bit value", () => {
  /** @type {[number, number][]} */
  const cases = [[1767435600123, 1767435600], [1767435600999, 1767435600], [0, 0],
                 [4294967295999, 4294967295], [4294967296000, 0], [2147483648500, 2147483648]];
  for (const [ms, code] of cases) assert.equal(codeAt(ms), code, String(ms));
  for (const code of [0, 1, 1767435600, 2147483647, 2147483648, 4294967295]) {
    assert.equal(codeAt(clockFor(code)), code, String(code));
  }
});

test("a class set's codes are distinct, and two sets' within half a year share none", () => {
  const second = 1767435600;
  const first = classCodes(second, 200);
  assert.equal(new Set(first).size, 200);
  assert.equal(first[0], (200 * second) % 2 ** 32);
  for (const later of [1, 60, 86400, 182.63 * 86400]) {
    const other = classCodes(second + Math.floor(later), 200);
    assert.ok(!other.some((code) => first.includes(code)), `${later} s later`);
  }
  for (const code of classCodes(4294967295, 200)) assert.ok(code >= 0 && code <= 4294967295);
  assert.deepEqual([readCount("30", 200), readCount(" 5 ", 50), readCount("0", 200),
                    readCount("201", 200), readCount("2.5", 50), readCount("", 50)],
                   [30, 5, null, null, null, null]);
});

test("the log's text cut into its runs, the first perhaps in part", () => {
  const run = (/** @type {number} */ k) => `Tolvane\n(NOTE: a note)\n\nNumber of questions? ${k}\n\n1. A moon\n`;
  assert.deepEqual(splitRuns(run(1) + run(2)), [{ text: run(1), whole: true },
                                                { text: run(2), whole: true }]);
  assert.deepEqual(splitRuns("the end of a run\n" + run(3)),
                   [{ text: "the end of a run\n", whole: false }, { text: run(3), whole: true }]);
  assert.deepEqual(splitRuns("only the end\n"), [{ text: "only the end\n", whole: false }]);
});

test("a class set's link makes its codes again, read as strictly as a set's", () => {
  const first = classCodes(1767435600, 28)[0];
  const link = classLinkTo("file:///home/t/tolvane.html#set=5", first, 28, 5);
  assert.equal(link, `file:///home/t/tolvane.html#class=${first}&students=28&questions=5`);
  assert.deepEqual(readLink(link.slice(link.indexOf("#"))),
                   { classSet: { first, students: 28, questions: 5 } });
  assert.deepEqual(codesFrom(first, 28), classCodes(1767435600, 28));
  assert.deepEqual(codesFrom(4294967295, 3), [4294967295, 0, 1]);
  /** @type {[string, RegExp][]} */
  const bad = [
    ["#class=12&students=3", /gives no "questions"/],
    ["#class=12&questions=3", /gives no "students"/],
    ["#students=3&questions=3", /gives no "class"/],
    ["#class=12&students=0&questions=3", /number of students "0" is not a number from 1 to 200/],
    ["#class=12&students=201&questions=3", /students "201"/],
    ["#class=12&students=3&questions=51", /number of questions "51" is not a number from 1 to 50/],
    ["#class=12&students=+3&questions=5", /students "\+3"/],
    ["#class=12&students= 3&questions=5", /students " 3"/],
    ["#class=x&students=3&questions=5", /first code "x" is not a set code/],
    ["#class=4294967296&students=3&questions=5", /first code "4294967296"/],
    ["#class=12&set=12&students=3&questions=5", /both a set and a class set/],
    ["#class=12&students=3&questions=5&students=4", /gives "students" twice/],
    ["#Class=12&students=3&questions=5", /has "Class", which the page does not know/],
  ];
  for (const [hash, want] of bad) {
    const read = readLink(hash);
    assert.ok(read && read.problem && !read.classSet, hash);
    assert.match(/** @type {string} */ (read.problem), want, hash);
  }
});