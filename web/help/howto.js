// How to use: the page's own instructions, in a dialog opened by its
// button or by a link to the page ending #how-to, printed on request on
// their own.

/**
 * Wires the How to use `button` to `dialog`, whose `text` is what is
 * printed through `print` (the page's own print, in place of the log).
 * @param {HTMLButtonElement} button
 * @param {HTMLDialogElement} dialog
 * @param {HTMLElement} text
 * @param {(pieces: DocumentFragment) => void} print
 */
export function createHowTo(button, dialog, text, print) {
  const title = /** @type {HTMLElement} */ (dialog.querySelector("h2"));
  // Opened at its start, its title focused, so that a screen reader reads
  // it from the top.
  const open = () => {
    if (dialog.open) return;
    dialog.showModal();
    title.focus();
  };
  button.addEventListener("click", open);
  /** @type {HTMLElement} */ (dialog.querySelector("#close-how-to")).addEventListener(
    "click", () => dialog.close());
  /** @type {HTMLElement} */ (dialog.querySelector("#print-how-to")).addEventListener(
    "click", () => {
      const sheet = document.createElement("div");
      sheet.className = "how-to";
      sheet.append(...[...text.childNodes].map((node) => node.cloneNode(true)));
      const pieces = document.createDocumentFragment();
      pieces.appendChild(sheet);
      dialog.close();
      print(pieces);
    });
  // Focus goes back to the button when the dialog closes, as a keyboard
  // user expects.
  dialog.addEventListener("close", () => button.focus());
  const linked = () => {
    if (location.hash === "#how-to") open();
  };
  window.addEventListener("hashchange", linked);
  linked();
}
