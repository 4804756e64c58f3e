// The record of practice, handed-in work and the class report, on tables
// of cases: reading strictly, merging once, counting, marking again against
// the model's questions, and CSV a spreadsheet cannot run.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { practiceOf } from "../record/practice.js";
import { keyOf, merge, mostChecks, nextAttempt, readRecord, recordText } from "../record/record.js";
import { nameOf, readWork, workFileName, workOf, workText } from "../record/work.js";
import { totalsCsv, totalsOf } from "../report/classreport.js";
import { cell, csvOf } from "../report/csv.js";
import { remark } from "../report/remark.js";
import { countOf } from "../run/runs.js";
import { statementsOf } from "../text/questions.js";
import { modelQuestions, solved } from "./model.js";

/** @typedef {import("../record/record.js").Check} Check */
/** @typedef {import("../record/record.js").Mark} Mark */

/**
 * A check of question `question` of set `code`, at `time`, with `marks`.
 * @param {Partial<Check>} [fields]
 * @returns {Check}
 */
const check = (fields = {}) => ({
  code: 7, count: 3, version: "1.0.0", question: 1, attempt: 1, time: 1767500000000,
  answersShown: false, workingShown: false, typed: ["1", "2", "3", "4", "5"],
  marks: ["correct", "correct", "correct", "correct", "correct"], slips: ["", "", "", "", ""],
  ...fields,
});

/** @type {Mark[]} */
const allCorrect = ["correct", "correct", "correct", "correct", "correct"];

/** The solve of the model: the program's answers, worked as the tests work them. */
const solve = (/** @type {number} */ m, /** @type {number} */ M, /** @type {number} */ r,
               /** @type {number} */ which) => solved({ m, M, r })[which];

test("a record reads back as written, and refuses what is not one, saying why", () => {
  const checks = [check(), check({ attempt: 2, time: 1767500001000, slips: ["G left out", "", "", "", ""],
                                   marks: ["not correct", ...allCorrect.slice(1)] })];
  assert.deepEqual(readRecord(recordText(checks)), { checks });
  const good = JSON.parse(recordText(checks));
  /** @type {[string, unknown, RegExp][]} */
  const cases = [
    ["not JSON", "{\"tolvane\": \"record\"", /damaged/],
    ["work, not a record", { ...good, tolvane: "work" }, /not a Tolvane record/],
    ["another format", { ...good, format: 2 }, /format/],
    ["no checks", { tolvane: "record", format: 1 }, /no list of checks/],
    ["too many", { ...good, checks: Array(mostChecks + 1).fill(check()) }, /more than a record keeps/],
    ["a code past 32 bits", { ...good, checks: [check({ code: 4294967296 })] }, /check 1 has no set code/],
    ["a question as text", { ...good, checks: [check({ question: /** @type {*} */ ("1") })] },
     /check 1 has no question number/],
    ["four answers", { ...good, checks: [check({ typed: ["1", "2", "3", "4"] })] }, /five typed/],
    ["a mark it does not know", { ...good, checks: [check({ marks: /** @type {*} */ (["great", "", "", "", ""]) })] },
     /five marks/],
    ["a slip it does not know", { ...good, checks: [check({ slips: ["typo", "", "", "", ""] })] },
     /slip the page does not know/],
    ["a very long answer", { ...good, checks: [check({ typed: ["9".repeat(201), "", "", "", ""] })] },
     /five typed/],
  ];
  for (const [label, value, problem] of cases) {
    const read = readRecord(typeof value === "string" ? value : JSON.stringify(value));
    assert.ok("problem" in read, label);
    assert.match(read.problem, problem, label);
  }
  // What the page does not know is left out, not kept.
  const more = readRecord(JSON.stringify({ ...good, checks: [{ ...check(), score: 100 }] }));
  assert.deepEqual(more, { checks: [check()] });
});

test("a merge counts each check once, keeps the order of time and the newest when full", () => {
  const a = check({ time: 3 });
  const b = check({ time: 1, question: 2 });
  const c = check({ time: 2, attempt: 2 });
  assert.deepEqual(merge([a], [b, c, a, b]), { checks: [b, c, a], added: 2 });
  assert.deepEqual(merge([b, c, a], [a, b, c]), { checks: [b, c, a], added: 0 });
  const many = Array.from({ length: mostChecks }, (_, i) => check({ time: i + 10, attempt: i + 1 }));
  const merged = merge(many, [check({ time: 0, question: 3 }), check({ time: 1e6, question: 3 })]);
  assert.equal(merged.checks.length, mostChecks);
  assert.equal(merged.checks[0].time, 11, "the oldest went first");
  assert.equal(merged.checks[mostChecks - 1].time, 1e6);
  assert.equal(new Set(merged.checks.map(keyOf)).size, mostChecks);
  assert.equal(nextAttempt([a, c, b], 7, 1), 3);
  assert.equal(nextAttempt([a, c, b], 8, 1), 1);
});

test("practice counts each part at its first answer and its last, the slips, the days and the sets", () => {
  const day = (/** @type {number} */ time) => (time < 100 ? "2027-01-03" : "2027-01-04");
  const checks = [
    // Question 1: the acceleration a slip, then mended; the period left.
    check({ time: 1, marks: ["correct", "not correct", "correct", "not answered", "not answered"],
            slips: ["", "force for acceleration", "", "", ""] }),
    check({ time: 101, attempt: 2, marks: ["correct", "correct", "correct", "close", "not answered"] }),
    // Question 2 all correct at once; question 1 of another set, unread.
    check({ time: 102, question: 2 }),
    check({ time: 2, code: 8, count: 1, marks: ["unreadable", "not answered", "not answered",
                                                 "not answered", "not answered"] }),
  ];
  const practice = practiceOf(checks, day);
  assert.deepEqual(practice.parts, [
    { first: 2, end: 2, of: 3 }, { first: 1, end: 2, of: 2 }, { first: 2, end: 2, of: 2 },
    { first: 1, end: 1, of: 2 }, { first: 1, end: 1, of: 1 },
  ]);
  assert.deepEqual(practice.slips, [{ slip: "force for acceleration", count: 1 }]);
  assert.deepEqual(practice.days, [{ day: "2027-01-03", checked: 4, correct: 2 },
                                   { day: "2027-01-04", checked: 9, correct: 8 }]);
  assert.deepEqual(practice.open, [{ code: 7, count: 3, correct: 1 }, { code: 8, count: 1, correct: 0 }]);
  assert.deepEqual(practiceOf([check({ count: 1 })]).open, [], "a set all correct");
});

test("handed-in work holds no mark, reads back, and is refused when it is not work, saying why", () => {
  const checks = [check({ code: 5, question: 2 }), check({ code: 6 }), check({ code: 5, count: 4, time: 9 })];
  const work = workOf("Ana", 5, 0, "1.0.0", checks);
  assert.equal(work.count, 4, "as many as its checks were of");
  assert.equal(work.attempts.length, 2);
  assert.ok(!/mark|slip|score/.test(workText(work)));
  assert.deepEqual(readWork(workText(work)), { work });
  assert.equal(workFileName({ ...work, name: "José O'Neil / 9B" }), "tolvane-work-José-O-Neil-9B-5.json");
  assert.equal(nameOf("  Ana \n Lee "), "Ana Lee");
  assert.equal(nameOf("   "), "");
  assert.equal(nameOf("a\u0007b"), "");
  const good = JSON.parse(workText(work));
  /** @type {[string, unknown, RegExp][]} */
  const cases = [
    ["a record, not work", JSON.parse(recordText(checks)), /not a student's work/],
    ["no name", { ...good, name: " " }, /no name/],
    ["a code out of range", { ...good, code: 4294967296 }, /set code 4294967296 is out of range/],
    ["a code as text", { ...good, code: "5" }, /no set code/],
    ["no count", { ...good, count: 0 }, /no count/],
    ["a question past the count", { ...good, attempts: [{ ...good.attempts[0], question: 5 }] },
     /attempt 1 is at question 5, past the set's 4/],
    ["an attempt with no time", { ...good, attempts: [{ ...good.attempts[0], time: -1 }] },
     /attempt 1 has no time/],
    ["too many attempts", { ...good, attempts: Array(10001).fill(good.attempts[0]) }, /more than/],
    ["cut short", workText(work).slice(0, 40), /damaged/],
  ];
  for (const [label, value, problem] of cases) {
    const read = readWork(typeof value === "string" ? value : JSON.stringify(value));
    assert.ok("problem" in read, label);
    assert.match(read.problem, problem, label);
  }
  // Marks and scores in a file are not read.
  const claimed = readWork(JSON.stringify({ ...good, score: 100,
    attempts: good.attempts.map((/** @type {object} */ one) => ({ ...one, marks: allCorrect })) }));
  assert.deepEqual(claimed, { work });
});

test("work is marked again against the model's questions, each part at its first and last answer", () => {
  const model = fileURLToPath(new URL("../../tests/tolvane_model.py", import.meta.url));
  const second = 1767225600;
  const text = execFileSync("python3", [model, String(second)], { input: "40\n\n" }).toString();
  const questions = statementsOf(text);
  const printed = modelQuestions(second, 40);
  assert.equal(questions.size, 40);
  /** @type {[string, (p: string[]) => string[][], Mark[], Mark[], string[], number[]][]} */
  const cases = [
    ["the printed answers", (p) => [p], allCorrect, allCorrect, ["", "", "", "", ""], [1, 1, 1, 1, 1]],
    ["nothing typed", () => [["", "", "", "", ""]], Array(5).fill("not answered"),
     Array(5).fill("not answered"), ["", "", "", "", ""], [0, 0, 0, 0, 0]],
    ["the force for an acceleration, then mended",
     (p) => [[p[0], p[0], p[2], "", ""], p],
     allCorrect, ["correct", "not correct", "correct", "correct", "correct"],
     ["", "force for acceleration", "", "", ""], [2, 2, 2, 1, 1]],
    ["words and a power of ten", (p) => [["fast", String(Number(p[1]) / 1000), "", "", ""]],
     ["unreadable", "not correct", "not answered", "not answered", "not answered"],
     ["unreadable", "not correct", "not answered", "not answered", "not answered"],
     ["", "power of ten", "", "", ""], [1, 1, 0, 0, 0]],
  ];
  for (const q of printed) {
    for (const [label, typed, end, first, slips, attempts] of cases) {
      const work = {
        name: "Ana", code: second, count: 40, version: "1.0.0",
        attempts: typed(q.printed).map((answers, i) => ({
          question: q.number, attempt: i + 1, time: i, answersShown: i > 0, workingShown: false,
          typed: answers })),
      };
      const cells = remark(work, questions, solve).cells.filter((one) => one.question === q.number);
      const at = `${label}, question ${q.number}`;
      assert.deepEqual(cells.map((one) => one.mark), end, at);
      assert.deepEqual(cells.map((one) => one.first), first, at);
      if (label.startsWith("words")) {
        // A power of ten, unless the value is another slip's too.
        assert.notEqual(cells[1].slip, "", at);
      } else {
        assert.deepEqual(cells.map((one) => one.slip), slips, at);
      }
      assert.deepEqual(cells.map((one) => one.attempts), attempts, at);
      assert.deepEqual(cells.map((one) => one.shownFirst),
                       attempts.map((n, i) => n > 0 && typed(q.printed)[0][i] === ""), at);
    }
  }
});

test("totals and who needs help", () => {
  /** @param {[Mark, Mark, number][]} parts mark, first mark, failed tries */
  const student = (parts) => ({
    name: "Ana", code: 5, count: 1,
    cells: parts.map(([mark, first, failed], i) => ({
      question: 1, part: i + 1, typed: "", mark, first, slip: "", shownFirst: false, failed,
      attempts: mark === "not answered" ? 0 : Math.max(1, failed + (mark === "correct" ? 1 : 0)) })),
  });
  /** @type {[string, [Mark, Mark, number][], string][]} */
  const cases = [
    ["all correct", [["correct", "correct", 0], ["correct", "not correct", 1]], ""],
    ["three tries, still wrong", [["not correct", "not correct", 3], ["correct", "correct", 0]],
     "question 1 part 1 not correct after 3 tries"],
    ["three tries, then right", [["correct", "not correct", 3], ["correct", "correct", 0]], ""],
    ["under half correct", [["close", "close", 0], ["not correct", "not correct", 1],
                            ["correct", "correct", 0]], "1 of 3 parts correct"],
    ["nothing answered", [["not answered", "not answered", 0]], "answered no part"],
  ];
  for (const [label, parts, help] of cases) assert.equal(totalsOf(student(parts)).help, help, label);
  assert.equal(totalsCsv([totalsOf(student(cases[0][1]))]),
               "\ufeffname,code,questions,parts,correct,correct_first_try\r\nAna,5,1,2,2,1\r\n");
});

test("CSV cells keep numbers as numbers and text as text a spreadsheet cannot run", () => {
  /** @type {[string | number, string][]} */
  const cases = [
    [42, "42"], [-3.5, "-3.5"], [1.81e4, "18100"], ["Ana", "Ana"], ["", ""],
    ["Lee, Ana", "\"Lee, Ana\""], ["say \"hi\"", "\"say \"\"hi\"\"\""], ["two\nlines", "\"two\nlines\""],
    ["=1+1", "'=1+1"], ["+44", "'+44"], ["-1.8e4", "'-1.8e4"], ["@SUM(A1)", "'@SUM(A1)"],
    ["\t=1", "'\t=1"], ["=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""],
  ];
  for (const [value, want] of cases) assert.equal(cell(value), want, String(value));
  assert.equal(csvOf(["a", "b"], [[1, "x,y"]]), "\ufeffa,b\r\n1,\"x,y\"\r\n");
});

test("the count of a run is read as the program reads its first line", () => {
  /** @type {[string, number][]} */
  const cases = [["3", 3], ["  3", 3], ["+3", 3], ["3 apples", 3], ["3.9", 3], ["", 0], ["abc", 0],
                 ["-3", 0], ["0", 0], ["99999999999", 2147483647]];
  for (const [line, want] of cases) assert.equal(countOf(line), want, JSON.stringify(line));
});
