// The exports for a school's system: Moodle XML's Cloze parts and a QTI 2.1
// content package, on tables of cases and over 10,000 random questions;
// the package against the QTI 2.1 and IMS CP 1.1 schemas (xmllint, from
// Debian's libxml2-utils, with no network).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { accepted, eNotation, questionsOf } from "../export/bank.js";
import { clozeOf, moodleXml } from "../export/moodle.js";
import { qtiPackage } from "../export/qti.js";
import { moodleOfClass } from "../export/sets.js";
import { clozeText, escape, joined, textOf, xml } from "../export/xml.js";
import { crc32, zip } from "../export/zip.js";
import { general } from "../text/notation.js";
import { modelQuestions, solved } from "./model.js";

const schemas = fileURLToPath(new URL("../../tests/qti21/", import.meta.url));
const model = fileURLToPath(new URL("../../tests/tolvane_model.py", import.meta.url));
/** @type {(m: number, M: number, r: number, which: number) => number} */
const solve = (m, M, r, which) => solved({ m, M, r })[which];
/** @param {number} second @param {number} count */
const runText = (second, count) =>
  execFileSync("python3", [model, String(second)], { input: `${count}\n\n` }).toString();

test("every value is escaped for XML, and for a Cloze part's feedback", () => {
  assert.equal(escape(`a & b < c > d "e"`), "a &amp; b &lt; c &gt; d &quot;e&quot;");
  const cloze = (/** @type {string} */ text) => textOf(clozeText(text));
  assert.equal(cloze("{x} #1 ~ & <b>"), "{x\\} \\#1 &#126; &amp; &lt;b&gt;");
  assert.doesNotMatch(cloze("a}~#b").replace(/&#126;/g, ""), /(^|[^\\])[}~#]/);
  // Text, numbers and ids alike; XML made by the writer goes in as it is.
  const hostile = `"/><x a="&`;
  assert.equal(textOf(xml`<a id="${hostile}" n="${1e21}">${[hostile, xml`<b/>`]}</a>`),
               '<a id="&quot;/&gt;&lt;x a=&quot;&amp;" n="1e+21">&quot;/&gt;&lt;x a=&quot;&amp;<b/></a>');
  assert.equal(textOf(joined(["<", xml`<br/>`, 2], xml`, `)), "&lt;, <br/>, 2");
  // A tag broken over lines in the template: a space between attributes,
  // nothing between elements.
  assert.equal(textOf(xml`<a x="1"
      y="2">
      <b/></a>`), '<a x="1" y="2"><b/></a>');
});

test("numbers in ASCII e-notation, with enough figures to round to the printed answer", () => {
  /** @type {[number, number, string][]} */
  const cases = [[18149.7, 6, "1.81497e4"], [3.0249e-21, 6, "3.02490e-21"], [22.6871, 6, "2.26871e1"],
                 [6e24, 3, "6.00e24"], [0.0025, 2, "2.5e-3"]];
  for (const [x, figures, want] of cases) assert.equal(eNotation(x, figures), want, String(x));
  // 1.2349996 with six figures is 1.23500, which would round to 1.24.
  assert.equal(accepted(1.2349996).value, "1.2349996e0");
  assert.match(accepted(18149.7).tolerance, /^[0-9.]+e[0-9-]+$/);
});

test("every answer's band holds its printed answer and no named slip, over 10,000 questions", () => {
  const questions = modelQuestions(1765778400, 10000);
  let slips = 0;
  for (const q of questions) {
    const text = "\n" + q.number + `. A ${q.small} of mass ${general(q.m, 6)} kg is orbiting ` +
      `around a ${q.big} of mass ${general(q.M, 6)} kg\nat a radius of ${general(q.r, 6)} m.\n`;
    const [exported] = questionsOf(text, solve);
    exported.parts.forEach((part, i) => {
      const label = `question ${q.number}, answer ${i}`;
      const printed = Number(q.printed[i]);
      const t = solve(q.m, q.M, q.r, i);
      assert.match(part.answer.value, /^[0-9]\.[0-9]{5,}e-?[0-9]+$/, label);
      assert.match(part.answer.tolerance, /^[0-9]\.[0-9]{5}e-?[0-9]+$/, label);
      assert.equal(general(Number(part.answer.value), 3), q.printed[i], label);
      assert.ok(part.answer.low <= printed && printed <= part.answer.high, label);
      assert.ok(Number(part.answer.tolerance) <= 0.01 * Math.abs(t), label);
      for (const wrong of part.wrong) {
        const typed = Number(general(Number(wrong.value), 3));
        assert.ok(typed < part.answer.low || typed > part.answer.high, `${label}: ${wrong.words}`);
        assert.ok(wrong.low <= typed && typed <= wrong.high, `${label}: ${wrong.words}`);
        if (!/power of ten/.test(wrong.words)) ++slips;
      }
    });
  }
  assert.ok(slips > 100000, `${slips} slips`);
});

test("a Cloze question: the statement, then five NUMERICAL parts, with nothing that ends one early", () => {
  const [question] = questionsOf(runText(1767435600, 1), solve);
  const cloze = clozeOf(question);
  const parts = cloze.match(/\{1:NUMERICAL:[^]*?(?<!\\)\}/g) || [];
  assert.equal(parts.length, 5);
  for (const part of parts) {
    assert.match(part, /^\{1:NUMERICAL:=[0-9.e-]+:[0-9.e-]+#Correct~%0%/);
    assert.doesNotMatch(part.slice(1, -1), /(?<!\\)[{}]|\{#/);
    // Each answer's number and tolerance in ASCII e-notation, with no
    // space, comma, sign or Unicode minus that an importer reads otherwise.
    const answers = [...part.matchAll(/(?:=|%0%)([^:~]*):([^#]*)#/g)];
    assert.equal(answers.length, part.split("~").length);
    for (const [, value, tolerance] of answers) {
      assert.match(value, /^[0-9]\.[0-9]+e-?[0-9]+$/);
      assert.match(tolerance, /^[0-9]\.[0-9]+e-?[0-9]+$/);
    }
  }
  assert.ok(cloze.startsWith("<p>1. A "));
  const file = moodleXml([{ path: "Tolvane/Set 1767435600",
                            questions: [{ name: "Set 1767435600, question 1", question }] }]);
  assert.match(file, /<category><text>\$course\$\/Tolvane\/Set 1767435600<\/text><\/category>/);
  assert.match(file, /<question type="cloze">\n {4}<name><text>Set 1767435600, question 1<\/text>/);
  assert.match(file, /<generalfeedback format="html"><text>&lt;p&gt;Working:&lt;\/p&gt;&lt;p&gt;F = G m M/);
  execFileSync("xmllint", ["--noout", "--nonet", "-"], { input: file });
});

test("a class set's Moodle file: a category a question's place, each student's variant in it", () => {
  const runs = [11, 12, 13].map((code) => ({ code, text: runText(code, 2), whole: true }));
  const file = moodleOfClass(runs, solve);
  const categories = [...file.matchAll(/\$course\$\/(.*?)<\/text>/g)].map((m) => m[1]);
  assert.deepEqual(categories, ["Tolvane/Class set 11/Question 1", "Tolvane/Class set 11/Question 2"]);
  const names = [...file.matchAll(/<name><text>(.*?)<\/text>/g)].map((m) => m[1]);
  assert.deepEqual(names, ["Set 11, question 1", "Set 12, question 1", "Set 13, question 1",
                           "Set 11, question 2", "Set 12, question 2", "Set 13, question 2"]);
});

test("the QTI package is valid against its schemas, every identifier unique and resolved", () => {
  const sets = [1767435600, 42].map((code) => ({ code, questions: questionsOf(runText(code, 3), solve) }));
  const files = qtiPackage(sets);
  const folder = mkdtempSync(join(tmpdir(), "tolvane-qti-"));
  for (const file of files) {
    mkdirSync(dirname(join(folder, file.name)), { recursive: true });
    writeFileSync(join(folder, file.name), file.text);
  }
  const manifest = files[0];
  assert.equal(manifest.name, "imsmanifest.xml");
  execFileSync("xmllint", ["--noout", "--nonet", "--schema", join(schemas, "imscp_v1p1.xsd"),
                           join(folder, "imsmanifest.xml")], { stdio: "pipe" });
  for (const file of files.slice(1)) {
    execFileSync("xmllint", ["--noout", "--nonet", "--schema",
                             join(schemas, "qtiv2p1", "imsqti_v2p1.xsd"), join(folder, file.name)],
                 { stdio: "pipe" });
  }
  const ids = [...manifest.text.matchAll(/<resource identifier="([^"]+)"/g)].map((m) => m[1]);
  assert.equal(new Set(ids).size, ids.length);
  assert.equal(ids.length, 2 + 6);
  for (const [, ref] of manifest.text.matchAll(/(?:identifierref|href)="([^"]+)"/g)) {
    assert.ok(ids.includes(ref) || files.some((file) => file.name === ref), ref);
  }
  const item = /** @type {{text: string}} */ (files.find((file) => file.name.endsWith("q2.xml")));
  assert.equal((item.text.match(/<responseDeclaration /g) || []).length, 5);
  assert.equal((item.text.match(/<textEntryInteraction /g) || []).length, 5);
  assert.match(item.text, /<equal toleranceMode="absolute" tolerance="([0-9.e-]+) \1"><variable identifier="RESPONSE_1"\/><correct identifier="RESPONSE_1"\/><\/equal>/);
  assert.match(item.text, /identifier="WORKING" showHide="show"><p>Working:<\/p>/);
  for (const [, fid] of item.text.matchAll(/baseType="identifier">([^<]+)</g)) {
    assert.ok(item.text.includes(`<modalFeedback outcomeIdentifier="FEEDBACK" identifier="${fid}"`), fid);
  }
});

test("zip: stored files with their CRC-32, read back by Python's zipfile", () => {
  assert.equal(crc32(new TextEncoder().encode("123456789")), 0xcbf43926);
  const bytes = zip([{ name: "a.txt", text: "ä ✓\n" }, { name: "items/b.xml", text: "<b/>" }]);
  const folder = mkdtempSync(join(tmpdir(), "tolvane-zip-"));
  writeFileSync(join(folder, "t.zip"), bytes);
  const listed = execFileSync("python3", ["-c", "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n" +
    "assert z.testzip() is None\nprint([(i.filename, z.read(i).decode()) for i in z.infolist()])",
                                          join(folder, "t.zip")]).toString();
  assert.equal(listed.trim(), "[('a.txt', 'ä ✓\\n'), ('items/b.xml', '<b/>')]");
});

test("each exported question stands alone: G, how to write an answer, and no blame for a unit", () => {
  const questions = questionsOf(runText(1767435600, 30), solve);
  const moodle = moodleXml([{ path: "Tolvane/Set 1767435600", questions: questions.map(
    (question) => ({ name: `Set 1767435600, question ${question.number}`, question })) }]);
  const items = qtiPackage([{ code: 1767435600, questions }]).slice(1)
    .filter((file) => file.name.startsWith("items/"));
  assert.equal(items.length, 30);
  const given = ["The answers use G = 6.67e-11 N m²/kg².",
                 "Give each answer as a plain number in SI units (N, m/s/s, m/s, s), with a " +
                 "decimal point and no unit or prefix after it: 1.81e4 or 18100."];
  for (const question of questions) {
    const text = clozeOf(question);
    for (const line of given) assert.ok(text.includes(`<p>${escape(line)}</p>`), line);
  }
  // As Moodle's text: the HTML escaped once more.
  assert.equal(moodle.split(escape(escape(given[1]))).length - 1, 30);
  for (const item of items) {
    for (const line of given) assert.ok(item.text.includes(`<p>${escape(line)}</p>`), item.name);
  }
  // The system reads a plain number: a unit typed is not read, so no
  // feedback tells a student to write one, or blames the unit they wrote.
  const words = questions.flatMap((q) => q.parts.flatMap((part) => part.wrong.map((w) => w.words)));
  assert.ok(words.some((w) => /10\^3 times too small: write the answer in N as a plain number, with no unit or prefix after it, and check each power of ten\.$/.test(w)));
  assert.ok(words.some((w) => /^Not correct yet: this is the period in hours, with no unit: give it in seconds \(hours × 3600\)\.$/.test(w)));
  for (const w of words) {
    assert.doesNotMatch(w, /km for m|write (min|h|d|yr) after it/, w);
  }
});
