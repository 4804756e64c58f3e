// Following, and the log's scroll position, which only this part sets:
// whether the log keeps its newest line in view, as a console does. A
// scroll away from the end by any means stops it (a wheel, a key, a finger,
// the scroll bar, find in page, a screen reader, the focus moving to a
// button further up); coming back to the end, the End key, typing into the
// field or sending a line starts it again. The page's own keeping of its
// end, or of the reader's place, is not such a scroll. A distance measured
// from the end alone would not do: a block is first laid out at a
// placeholder height, and grows.

/**
 * Follows the scrolling of `log`, and `field`'s typing.
 * @param {HTMLElement} log
 * @param {HTMLInputElement} field
 * @param {() => void} wake asks the log to catch up with its end, as
 *   following starts again
 */
export function createFollow(log, field, wake) {
  let following = true;
  // The scroll position the page itself last set: any other is another's.
  let own = -1;
  // Whether a pointer (a mouse button, a finger, a pen) is down on the log.
  let pointerHeld = false;
  // Until when (ms) a scroll is what was under way when the reader asked
  // for the end: a smooth scroll goes on for some frames whatever is set.
  let settling = 0;

  const atEnd = () => log.scrollHeight - log.scrollTop - log.clientHeight < 2;

  /** @param {boolean} now */
  function set(now) {
    const again = now && !following;
    following = now;
    if (again) wake();
  }

  // At once, as at a terminal.
  function follow() {
    following = true;
    settling = performance.now() + 500;
    setTop(log.scrollHeight);
    wake();
  }

  // Until when (ms) the scrolls are a move up that the reader began: its
  // first steps, a smooth scroll's, may still be within a pixel of the end.
  let goingUp = 0;

  // The reader scrolls, or holds the log, and so does not follow.
  function away() {
    following = false;
    settling = 0;
    goingUp = performance.now() + 500;
  }

  // Another's scroll since the page's own: the reader is where it left
  // them, and follows only if that is the end.
  function moved() {
    if (log.scrollTop === own) return;
    own = log.scrollTop;
    const now = performance.now();
    if (following && now < settling) {
      wake();
    } else {
      set(!pointerHeld && now >= goingUp && atEnd());
    }
  }

  /** @param {number} top */
  function setTop(top) {
    log.scrollTop = top;
    own = log.scrollTop;
  }

  // A pointer let go, or taken over by the browser for a pan or a zoom (a
  // touch on a phone or a tablet ends so): the reader stays where it left
  // them.
  // Whether the reader is at the end is seen once what the press did is
  // done (a click unfolding answers grows the log): the log is not brought
  // to its end meanwhile, so the button stays under the pointer.
  // A reader let go at the end follows from there as after the End key:
  // the scrolls the page's own text makes as it settles are not theirs.
  function pointerEnded() {
    if (!pointerHeld) return;
    pointerHeld = false;
    setTimeout(() => {
      if (pointerHeld) return;
      following = atEnd();
      if (following) {
        goingUp = 0;
        settling = performance.now() + 500;
      }
    });
  }

  log.addEventListener("scroll", moved, { passive: true });
  // A move up stops the following at once, before the scroll it makes.
  log.addEventListener("wheel", (event) => {
    if (event.deltaY < 0) away();
  }, { passive: true });
  log.addEventListener("keydown", (event) => {
    // Keys in a field of the log's own forms move within the field.
    if (event.target instanceof HTMLInputElement) return;
    if (event.key === "End") {
      // The browser's own scroll aims at the end as it was, and blocks laid
      // out on the way grow past it.
      event.preventDefault();
      follow();
    } else if (/^(ArrowUp|PageUp|Home)$/.test(event.key) ||
        (event.key === " " && event.shiftKey)) {
      away();
    }
  });
  log.addEventListener("pointerdown", () => {
    pointerHeld = true;
    away();
  });
  window.addEventListener("pointerup", pointerEnded);
  window.addEventListener("pointercancel", pointerEnded);
  // Text typed, or a line sent, as at a terminal; Tab, Escape, the arrows
  // and the like leave the reader where they are.
  field.addEventListener("input", () => { if (!following) follow(); });
  if (field.form) field.form.addEventListener("submit", () => { if (!following) follow(); });

  return {
    /** Whether the log keeps its end in view. */
    following: () => following,
    /** Keeps the log's end in view from now on, and brings it there. */
    follow,
    /** Keeps the end in view from the next text on, as a new run does. */
    start() {
      following = true;
    },
    /** Whether the log's end is in view. */
    atEnd,
    /**
     * The log's box grew or shrank (a notice came or went under it, a
     * phone turned): a log that follows is brought to its end at once,
     * before the browser's own move of the view at the new size can be
     * taken for the reader's.
     */
    resized() {
      // A scroll not yet seen is the reader's, and comes first.
      moved();
      if (following) setTop(log.scrollHeight);
    },
    /** Brings the log's end into view, while it follows. */
    toEnd() {
      moved();
      if (following) setTop(log.scrollHeight);
    },
    /**
     * Moves the view by `px`, as the text under it moved: the reader keeps
     * their place.
     * @param {number} px
     */
    shift(px) {
      // From where the text's own change left the view: a change that
      // shortens the log may have moved it already.
      if (px) setTop(log.scrollTop + px);
    },
  };
}
