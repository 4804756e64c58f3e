// Hide answers: off at first, so that the page shows what a console shows,
// and kept in the browser for the next visit; a browser that cannot keep
// the choice still folds them for this visit.

// Where the browser keeps the choice.
const kept = "tolvane-hide-answers";

/**
 * Sets `box` to the choice kept, and calls `changed(hidden)` with it now
 * and whenever the box changes, keeping each change.
 * @param {HTMLInputElement} box
 * @param {(hidden: boolean) => void} changed
 */
export function keepHidingAnswers(box, changed) {
  try {
    box.checked = localStorage.getItem(kept) === "yes";
  } catch {
    box.checked = false;
  }
  changed(box.checked);
  box.addEventListener("change", () => {
    changed(box.checked);
    try {
      localStorage.setItem(kept, box.checked ? "yes" : "no");
    } catch {
      // Kept for this visit only.
    }
  });
}
