// The questions near the log's view: which fold buttons are within a view
// of it, watched while the page's forms may be made. A block is some
// hundred questions: its buttons are watched while it is near the view.
// Nothing is watched while forms may not be made: a streaming run's
// screenful, drawn anew each frame, would have them come and go.

/**
 * @typedef {object} Handlers
 * @property {() => boolean} ready whether forms may be made now
 * @property {() => void} changed what is near the view may have changed
 */

/**
 * The buttons near the view of the log `element`.
 * @param {HTMLElement} element
 * @param {Handlers} handlers
 */
export function createNearby(element, { ready, changed }) {
  /** @type {Set<Element>} the log's blocks being watched */
  const watchedBlocks = new Set();
  /** @type {Set<Element>} the buttons being watched, of blocks near the view */
  const watchedButtons = new Set();
  /** @type {Set<Element>} the log's blocks in or near its view */
  const near = new Set();
  /** @type {Set<Element>} the buttons in or near the view not yet handed out */
  const wanted = new Set();
  let watching = false;

  const buttons = new IntersectionObserver((seen) => {
    for (const { target, isIntersecting } of seen) {
      if (isIntersecting) {
        wanted.add(target);
      } else {
        wanted.delete(target);
      }
    }
    changed();
  }, { root: element, rootMargin: "100% 0px" });

  /** @param {Element} button */
  function unwatch(button) {
    buttons.unobserve(button);
    watchedButtons.delete(button);
    wanted.delete(button);
  }

  const blocks = new IntersectionObserver((seen) => {
    for (const { target, isIntersecting } of seen) {
      if (isIntersecting) {
        near.add(target);
        continue;
      }
      near.delete(target);
      for (const button of target.querySelectorAll("button.fold")) unwatch(button);
    }
    changed();
  }, { root: element, rootMargin: "100% 0px" });

  function stop() {
    changes.disconnect();
    watching = false;
    for (const block of watchedBlocks) blocks.unobserve(block);
    for (const button of watchedButtons) buttons.unobserve(button);
    watchedBlocks.clear();
    watchedButtons.clear();
    near.clear();
    wanted.clear();
  }

  // What changes in the log while forms may be made; the log asks for the
  // forms again once it holds its newest lines.
  const changes = new MutationObserver(() => {
    if (ready()) {
      changed();
    } else {
      stop();
    }
  });

  return {
    /**
     * Watches the log's blocks, and the buttons of those near the view, as
     * they are now; those that left it no longer.
     */
    watch() {
      if (!watching) {
        changes.observe(element, { childList: true, subtree: true });
        watching = true;
      }
      for (const block of watchedBlocks) {
        if (block.parentElement === element) continue;
        blocks.unobserve(block);
        watchedBlocks.delete(block);
        near.delete(block);
      }
      for (const block of element.children) {
        if (watchedBlocks.has(block)) continue;
        blocks.observe(block);
        watchedBlocks.add(block);
      }
      for (const button of watchedButtons) if (!button.isConnected) unwatch(button);
      for (const block of near) {
        for (const button of block.querySelectorAll("button.fold")) {
          if (watchedButtons.has(button)) continue;
          buttons.observe(button);
          watchedButtons.add(button);
        }
      }
    },
    /** Watches nothing, as while answers are shown. */
    stop,
    /**
     * The next button near the view not yet handed out, taken; null if none.
     * @returns {Element | null}
     */
    next() {
      for (const button of wanted) {
        wanted.delete(button);
        if (button.isConnected) return button;
      }
      return null;
    },
    /**
     * Hands `button` out again, if it is near the view: its form went.
     * @param {Element} button
     */
    again(button) {
      if (watchedButtons.has(button)) wanted.add(button);
    },
  };
}
