// Opening a set: the Open set field, and links to a set in the page's
// address (#set=CODE, #set=CODE&questions=K) or to a class set
// (#class=FIRST&students=S&questions=K), read when the page opens and
// whenever its fragment changes. What is wrong with a code or a link is
// said outside the log, and starts no run.

import { readCode, readLink } from "../text/codes.js";

/**
 * Wires `form`, whose field `input` is described by `said`, and the
 * address, to `open(code, ahead)`, which starts a run at `code`'s second
 * with `ahead` lines typed ahead; a link it cannot follow is handed to
 * `refuse(problem)`, which says why.
 * @param {HTMLElement} form
 * @param {HTMLInputElement} input
 * @param {HTMLElement} said
 * @param {(problem: string) => void} refuse
 * @param {(code: number, ahead: string[]) => void} open
 * @param {(classSet: {first: number, students: number, questions: number}) => void} openClass
 *   makes a class set again from its link; the page runs as with no link
 * @returns {{linked: () => "opened" | "bad" | "none"}}
 */
export function createOpening(form, input, said, refuse, open, openClass) {
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    const read = readCode(input.value.trim());
    if ("problem" in read) {
      input.setAttribute("aria-invalid", "true");
      said.textContent = read.problem;
      return;
    }
    input.removeAttribute("aria-invalid");
    said.textContent = "";
    open(read.code, []);
  });
  input.addEventListener("input", () => {
    if (!input.hasAttribute("aria-invalid")) return;
    input.removeAttribute("aria-invalid");
    said.textContent = "";
  });

  // The address's set, if it names one: whether it was opened, or was a
  // bad link, or there was none.
  /** @returns {"opened" | "bad" | "none"} */
  function follow() {
    const link = readLink(location.hash);
    if (!link) return "none";
    if (link.classSet) {
      openClass(link.classSet);
      return "none";
    }
    if (link.code === undefined) {
      refuse(link.problem || "");
      return "bad";
    }
    open(link.code, link.questions === undefined ? [] : [String(link.questions)]);
    return "opened";
  }
  window.addEventListener("hashchange", () => follow());
  return {
    /** Follows the address's link, if any. */
    linked: follow,
  };
}
