// One question's form to check a student's answers: made from the
// question's statement, and marked field by field against the program's
// own answers. No state of its own: checks.js keeps what was typed.

import { G_GIVEN, answerFields, answersOf } from "../chain/chain.js";
import { statementOf } from "../text/questions.js";
import { workingButton, workingList } from "../working/view.js";
import { workingOf } from "../working/working.js";
import { markAnswers } from "./marking.js";
import { slipsOf } from "./slips.js";

/** @typedef {import("../text/questions.js").OrbitQuestion} OrbitQuestion */
/** @typedef {import("../chain/chain.js").Solve} Solve */

// Each verdict's mark, which the words beside it say to a screen reader.
const marks = { correct: "✓", close: "≈", follows: "↳", wrong: "✗", unread: "?", empty: "" };

/**
 * The statement above the fold `button`, in its block of the log or the
 * one before; null when neither holds it.
 * @param {HTMLElement} button
 * @returns {OrbitQuestion | null}
 */
export function statementAbove(button) {
  let text = "";
  /** @type {Node | null} */
  let node = button.previousSibling;
  let block = button.parentElement;
  for (let blocks = 0; blocks < 2 && text.length < 600;) {
    if (!node) {
      block = block && /** @type {HTMLElement | null} */ (block.previousElementSibling);
      node = block && block.lastChild;
      ++blocks;
      if (!node) break;
    }
    if (!(node instanceof Text)) break;
    text = node.data.slice(-600) + text;
    node = node.previousSibling;
  }
  return statementOf(text, Number(button.dataset.question));
}

/**
 * A form for `question`, its elements' ids starting with `id`, its fields
 * holding `typed`: a line naming it, the G the answers use, five labelled
 * fields each described by its feedback, Check, Show the working (its
 * steps worked with `solve`'s answers), and a status.
 * @param {string} id
 * @param {OrbitQuestion} question
 * @param {string[]} typed
 * @param {Solve} solve
 * @returns {HTMLFormElement}
 */
export function makeForm(id, question, typed, solve) {
  const form = document.createElement("form");
  form.className = "check";
  form.noValidate = true;
  form.setAttribute("aria-labelledby", id);
  const title = document.createElement("p");
  title.id = id;
  title.textContent = "Check your answers to question " + question.number;
  const given = document.createElement("p");
  given.textContent = G_GIVEN;
  form.append(title, given);
  answerFields(question.small, question.big).forEach((field, i) => {
    const row = document.createElement("div");
    const label = document.createElement("label");
    const input = document.createElement("input");
    const said = document.createElement("span");
    input.id = `${id}-${i}`;
    input.type = "text";
    input.autocomplete = "off";
    input.spellcheck = false;
    input.setAttribute("autocapitalize", "off");
    input.setAttribute("aria-describedby", `${id}-${i}-said`);
    input.value = typed[i] || "";
    // The field is named by its label, which a screen reader then does
    // not read again as a stop of its own.
    label.htmlFor = input.id;
    label.id = `${id}-${i}-label`;
    label.setAttribute("aria-hidden", "true");
    label.textContent = field.label;
    input.setAttribute("aria-labelledby", label.id);
    said.id = `${id}-${i}-said`;
    said.className = "said";
    // The mark stands outside what describes the field: an engine that
    // reads a description whole (WebKit) would read the glyph too.
    const mark = document.createElement("span");
    mark.className = "mark";
    mark.setAttribute("aria-hidden", "true");
    row.append(label, input, mark, said);
    form.appendChild(row);
  });
  const last = document.createElement("div");
  const check = document.createElement("button");
  check.type = "submit";
  check.textContent = "Check";
  const list = workingList(`${id}-working`,
                          workingOf(question.m, question.M, question.r, answersOf(solve, question)));
  // A live region with no role: an empty status would be a stop of its
  // own for a screen reader reading the page.
  const status = document.createElement("span");
  status.className = "status";
  status.setAttribute("aria-live", "polite");
  status.setAttribute("aria-atomic", "true");
  last.append(check, workingButton(list), status);
  form.append(last, list);
  return form;
}

/**
 * Marks each field of `form` for `question` against `solve`'s answers, with
 * its mark and words, a field that cannot be read `aria-invalid`, and says
 * in its status how many are correct and how many follow from an earlier
 * answer. Returns the marks.
 * @param {HTMLFormElement} form
 * @param {OrbitQuestion} question
 * @param {Solve} solve
 */
export function markForm(form, question, solve) {
  const answers = answersOf(solve, question);
  const inputs = [...form.querySelectorAll("input")];
  const marked = markAnswers(inputs.map((input) => input.value), question, answers,
                             slipsOf(question.m, question.M, question.r, answers));
  inputs.forEach((input, i) => {
    const said = marked.fields[i];
    const mark = /** @type {HTMLElement} */ (input.nextElementSibling);
    const element = /** @type {HTMLElement} */ (mark.nextElementSibling);
    element.dataset.verdict = mark.dataset.verdict = said.verdict;
    mark.textContent = marks[said.verdict];
    element.textContent = said.words;
    if (said.unread) {
      input.setAttribute("aria-invalid", "true");
    } else {
      input.removeAttribute("aria-invalid");
    }
  });
  form.classList.add("checked");
  /** @type {HTMLElement} */ (form.querySelector(".status")).textContent =
      statusOf(question, marked);
  return marked;
}

// What the status says of each kind of verdict, in this order, naming
// the fields that have it.
/** @type {[import("./marking.js").Feedback["verdict"], string][]} */
const kinds = [["wrong", "not correct yet"], ["close", "close"], ["unread", "cannot read"],
               ["empty", "not answered"]];

/**
 * What a question's status says once it is checked: how many are correct,
 * how many follow from an earlier answer, and which fields are not yet
 * correct, by kind, short enough to hear in one breath.
 * @param {OrbitQuestion} question
 * @param {import("./marking.js").Marks} marked
 */
export function statusOf(question, marked) {
  if (marked.correct === 5) return `Question ${question.number}: all 5 correct`;
  const names = answerFields(question.small, question.big)
    .map((field) => field.name.replace(/^your /, ""));
  const follows = marked.follows ? `, ${marked.follows} follow from an earlier answer` : "";
  const which = kinds.map(([verdict, words]) => {
    const these = names.filter((_, i) => marked.fields[i].verdict === verdict);
    return these.length ? `; ${words}: ${these.join(", ")}` : "";
  }).join("");
  return `Question ${question.number}: ${marked.correct} of 5 correct${follows}${which}`;
}
