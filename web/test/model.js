// Questions of the console program as its model writes them
// (tests/tolvane_model.py): each with its values, bodies and printed
// answers, for tables over many random questions.
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";

import { CHAIN, forceOf } from "../chain/chain.js";

const model = fileURLToPath(new URL("../../tests/tolvane_model.py", import.meta.url));

/**
 * @typedef {object} ModelQuestion
 * @property {number} number
 * @property {string} small
 * @property {string} big
 * @property {number} m
 * @property {number} M
 * @property {number} r
 * @property {string[]} printed F, am, aM, v and T as the program prints them
 */

/**
 * The first `count` questions of a run started in clock second `second`.
 * @param {number} second
 * @param {number} count
 * @returns {ModelQuestion[]}
 */
export function modelQuestions(second, count) {
  const text = execFileSync("python3", [model, String(second)],
                            { input: `${count}\n\n`, maxBuffer: 1 << 30 }).toString();
  const question = new RegExp(
    String.raw`(\d+)\. A (\w+) of mass (\S+) kg is orbiting around a (\w+) of mass (\S+) kg\n` +
    String.raw`at a radius of (\S+) m\.\n(?:.*\n){4}Answers:\n` +
    String.raw`The force on the \w+ is (\S+) N.*\n.*\n` +
    String.raw`The acceleration of the \w+ is (\S+) m.*\n` +
    String.raw`The acceleration of the \w+ is (\S+) m.*\n` +
    String.raw`The orbital speed of the \w+ is (\S+) m/s\n` +
    String.raw`The period of motion of the \w+ is (\S+) s\n`, "g");
  return [...text.matchAll(question)].map((q) => ({
    number: Number(q[1]), small: q[2], big: q[4], m: Number(q[3]), M: Number(q[5]),
    r: Number(q[6]), printed: q.slice(7, 12),
  }));
}

/**
 * A question's answers worked as the program works them, in its order:
 * the force, then each answer from the one the chain says it follows from.
 * The tests hold these to the model's printed answers.
 * @param {{m: number, M: number, r: number}} question
 * @returns {number[]}
 */
export function solved({ m, M, r }) {
  const answers = [forceOf(m, M, r)];
  for (const link of CHAIN.slice(1)) answers.push(link.follow(answers[link.from], m, M, r));
  return answers;
}
