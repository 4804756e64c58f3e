// One question's form to check a student's answers: made from the
// question's statement, and marked field by field against the program's
// own answers. No state of its own: checks.js keeps what was typed.

import { answerFields, feedback } from "./marking.js";
import { statementOf } from "../text/questions.js";

/** @typedef {NonNullable<ReturnType<typeof statementOf>>} Question */

/**
 * The statement above the fold `button`, in its block of the log or the
 * one before; null when neither holds it.
 * @param {HTMLElement} button
 * @returns {Question | null}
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
 * fields each described by its feedback, Check, and a status.
 * @param {string} id
 * @param {Question} question
 * @param {string[]} typed
 * @returns {HTMLFormElement}
 */
export function makeForm(id, question, typed) {
  const form = document.createElement("form");
  form.className = "check";
  form.noValidate = true;
  form.setAttribute("aria-labelledby", id);
  const title = document.createElement("p");
  title.id = id;
  title.textContent = "Check your answers to question " + question.number;
  const given = document.createElement("p");
  given.textContent = "The answers use G = 6.67e-11 N m²/kg².";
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
    label.htmlFor = input.id;
    label.textContent = field.label;
    said.id = `${id}-${i}-said`;
    said.className = "said";
    row.append(label, input, said);
    form.appendChild(row);
  });
  const last = document.createElement("div");
  const check = document.createElement("button");
  check.type = "submit";
  check.textContent = "Check";
  const status = document.createElement("span");
  status.setAttribute("role", "status");
  last.append(check, status);
  form.appendChild(last);
  return form;
}

/**
 * Marks each field of `form` for `question` against `solve`'s answers,
 * a field that cannot be read `aria-invalid`, and says in its status how
 * many are correct.
 * @param {HTMLFormElement} form
 * @param {Question} question
 * @param {(m: number, M: number, r: number, which: number) => number} solve
 */
export function markForm(form, question, solve) {
  const { m, M, r } = question;
  const fields = answerFields(question.small, question.big);
  let correct = 0;
  form.querySelectorAll("input").forEach((input, i) => {
    const field = fields[i];
    const said = feedback(input.value, field.quantity, solve(m, M, r, i), field.unit);
    /** @type {HTMLElement} */ (input.nextElementSibling).textContent = said.words;
    if (said.unread) {
      input.setAttribute("aria-invalid", "true");
    } else {
      input.removeAttribute("aria-invalid");
    }
    if (said.correct) ++correct;
  });
  form.classList.add("checked");
  /** @type {HTMLElement} */ (form.querySelector("[role=status]")).textContent =
      `Question ${question.number}: ${correct} of 5 correct`;
}
