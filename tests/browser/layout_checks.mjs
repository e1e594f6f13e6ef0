// What a walk checks of a screen's drawing that its texts cannot tell: text cut off by its box,
// the paint order of overlapping avatars, and a line of text running under its neighbours.
// Each reads the page in front (pages under it stay in the document, inert).
//
//   import { clippedTexts, avatarsCovered, runsUnder } from './layout_checks.mjs';
//   const cut = await clippedTexts(phone.page);      // [] when every text shows whole
//   const { pairs, covered } = await avatarsCovered(phone.page);  // covered: [] when each left avatar lies on top
//   await runsUnder(phone.page, 'Sunday, 20 December', 'Today')  // false when the text stops first

import { named } from './walk.mjs';

// The texts whose own box cuts them, not counting a deliberate ellipsis: a block that hides
// what runs past its bottom or right edge, and a text field whose text needs more room than it
// has (it would scroll inside its box). Each as { text, need, room }.
export const clippedTexts = (page) => page.evaluate(() => {
  const shown = (el) => !el.closest('[inert]') && el.checkVisibility({ visibilityProperty: true });
  const out = [];
  for (const el of document.querySelectorAll('#screen span, #screen textarea, #screen input')) {
    if (!shown(el)) continue;
    const style = getComputedStyle(el);
    const field = el.matches('textarea, input');
    if (!field && (style.textOverflow === 'ellipsis' || style.webkitLineClamp !== 'none')) continue;
    if (!field && style.overflow === 'visible') {
      // A visible overflow is cut by the nearest box that hides it.
      const box = el.getBoundingClientRect();
      for (let up = el.parentElement; up && up.id !== 'screen'; up = up.parentElement) {
        const s = getComputedStyle(up);
        if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
        if (up.matches('[data-scroll]')) break;  // a list scrolls to show it
        const room = up.getBoundingClientRect();
        if (box.bottom > room.bottom + 1 || box.right > room.right + 1)
          out.push({ text: el.innerText.trim().slice(0, 60), need: Math.round(box.bottom - box.top), room: Math.round(room.bottom - box.top) });
        break;
      }
      continue;
    }
    if (el.scrollHeight > el.clientHeight + 1 || el.scrollWidth > el.clientWidth + 1)
      out.push({ text: (field ? el.value : el.innerText).trim().slice(0, 60), need: el.scrollHeight, room: el.clientHeight });
  }
  return out;
});

// Avatar stacks draw their first avatar on top: of the pairs of overlapping round avatars in the
// stacks shown, how many were looked at, and the texts of those where the one on the right
// covers the one on the left.
export const avatarsCovered = (page) => page.evaluate(() => {
  const out = [];
  let pairs = 0;
  for (const stack of document.querySelectorAll('#screen [data-stack]')) {
    if (stack.closest('[inert]')) continue;
    const avatars = [...stack.children].map((c) => c.firstElementChild)
      .filter((c) => c && getComputedStyle(c).borderRadius === '50%');
    if (avatars.length < 2 || avatars.length !== stack.children.length) continue;
    const boxes = avatars.map((a) => ({ a, box: a.getBoundingClientRect(), text: a.innerText.trim() }))
      .filter((o) => o.box.width > 0).sort((x, y) => x.box.left - y.box.left);
    for (let i = 0; i + 1 < boxes.length; ++i) {
      const [left, right] = [boxes[i], boxes[i + 1]];
      if (right.box.left >= left.box.right) continue;
      ++pairs;
      const at = document.elementFromPoint((right.box.left + left.box.right) / 2, left.box.top + left.box.height / 2);
      if (at && (right.a === at || right.a.contains(at))) out.push(`${right.text} over ${left.text}`);
    }
  }
  return { pairs, covered: out };
});

// Whether the element showing `text` (its innermost one) reaches into the box of the element
// labelled `label` on the same line.
export const runsUnder = (page, text, label) => page.evaluate(([t, l, selector]) => {
  const inFront = (el) => !el.closest('[inert]');
  const textEl = [...document.querySelectorAll('#screen span')].filter(inFront).find((el) => el.innerText.trim() === t);
  const labelled = [...document.querySelectorAll(selector)].filter(inFront)[0];
  if (!textEl || !labelled) throw new Error(`no "${t}" or nothing labelled "${l}" on the screen`);
  const firstBox = (el) => {
    while (el && el.getBoundingClientRect().width === 0 && el.firstElementChild) el = el.firstElementChild;
    return el.getBoundingClientRect();
  };
  const a = textEl.getBoundingClientRect(), b = firstBox(labelled);
  return a.right > b.left + 0.5 && a.left < b.right && a.bottom > b.top && a.top < b.bottom;
}, [text, label, named(label)]);
