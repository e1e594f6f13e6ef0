// Patches the phone screen in place from the App's HTML, matching elements by id: the renderer
// gives every element an id it keeps for as long as the element lives, so an element with the
// same id is the same element, and keeps its DOM node (a field its focus, caret and typed text, a
// scroll view its offset, a picture its loaded image). Anything else is taken as parsed.
// A change may name elements the page already shows as they are: <span data-keep="nID"></span>
// stands for the page's element nID, wherever it is now (moved from another parent too). (An
// empty span: a template would cost the parse a document fragment of its own for each.)
//
//   morphScreen(screen.firstElementChild, parsed(html), { keepValueOf: activeField });
//   if (!patchElements([[target, parsed(html)]], options)) startAgain();
//
// Fields: the element given as `keepValueOf` (the field the user is typing in) keeps its value;
// every other field takes the App's value, checked and disabled state, as its attributes say.

// The element `id` of the page, when it can stand where the new HTML puts an element of `tag`.
function existing(id, tag) {
  const el = document.getElementById(id);
  return el && el.tagName === tag ? el : null;
}

// The page's elements the new subtrees name, found before anything moves: a reference names an
// element another change may move or drop. Null when a reference names one the page lacks.
function pageElementsNamedIn(roots) {
  const found = new Map();
  for (const root of roots) {
    for (const el of root.querySelectorAll('span[data-keep]')) {
      const kept = document.getElementById(el.dataset.keep);
      if (!kept) return null;
      found.set(el, kept);
    }
  }
  return found;
}

function syncAttributes(old, next, keepValue) {
  for (const { name, value } of next.attributes) {
    if (name === 'value' && keepValue) continue;
    if (old.getAttribute(name) !== value) old.setAttribute(name, value);
  }
  const names = old.getAttributeNames();
  for (const name of names) {
    if (!next.hasAttribute(name) && !(name === 'value' && keepValue)) old.removeAttribute(name);
  }
}

// What a field shows lives in its properties once the user touched it; the App's attributes say
// what it should show.
function syncFieldState(old, next, keepValue) {
  if (old.tagName === 'INPUT') {
    if (keepValue || old.type === 'file') return;
    if (old.checked !== next.checked) old.checked = next.checked;
    if (old.disabled !== next.disabled) old.disabled = next.disabled;
    const value = next.getAttribute('value') ?? '';
    if (old.value !== value) old.value = value;
  } else if (old.tagName === 'TEXTAREA') {
    // Its content is its default value; the value shown follows unless the user is typing.
    if (old.defaultValue !== next.defaultValue) old.defaultValue = next.defaultValue;
    if (!keepValue && old.value !== next.defaultValue) old.value = next.defaultValue;
  }
}

// `old` becomes like `next` (same id), keeping its node and those of its children that stay.
function morphElement(old, next, ctx) {
  const keepValue = old === ctx.keepValueOf;
  syncAttributes(old, next, keepValue);
  if (old.tagName === 'INPUT' || old.tagName === 'TEXTAREA') {
    syncFieldState(old, next, keepValue);
    return;
  }
  morphChildren(old, next, ctx);
}

// What stands in the new tree for `node`: the page's element it names (morphed into it), or the
// node itself with its own children resolved the same way.
function resolve(node, ctx) {
  if (node.nodeType !== Node.ELEMENT_NODE) return node;
  const kept = ctx.references.get(node);
  if (kept) return kept;
  const old = node.id ? existing(node.id, node.tagName) : null;
  if (old) {
    morphElement(old, node, ctx);
    return old;
  }
  for (let child = node.firstChild; child;) {
    const next = child.nextSibling;
    const stand = resolve(child, ctx);
    if (stand !== child) node.replaceChild(stand, child);
    child = next;
  }
  return node;
}

function morphChildren(old, next, ctx) {
  const wanted = [];
  for (let child = next.firstChild; child;) {
    const following = child.nextSibling;  // resolving may move `child` out of `next`
    wanted.push(resolve(child, ctx));
    child = following;
  }
  // An element's own text comes first; its node stays when the text changes.
  const firstOld = old.firstChild;
  if (firstOld?.nodeType === Node.TEXT_NODE && wanted[0]?.nodeType === Node.TEXT_NODE && firstOld !== wanted[0]) {
    if (firstOld.data !== wanted[0].data) firstOld.data = wanted[0].data;
    wanted[0] = firstOld;
  }
  // First drop what leaves, so that the children that stay move only when their order changed
  // (a move loses a scroll view's offset and a field's focus).
  const staying = new Set(wanted);
  for (let child = old.firstChild; child;) {
    const following = child.nextSibling;
    if (!staying.has(child)) old.removeChild(child);
    child = following;
  }
  let at = old.firstChild;
  for (const node of wanted) {
    if (node === at) at = at.nextSibling;
    else old.insertBefore(node, at);
  }
}

// The whole screen: `current` (the page's screen root) becomes like `next`.
export function morphScreen(current, next, { keepValueOf = null } = {}) {
  const references = pageElementsNamedIn([next]) ?? new Map();
  morphElement(current, next, { references, keepValueOf });
}

// Each [element, its new HTML parsed] of a frame; false (and nothing changed) when a change names
// an element the page does not show.
export function patchElements(changes, { keepValueOf = null } = {}) {
  const references = pageElementsNamedIn(changes.map(([, next]) => next));
  if (!references) return false;
  const ctx = { references, keepValueOf };
  for (const [target, next] of changes) {
    if (target.tagName === next.tagName) {
      morphElement(target, next, ctx);
    } else {
      target.replaceWith(resolve(next, ctx));
    }
  }
  return true;
}
