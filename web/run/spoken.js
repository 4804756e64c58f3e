// What a screen reader is told at a prompt, in a live region of its own:
// the console is not one, as a long run must not flood speech. The words
// copy the console's last line, so they stay only until the listener acts
// next (a key, a click, the focus moved): one then reading the page would
// meet the prompt twice, in the console and again below it.

// How long words stay whatever the listener does: an engine tells a
// screen reader of a change a moment after it, and the reader may read the
// region's words only then (ms).
const heardMs = 1000;

/**
 * The spoken region `element`.
 * @param {HTMLElement} element
 */
export function createSpoken(element) {
  // Whether the words have been out long enough to be heard.
  let told = false;
  let said = 0;
  function clear() {
    if (told && element.textContent) element.textContent = "";
  }
  for (const type of ["keydown", "pointerdown", "focusin"]) {
    document.addEventListener(type, clear, true);
  }
  return {
    /**
     * Says `words`, once.
     * @param {string} words
     */
    say(words) {
      const mine = ++said;
      told = false;
      element.textContent = words;
      setTimeout(() => { if (mine === said) told = true; }, heardMs);
    },
    /** Says nothing more: a new run. */
    quiet() {
      ++said;
      told = false;
      element.textContent = "";
    },
  };
}
