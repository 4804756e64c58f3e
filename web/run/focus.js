// The focus and the run: where the page may move the focus (its own
// places: the field, a control of the run, the status, or nowhere; a
// reader elsewhere keeps their place), and the run's controls hidden only
// once a screen reader has followed the focus that left them.

/**
 * Whether the focus is in one of `places`, or nowhere.
 * @param {HTMLElement[]} places
 */
export function focusIsIn(places) {
  const at = document.activeElement;
  return !at || at === document.body || places.includes(/** @type {HTMLElement} */ (at));
}

/**
 * Calls `then` once the page has drawn two frames: by then an engine has
 * told a screen reader of a focus moved before it (Firefox tells of the
 * focus last of what changed within a frame).
 * @param {() => void} then
 */
export const afterFocusTold = (then) =>
  requestAnimationFrame(() => requestAnimationFrame(then));

/**
 * Hides `control`, one of the run's, which `had` the focus before it moved
 * on: at once if it had not; else once the move has been told, if
 * `still()` wants it gone. A screen reader takes a control hidden under
 * its focus for the focus gone, and stops following it to the field,
 * whose keys it then takes for its own.
 * @param {HTMLElement} control
 * @param {boolean} had
 * @param {() => boolean} still
 */
export function hideOnceLeft(control, had, still) {
  if (!had) {
    control.hidden = true;
    return;
  }
  afterFocusTold(() => {
    if (still()) control.hidden = true;
  });
}

/**
 * Moves the focus to `element`, which says something (a status), for as
 * long as the focus stays: focusable, an element is a stop of its own for
 * a screen reader reading the page, heard as a blank line once it is empty.
 * @param {HTMLElement} element
 */
export function focusFor(element) {
  element.tabIndex = -1;
  element.addEventListener("blur", () => element.removeAttribute("tabindex"), { once: true });
  element.focus({ preventScroll: true });
}
