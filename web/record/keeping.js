// The student's record of practice on the page: each Check recorded, My
// practice shown and kept up to date, the record saved, opened (merged)
// and erased, and work handed in for the set shown. What a file holds is
// read strictly; a refused file changes nothing recorded.

import { download, messageOf } from "../files/download.js";
import { openFile } from "../files/opening.js";
import { practiceView } from "./practiceview.js";
import { checkOf, mostRecordBytes, nextAttempt, readRecord, recordText } from "./record.js";
import { createStore } from "./store.js";
import { nameOf, workFileName, workOf, workText } from "./work.js";

/** @typedef {{code: number, count: number}} RunOf a run's set code and its count */

/** @param {string} id */
const byId = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

/** @param {number} time @returns {string} its date, YYYY-MM-DD, where the browser is */
const dateOf = (time) => new Date(time - new Date(time).getTimezoneOffset() * 6e4)
  .toISOString().slice(0, 10);

/**
 * Wires the record: `runOf(run)` gives the run that starts at `run` in the
 * log, `shown()` the set shown; `open(code, count)` opens a set again.
 * Returns what the forms call at each Check.
 * @param {object} with_
 * @param {(run: string) => RunOf | undefined} with_.runOf
 * @param {() => RunOf | undefined} with_.shown
 * @param {(code: number, count: number) => void} with_.open
 * @param {string} with_.version
 */
export function createKeeping({ runOf, shown, open, version }) {
  const said = byId("record-said");
  const dialog = /** @type {HTMLDialogElement} */ (byId("practice"));
  const body = byId("practice-body");
  const button = byId("practice-button");
  const name = /** @type {HTMLInputElement} */ (byId("student-name"));
  const picker = /** @type {HTMLInputElement} */ (byId("open-record"));
  const asked = byId("erase-asked");
  const store = createStore((words) => { said.textContent = words; });

  /** @param {number} code @param {number} count */
  const openSet = (code, count) => {
    dialog.close();
    open(code, count);
  };
  function redraw() {
    if (dialog.open) body.replaceChildren(practiceView(store.load(), openSet));
  }

  // Opened at its start, its title focused, so that a screen reader reads
  // it from the top; the focus goes back to the button when it closes.
  button.addEventListener("click", () => {
    if (dialog.open) return;
    dialog.showModal();
    redraw();
    /** @type {HTMLElement} */ (dialog.querySelector("h2")).focus();
  });
  byId("close-practice").addEventListener("click", () => dialog.close());
  dialog.addEventListener("close", () => {
    // A set opened from it takes the focus to its field.
    if (document.activeElement === document.body || dialog.contains(document.activeElement)) {
      button.focus();
    }
  });

  byId("save-record").addEventListener("click", () => {
    const checks = store.load();
    try {
      download(new Blob([recordText(checks)], { type: "application/json" }),
               `tolvane-record-${dateOf(Date.now())}.json`);
      said.textContent = `Saved a record of ${checks.length} checks.`;
    } catch (error) {
      said.textContent = `Could not save the record: ${messageOf(error)}.`;
    }
  });

  picker.addEventListener("change", async () => {
    const file = picker.files && picker.files[0];
    picker.value = "";
    if (!file) return;
    const read = await openFile(file, mostRecordBytes, "a record", readRecord);
    if ("problem" in read) {
      said.textContent = `"${file.name}" was not opened: ${read.problem}. Nothing recorded changed.`;
      return;
    }
    const added = store.add(read.checks);
    if (added >= 0) {
      said.textContent = `Opened "${file.name}": ${added} new of its ${read.checks.length} checks ` +
                         "added to the record.";
    }
    redraw();
  });

  byId("erase-record").addEventListener("click", () => {
    asked.hidden = false;
    byId("erase-no").focus();
  });
  byId("erase-no").addEventListener("click", () => {
    asked.hidden = true;
    said.textContent = "The record was kept.";
    byId("erase-record").focus();
  });
  byId("erase-yes").addEventListener("click", () => {
    asked.hidden = true;
    said.textContent = store.erase() ? "The record was erased." : "The record could not be erased.";
    byId("erase-record").focus();
    redraw();
  });

  try {
    name.value = localStorage.getItem("tolvane-name") || "";
  } catch {
    // The name is typed again next time.
  }
  byId("hand-in-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const student = nameOf(name.value);
    const set = shown();
    if (!student) {
      name.setAttribute("aria-invalid", "true");
      said.textContent = "Type your name as you write it on your sheet (up to 80 characters), " +
                         "then press Hand in.";
      name.focus();
      return;
    }
    name.removeAttribute("aria-invalid");
    if (!set) {
      said.textContent = "There is no set to hand in: run the program or open your set first.";
      return;
    }
    try {
      localStorage.setItem("tolvane-name", student);
    } catch {
      // Kept for this visit only.
    }
    const work = workOf(student, set.code, set.count, version, store.load());
    if (!work.attempts.length) {
      said.textContent = `Nothing of set ${set.code} is recorded to hand in: check your answers ` +
                         "to its questions first.";
      return;
    }
    try {
      download(new Blob([workText(work)], { type: "application/json" }), workFileName(work));
      said.textContent = `Saved ${workFileName(work)}, with ${work.attempts.length} checks of ` +
                         `set ${work.code}: hand it to your teacher.`;
    } catch (error) {
      said.textContent = `Could not save your work: ${messageOf(error)}.`;
    }
  });

  return {
    /**
     * Records a Check of a question's form.
     * @param {import("../checking/checks.js").Checked} checked
     */
    checked(checked) {
      const run = runOf(checked.run);
      if (!run) return;
      const number = checked.question.number;
      const kept = store.add((checks) => [checkOf({
        code: run.code, count: run.count, version, question: number,
        attempt: nextAttempt(checks, run.code, number), time: Date.now(),
        answersShown: checked.answersShown, workingShown: checked.workingShown,
      }, checked.typed, checked.marks)]);
      if (kept >= 0) redraw();
    },
  };
}
