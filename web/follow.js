// Following: whether the log keeps its newest line in view, as a console
// does. Only the reader stops it, by scrolling up; coming back to the end,
// the End key or a key in the field starts it again. A distance measured
// from the end would not do: a block is first laid out at a placeholder
// height, and grows.

/**
 * Follows the reader's scrolling of `log`, and of `field`'s keys.
 * @param {HTMLElement} log
 * @param {HTMLElement} field
 * @param {{atEnd: () => boolean, showEnd: () => void,
 *          waiting: () => boolean}} view the log's view: whether its end
 *   is in view, bringing it into view, and whether text waits
 */
export function createFollow(log, field, view) {
  let following = true;
  // Until when a scroll is the user's own (ms), and which way they went.
  let userScrolls = 0;
  let userDirection = "";
  // Whether a pointer (a mouse button, a finger, a pen) is down on the log.
  let pointerHeld = false;

  /** Following again brings what waited meanwhile. @param {boolean} now */
  function set(now) {
    following = now;
    if (following && view.waiting()) view.showEnd();
  }

  function follow() {
    userScrolls = 0;
    following = true;
    view.showEnd();
  }

  // A move up stops the following at once; the scrolls after a move down
  // (or a touch, or while a pointer is held on the log) are the user's, and
  // one that ends at the end starts it again. The page's own scrolls, whose
  // events come late, never do.
  /** @param {string} direction */
  function userScrolling(direction) {
    if (direction !== "down") following = false;
    userDirection = direction;
    userScrolls = performance.now() + 500;
  }

  // A pointer let go, or taken over by the browser for a pan or a zoom
  // (a touch on a phone or a tablet ends so): the reader stays where the
  // pan left them.
  function pointerEnded() {
    if (!pointerHeld) return;
    pointerHeld = false;
    set(view.atEnd());
  }

  log.addEventListener("wheel", (event) => {
    if (event.deltaY) userScrolling(event.deltaY < 0 ? "up" : "down");
  }, { passive: true });
  log.addEventListener("touchmove", () => userScrolling("either"),
                       { passive: true });
  log.addEventListener("keydown", (event) => {
    if (event.key === "End") {
      // The browser's own scroll aims at the end as it was, and blocks laid
      // out on the way grow past it.
      event.preventDefault();
      follow();
    } else if (/^(ArrowUp|PageUp|Home)$/.test(event.key) ||
        (event.key === " " && event.shiftKey)) {
      userScrolling("up");
    } else if (/^(ArrowDown|PageDown| )$/.test(event.key)) {
      userScrolling("down");
    }
  });
  log.addEventListener("pointerdown", () => {
    pointerHeld = true;
    following = false;
  });
  window.addEventListener("pointerup", pointerEnded);
  window.addEventListener("pointercancel", pointerEnded);
  log.addEventListener("scroll", () => {
    if (pointerHeld ||
        (userDirection !== "up" && performance.now() < userScrolls)) {
      set(view.atEnd());
    }
  }, { passive: true });
  field.addEventListener("keydown", () => {
    if (!following) follow();
  });

  return {
    /** Whether the log keeps its end in view. */
    following: () => following,
    /** Keeps the log's end in view from now on, and brings it there. */
    follow,
    /** Keeps the end in view from the next text on, as a new run does. */
    reset() {
      following = true;
    },
  };
}
