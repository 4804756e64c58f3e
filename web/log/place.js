// The reader's place: the line at the top of the log's view, kept there
// while the log's text is laid out anew (answers folded or shown).

// A range on the first character of `element`: where the line at the top
// of the view will be once the element is shown.
/** @param {Element} element */
function firstCharacter(element) {
  const range = document.createRange();
  const text = element.firstChild;
  if (text instanceof Text && text.length) {
    range.setStart(text, 0);
    range.setEnd(text, 1);
  } else {
    range.selectNode(element);
  }
  return range;
}

// The line at the top of `element`'s view: a range on its first character,
// or, where answers are to fold, the button of the block it is in, or, where
// they are to show, the block that the button (or its question's form) at
// the top stood for, with what is seen there now.
/**
 * @param {HTMLElement} element @param {boolean} folds
 * @returns {{anchor: Element | Range, seen: Element | Range} | null}
 */
function topAnchor(element, folds) {
  const box = element.getBoundingClientRect();
  const x = box.left + 12;
  const y = box.top + 12;
  const hit = document.elementFromPoint(x, y);
  // A form to check a question's answers stands for the question's button.
  const form = hit && hit.closest("form.check");
  const button = form ? form.nextElementSibling : hit;
  if (button instanceof HTMLElement && button.matches("button.fold")) {
    const answers = button.nextElementSibling;
    return { anchor: folds || !answers ? button : firstCharacter(answers), seen: form || button };
  }
  /** @type {Node | null} */
  let node = null;
  let offset = 0;
  if (document.caretPositionFromPoint) {
    const at = document.caretPositionFromPoint(x, y);
    if (at) ({ offsetNode: node, offset } = at);
  } else if (document.caretRangeFromPoint) {
    const at = document.caretRangeFromPoint(x, y);
    if (at) ({ startContainer: node, startOffset: offset } = at);
  }
  if (!(node instanceof Text) || !element.contains(node)) return null;
  const answers = node.parentElement && node.parentElement.closest(".answers");
  // On a line's character: an empty line's line end has boxes of no
  // height, or at the end of the line before (WebKit).
  let at = Math.min(offset, node.length);
  while (at + 1 < node.length && node.data[at] === "\n") ++at;
  const range = document.createRange();
  range.setStart(node, at);
  range.setEnd(node, Math.min(at + 1, node.length));
  if (folds && answers instanceof HTMLElement) {
    const button = element.querySelector(`button.fold[data-fold="${answers.dataset.fold}"]`);
    if (button) return { anchor: button, seen: range };
  }
  return { anchor: range, seen: range };
}

/**
 * @typedef {object} Place the line at the top of the view, as it was
 * @property {Element | Range} anchor
 * @property {number} top where it was in the window (px)
 */

/**
 * Makes `change` to the log `element`, and returns the place of the line
 * that was at the top of its view, and how far it moved down (px): the view
 * keeps its place by as much. `folds` tells whether the change folds
 * answers. The place may move again as blocks above it are laid out.
 * @param {HTMLElement} element
 * @param {boolean} folds
 * @param {() => void} change
 * @returns {{place: Place | null, moved: number}}
 */
export function keepingPlace(element, folds, change) {
  const top = topAnchor(element, folds);
  if (!top) {
    change();
    return { place: null, moved: 0 };
  }
  const { anchor, seen } = top;
  // The anchor's block is laid out whatever its place: a block out of view
  // is not, and has no true places inside it.
  const inside = anchor instanceof Range ? anchor.startContainer.parentElement : anchor;
  const block = inside && inside.closest(".block");
  if (block instanceof HTMLElement) block.style.contentVisibility = "visible";
  const before = topOf(seen);
  change();
  const moved = topOf(anchor) - before;
  if (block instanceof HTMLElement) block.style.contentVisibility = "";
  return { place: { anchor, top: before }, moved };
}

/**
 * How far the line of `place` has moved down since (px).
 * @param {Place} place
 */
export function placeMoved(place) {
  return topOf(place.anchor) - place.top;
}

// The top of the anchor's last box: a range that starts just after a line
// end has a first box, of no width, at the end of the line before (WebKit).
/** @param {Element | Range} anchor */
function topOf(anchor) {
  const boxes = anchor.getClientRects();
  return (boxes.length ? boxes[boxes.length - 1] : anchor.getBoundingClientRect()).top;
}
