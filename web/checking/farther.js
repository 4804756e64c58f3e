// Which questions hold forms beyond the view's neighbourhood: the log's
// fold buttons ordered nearest the view first, by blocks, and a bound on
// the forms the log holds, the farthest going to make room for nearer ones.
// Every question of a set a student works through then has its form
// wherever it stands, as a screen reader reading the page finds it.

// The most forms the log holds; of a longer log's questions, those nearest
// the view have them. Chromium goes over a page's fields as one is added,
// in a time that grows as their square: with 300 forms a frame took
// 120 ms, with 1000, 1.5 s; with 100, no frame took longer.
const mostForms = 100;

/** @param {Element} button */
export const hasForm = (button) => {
  const before = button.previousElementSibling;
  return before !== null && before.matches("form.check");
};

/**
 * The forms of the log `element` and their order; `keeps(form)` tells a
 * form that may not go (checked, grown, in use).
 * @param {HTMLElement} element
 * @param {(form: HTMLFormElement) => boolean} keeps
 */
export function createFarther(element, keeps) {
  // The log's buttons, the blocks nearest the view first, as they were
  // when the view's middle was in `middle`; those from `ahead` on may still
  // want forms, and those up to `far` may hold one that could go. `held`
  // counts the forms made and not yet gone.
  /** @type {Element[]} */
  let order = [];
  let ahead = 0;
  let far = -1;
  /** @type {Element | null} */
  let middle = null;
  let blocks = -1;
  let held = 0;
  let arranged = false;

  // The form farthest from the view goes, if one may. Returns whether one
  // went.
  function stripFarthest() {
    for (; far >= ahead; --far) {
      const form = order[far].previousElementSibling;
      if (form instanceof HTMLFormElement && form.matches("form.check") && !keeps(form)) {
        form.remove();
        --held;
        return true;
      }
    }
    return false;
  }

  return {
    /**
     * Orders the buttons afresh if the view has moved to another block,
     * the log's blocks have changed, or since `again()`.
     */
    arrange() {
      const all = element.children;
      const box = element.getBoundingClientRect();
      const mid = box.top + box.height / 2;
      let at = 0;
      while (at < all.length - 1 && all[at].getBoundingClientRect().bottom < mid) ++at;
      if (arranged && all[at] === middle && all.length === blocks) return;
      arranged = true;
      middle = all[at] || null;
      blocks = all.length;
      order = [];
      for (let i = 0; at - i >= 0 || at + i < all.length; ++i) {
        if (i > 0 && at - i >= 0) order.push(...[...all[at - i].querySelectorAll("button.fold")].reverse());
        if (at + i < all.length) order.push(...all[at + i].querySelectorAll("button.fold"));
      }
      ahead = 0;
      far = order.length - 1;
      held = element.querySelectorAll("form.check").length;
    },
    /** The log's text or forms changed: the order is worked out afresh. */
    again() {
      arranged = false;
    },
    /**
     * Room for one form more, if the log holds as many as it may: the
     * farthest goes. Returns whether there is room.
     */
    room() {
      return held < mostForms || stripFarthest();
    },
    /** A form was made. */
    made() {
      ++held;
    },
    /**
     * The next button, nearest first, that wants a form and has room for
     * it, taken; null if none.
     * @returns {HTMLElement | null}
     */
    next() {
      for (; ahead < order.length; ++ahead) {
        const button = order[ahead];
        if (!button.isConnected || hasForm(button)) continue;
        if (!this.room()) return null;
        ++ahead;
        return /** @type {HTMLElement} */ (button);
      }
      return null;
    },
    /** Brings the forms held within the bound, as far as they may go. */
    trim() {
      while (held > mostForms && stripFarthest());
    },
  };
}
