// The log's blocks far from its view, kept off the page for a while. When
// answers fold or show, every block on the page is styled anew at once, and
// WebKit takes some 2 ms a block, content-visibility or not: some 400 ms
// for a long run's scrollback. A block off the page is not styled; it
// waits behind a stand-in of its height, and comes back a few a frame,
// nearest the view first, each styled as it comes.

/**
 * The blocks of the log `element` that are off the page.
 * @param {HTMLElement} element
 */
export function createParking(element) {
  /** @type {Map<HTMLElement, HTMLElement>} each block off the page, its stand-in */
  const stands = new Map();

  // How far the top or bottom of `box` is from the middle of the view (px).
  /** @param {DOMRect} box @param {DOMRect} view */
  function distance(box, view) {
    const middle = (view.top + view.bottom) / 2;
    return Math.max(box.top - middle, middle - box.bottom, 0);
  }

  return {
    /** What stands on the page for `block`: itself, or its stand-in. @param {HTMLElement} block */
    onPage: (block) => stands.get(block) || block,
    /**
     * Makes `block`'s stand-in `height` (CSS) tall; returns whether it has
     * one, off the page.
     * @param {HTMLElement} block
     * @param {string} height
     */
    size(block, height) {
      const stand = stands.get(block);
      if (stand) stand.style.height = height;
      return Boolean(stand);
    },
    /**
     * Takes those of `blocks` more than two views from the log's view off
     * the page, each behind a stand-in as tall as it is now; not one that
     * holds the focus.
     * @param {HTMLElement[]} blocks
     */
    park(blocks) {
      const view = element.getBoundingClientRect();
      const reach = 2 * view.height;
      // Measured before any leaves: a block measured after another left
      // would have the whole log laid out again, each time.
      const boxes = blocks.map((block) => block.getBoundingClientRect());
      blocks.forEach((block, i) => {
        const box = boxes[i];
        if (stands.has(block) || block.contains(document.activeElement) ||
            (box.bottom > view.top - reach && box.top < view.bottom + reach)) return;
        const stand = document.createElement("div");
        stand.style.height = box.height + "px";
        block.replaceWith(stand);
        stands.set(block, stand);
      });
    },
    /**
     * Puts up to `count` blocks back on the page, those nearest the view
     * first, as it is now; returns them.
     * @param {number} count
     */
    unpark(count) {
      if (!stands.size) return [];
      const view = element.getBoundingClientRect();
      const nearest = [...stands]
        .map(([block, stand]) => ({ block, stand, far: distance(stand.getBoundingClientRect(), view) }))
        .sort((a, b) => a.far - b.far)
        .slice(0, count);
      for (const { block, stand } of nearest) {
        stand.replaceWith(block);
        stands.delete(block);
      }
      return nearest.map(({ block }) => block);
    },
    /** `block` leaves the log: so does its stand-in. @param {HTMLElement} block */
    forget(block) {
      const stand = stands.get(block);
      if (!stand) return;
      stand.remove();
      stands.delete(block);
    },
  };
}
