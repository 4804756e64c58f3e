// A class report on the page: what was left out and why, each student's
// totals and whether they need help, each part's facility, the slips named
// across the class and who made them, and every student's marks question
// by question. All of it is text: no name or typed answer becomes markup.

import { PART_NAMES } from "../chain/chain.js";
import { element, table } from "../record/practiceview.js";
import { SLIP_WORDS } from "../record/record.js";
import { HELP_RULE, classSlips, facilityOf } from "./classreport.js";

/** @typedef {import("./remark.js").Marked} Marked */
/** @typedef {import("./classreport.js").Totals} Totals */

/** Each mark's sign in the grid. */
const signs = {
  correct: "✓", close: "≈", follows: "↳", "not correct": "✗", unreadable: "?", "not answered": "·",
};

/** @param {number} part @param {number} of @returns {string} "x of y (z %)" */
const share = (part, of) => `${part} of ${of}` + (of ? ` (${Math.round(100 * part / of)} %)` : "");

/**
 * The grid of `students`' marks: a row each, a column a question, each
 * cell its five parts' marks in the end, then at the first try where any
 * differs, and † where a part was first answered after the answers or the
 * working were shown.
 * @param {Marked[]} students
 */
function grid(students) {
  const most = Math.max(0, ...students.map((student) => student.count));
  const made = table("Marks, question by question (parts 1 to 5: in the end, then at the first try)",
                     ["Name", ...Array.from({ length: most }, (_, i) => `Q${i + 1}`)], []);
  made.className = "grid";
  const body = made.tBodies[0];
  for (const student of students) {
    const row = body.insertRow();
    const name = element("th", student.name);
    name.scope = "row";
    row.append(name);
    for (let question = 0; question < most; ++question) {
      const cells = student.cells.slice(5 * question, 5 * question + 5);
      const end = cells.map((one) => signs[one.mark]).join("");
      const first = cells.map((one) => signs[one.first]).join("");
      const flag = cells.some((one) => one.shownFirst) ? "†" : "";
      row.append(element("td", !cells.length ? ""
        : end + flag + (first !== end ? "\n" + first : "")));
    }
  }
  return made;
}

/**
 * The report of `students`, their `totals` and the files `left` out.
 * @param {Marked[]} students
 * @param {Totals[]} totals
 * @param {{file: string, why: string}[]} left
 * @returns {DocumentFragment}
 */
export function reportView(students, totals, left) {
  const view = document.createDocumentFragment();
  view.append(element("p", `${students.length} students' work, each marked by this page from ` +
                           "its set code. A score in a file is never read."));
  if (left.length) {
    const list = element("ul");
    for (const { file, why } of left) list.append(element("li", `${file}: ${why}`));
    view.append(element("h3", "Left out"), list);
  }
  if (!students.length) return view;
  const help = totals.filter((one) => one.help);
  view.append(element("h3", "Who needs help"), element("p", HELP_RULE));
  if (help.length) {
    const list = element("ul");
    for (const one of help) list.append(element("li", `${one.name} (set ${one.code}): ${one.help}`));
    view.append(list);
  } else {
    view.append(element("p", "No one, by that rule."));
  }
  view.append(element("h3", "Students"), table("Each student's totals",
    ["Name", "Set", "Questions", "Parts answered", "Correct in the end", "Correct at the first try",
     "First answered after the answers were shown"],
    totals.map((one) => [one.name, one.code, one.questions, one.parts, one.correct,
                         one.correctFirst, one.shown])));
  view.append(element("h3", "Each part across the class"), table("Facility of each part",
    ["Part", "Answered", "Correct in the end", "Correct at the first try"],
    facilityOf(students).map((part) => [`${part.part}. ${PART_NAMES[part.part - 1]}`, part.answered,
                                        share(part.correct, part.answered),
                                        share(part.correctFirst, part.answered)])));
  const slips = classSlips(students);
  view.append(element("h3", "Slips named across the class"));
  view.append(slips.length
    ? table("Slips named at first tries", ["Slip", "Times", "Who", "What the page says"],
            slips.map((one) => [one.slip, one.count, one.who.join(", "),
                                SLIP_WORDS.get(one.slip) || ""]))
    : element("p", "No slip named."));
  view.append(element("h3", "Marks"), element("p", "✓ correct, ≈ close, ↳ follows from an " +
    "earlier answer, ✗ not correct, ? unreadable, · not answered; † first answered after the " +
    "answers or the working were shown."), grid(students));
  return view;
}
