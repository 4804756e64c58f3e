// A question's working on the page: a list of its steps, each formula in
// MathML named by its words, and the button that shows and hides it.

import { stepLine } from "./working.js";

const mathml = "http://www.w3.org/1998/Math/MathML";

/**
 * The MathML element of `tree`.
 * @param {import("./working.js").MathTree} tree
 * @returns {Element}
 */
function mathOf(tree) {
  const [name, ...parts] = tree;
  const element = document.createElementNS(mathml, name);
  for (const part of parts) {
    if (typeof part === "string") {
      element.textContent = part;
    } else {
      element.appendChild(mathOf(part));
    }
  }
  return element;
}

/**
 * The working of `steps` as a list, with the id `id`, hidden until its
 * button shows it.
 * @param {string} id
 * @param {import("./working.js").Step[]} steps
 * @returns {HTMLOListElement}
 */
export function workingList(id, steps) {
  const list = document.createElement("ol");
  list.id = id;
  list.className = "working";
  list.hidden = true;
  for (const step of steps) {
    const item = document.createElement("li");
    const math = mathOf(step.math);
    // Fractions at full size, as on paper: a browser's inline style
    // shrinks them, and cramps a power in a denominator.
    math.setAttribute("displaystyle", "true");
    math.setAttribute("alttext", step.spoken);
    // Screen readers read a formula by its structure, its label unread (m
    // and M then sound the same): they read its words instead, and the
    // formula is for the eye.
    math.setAttribute("aria-hidden", "true");
    const words = document.createElement("span");
    words.className = "spoken";
    words.textContent = step.spoken;
    const rest = stepLine(step).slice(step.formula.length);
    item.append(words, math, rest);
    list.appendChild(item);
  }
  return list;
}

/**
 * The button that shows and hides the working `list`.
 * @param {HTMLOListElement} list
 * @returns {HTMLButtonElement}
 */
export function workingButton(list) {
  const button = document.createElement("button");
  button.type = "button";
  button.className = "show-working";
  button.textContent = "Show the working";
  button.setAttribute("aria-controls", list.id);
  button.addEventListener("click", () => {
    const open = list.hidden;
    list.hidden = !open;
    // It says what it will do, and so has no expanded state besides. Its
    // text changes in place: a text put in anew would be taken by a screen
    // reader for its focus gone, and it would read on from the page's top.
    /** @type {Text} */ (button.firstChild).data = open ? "Hide the working" : "Show the working";
  });
  return button;
}
