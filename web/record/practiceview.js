// My practice on the page: what the record comes to, in a region of its
// own. Parts correct as "x of y", the slips named most often with the
// page's words for each, the days practised as a chart with its figures
// in a table, and the sets not yet all correct, each with a button that
// opens it again. All of it is text: nothing recorded becomes markup.

import { PART_NAMES } from "../chain/chain.js";
import { practiceOf } from "./practice.js";
import { SLIP_WORDS } from "./record.js";

/** @typedef {import("./record.js").Check} Check */

// The most days the chart draws: the newest. The table gives them all.
const chartDays = 31;
const svgNs = "http://www.w3.org/2000/svg";

/**
 * An element `tag` holding `text`.
 * @template {keyof HTMLElementTagNameMap} K
 * @param {K} tag
 * @param {string} [text]
 * @returns {HTMLElementTagNameMap[K]}
 */
export function element(tag, text = "") {
  const made = document.createElement(tag);
  made.textContent = text;
  return made;
}

/**
 * A table with `header` and `rows`, each cell text, captioned `caption`.
 * @param {string} caption
 * @param {string[]} header
 * @param {(string | number)[][]} rows
 */
export function table(caption, header, rows) {
  const made = element("table");
  made.append(element("caption", caption));
  const head = made.createTHead().insertRow();
  for (const name of header) {
    const th = element("th", name);
    th.scope = "col";
    head.append(th);
  }
  const body = made.createTBody();
  for (const row of rows) {
    const tr = body.insertRow();
    row.forEach((value, i) => {
      const td = i === 0 ? element("th", String(value)) : element("td", String(value));
      if (i === 0) /** @type {HTMLTableCellElement} */ (td).scope = "row";
      tr.append(td);
    });
  }
  return made;
}

/**
 * The chart of `days`: a pair of bars a day, parts checked and parts
 * correct, with its figures in its title.
 * @param {import("./practice.js").Day[]} days
 */
function chart(days) {
  const shown = days.slice(-chartDays);
  const most = Math.max(1, ...shown.map((day) => day.checked));
  const width = 12 * shown.length + 4;
  const svg = document.createElementNS(svgNs, "svg");
  svg.setAttribute("viewBox", `0 0 ${width} 64`);
  svg.setAttribute("width", String(Math.min(600, 3 * width)));
  svg.setAttribute("role", "img");
  svg.setAttribute("aria-labelledby", "practice-chart-title");
  svg.classList.add("chart");
  const title = document.createElementNS(svgNs, "title");
  title.id = "practice-chart-title";
  title.textContent = "Parts checked and correct per day: " + shown.map((day) =>
    `${day.day}, ${day.checked} checked, ${day.correct} correct`).join("; ") + ".";
  svg.append(title);
  shown.forEach((day, i) => {
    for (const [value, kind, x] of /** @type {[number, string, number][]} */ (
      [[day.checked, "checked", 0], [day.correct, "correct", 5]])) {
      const bar = document.createElementNS(svgNs, "rect");
      const height = 60 * value / most;
      bar.setAttribute("x", String(2 + 12 * i + x));
      bar.setAttribute("y", String(62 - height));
      bar.setAttribute("width", "4");
      bar.setAttribute("height", String(height));
      bar.setAttribute("class", kind);
      svg.append(bar);
    }
  });
  return svg;
}

/**
 * What `checks` come to, as the region's content; `open(code, count)`
 * opens a set again.
 * @param {Check[]} checks
 * @param {(code: number, count: number) => void} open
 * @returns {DocumentFragment}
 */
export function practiceView(checks, open) {
  const view = document.createDocumentFragment();
  if (!checks.length) {
    view.append(element("p", "Nothing is recorded yet. Tick Hide answers, type your answers " +
      "to a question in its form and press Check: each Check is recorded here, in this " +
      "browser, and nowhere else."));
    return view;
  }
  const practice = practiceOf(checks);
  view.append(element("p", `${practice.checks} checks recorded.`));
  view.append(element("h3", "Parts correct"),
              table("Parts correct, of the questions each was answered in",
                    ["Part", "At the first try", "In the end"],
                    practice.parts.map((part, i) =>
                      [PART_NAMES[i], `${part.first} of ${part.of}`, `${part.end} of ${part.of}`])));
  view.append(element("h3", "Slips named most often"));
  if (practice.slips.length) {
    const list = element("ol");
    for (const { slip, count } of practice.slips.slice(0, 5)) {
      const item = element("li");
      item.append(element("strong", `${slip}, ${count} ${count === 1 ? "time" : "times"}: `),
                  SLIP_WORDS.get(slip) || "");
      list.append(item);
    }
    view.append(list);
  } else {
    view.append(element("p", "No slip named yet."));
  }
  view.append(element("h3", "Days practised"), chart(practice.days),
              table("Parts checked and correct per day", ["Day", "Checked", "Correct"],
                    practice.days.map((day) => [day.day, day.checked, day.correct])));
  view.append(element("h3", "Sets not yet all correct"));
  if (practice.open.length) {
    const list = element("ul");
    for (const set of practice.open.slice(0, 20)) {
      const item = element("li");
      const button = element("button", `Open set ${set.code}`);
      button.type = "button";
      button.addEventListener("click", () => open(set.code, set.count));
      item.append(button, ` ${set.correct} of ${set.count} questions all correct`);
      list.append(item);
    }
    view.append(list);
  } else {
    view.append(element("p", "Every set practised is all correct."));
  }
  return view;
}
