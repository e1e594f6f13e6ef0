// The host page's script: shows the App's screen and sends what the user does back to it.
// Screens arrive over Server-Sent Events (/events): a whole screen when the stream opens (or
// after the page fell behind), then each frame as the subtrees it changed, keyed by element id,
// which are patched in place (screen_patch.js), at most one frame per display frame
// (frame_pacer.js); so an element the App keeps (same id) keeps its DOM node: a text field keeps
// its focus, caret and the text being typed, a scroll view its offset.
// Input goes to the host in order (over the input socket, else as POST /input), naming the
// element and where on the screen it happened (a rebuild may have replaced the element by the
// time it arrives).
// The panel beside the phone arrives with the frames (panel.js).
import { morphScreen, patchElements } from '/screen_patch.js';
import { loadHostInfo, showPanel } from '/panel.js';
import { FramePacer } from '/frame_pacer.js';

const screen = document.getElementById('screen');
// Fields typed into since the user last did anything else. While the user types, the App's
// echo of a field lags behind it (and a frame drawn for the focus itself shows the text from
// before the typing), so the focused field keeps what was typed. Once the user taps, presses
// Enter or drags, the App's value is the field's: one the App set itself (a chat field emptied
// after Send, a suggestion filled in) replaces the old text instead of going out again with the
// next letter. (The morph never updates a value it is told to keep, not even its attribute.)
const typing = new Set();
const morphOptions = () => {
  const active = document.activeElement;
  return { keepValueOf: active && typing.has(active.id) ? active : null };
};
const shownVersion = () => Number(screen.dataset.version);
const isField = (el) => el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA');

// A stream's first frame is whole and is shown even when its number is not newer (the host
// started again, or the page reopened the stream to mend itself).
let takeWhole = true;
function showWhole(frame) {
  if (!takeWhole && frame.version <= shownVersion()) return;
  takeWhole = false;
  screen.dataset.version = String(frame.version);
  showPanel(frame.panel);
  if (!frame.html) return;  // nothing drawn yet
  keepingTheTypedField(() => {
    const current = screen.firstElementChild;
    if (!current) screen.innerHTML = frame.html;
    else morphScreen(current, parsed(frame.html), morphOptions());
  });
  applyAppScrollOffsets(screen);
  followAnchorsSoon();
}

// The changes from frame `base` to frame `version`: each changed element takes its new HTML.
function showPatch(frame) {
  if (takeWhole || frame.version <= shownVersion()) return;
  const targets = frame.changed.map(([id]) => document.getElementById(id));
  if (frame.base !== shownVersion() || targets.some((el) => !el || !screen.contains(el))) {
    reopenStream();  // this page missed something: start again from a whole screen
    return;
  }
  let complete = true;
  keepingTheTypedField(() => {
    const subtrees = frame.changed.flatMap(([, html, only], i) =>
      (only === 'attributes' ? [] : [[targets[i], parsed(html)]]));
    try {
      complete = patchElements(subtrees, morphOptions());
    } catch (e) {
      console.warn('patch not applied', e);  // the whole screen mends it
      complete = false;
    }
    if (!complete) return;
    frame.changed.forEach(([, html, only], i) => {
      if (only === 'attributes') takeAttributes(targets[i], html);
    });
  });
  if (!complete) {
    reopenStream();  // a change this page could not apply
    return;
  }
  screen.dataset.version = String(frame.version);
  showPanel(frame.panel);
  for (const [id] of frame.changed) {
    const el = document.getElementById(id);
    if (el) applyAppScrollOffsets(el);
  }
  followAnchorsSoon();
}

// A panel the App floats next to an element (a tip above its mark, a drop-down's list) is placed
// where the App's own layout put that element; this page may draw the element elsewhere (a row
// that wraps at another word). The panel's box names its anchor (data-anchor) and where the App
// has it on the screen (data-anchor-rect): the box is moved by the difference, once the frame is
// in and before it is painted. Taps inside go by element, so they still reach what they name.
let followPending = false;
function followAnchorsSoon() {
  if (followPending || !screen.querySelector('[data-anchor]')) return;
  followPending = true;
  requestAnimationFrame(followAnchors);
}
// The box an element draws: its own, or (an element that only groups its children) theirs.
function drawnBox(el) {
  const own = el.getBoundingClientRect();
  if (own.width > 0 || own.height > 0) return own;
  let box = null;
  for (const child of el.children) {
    const r = drawnBox(child);
    if (!r || (r.width === 0 && r.height === 0)) continue;
    box = box ? { left: Math.min(box.left, r.left), top: Math.min(box.top, r.top) } : { left: r.left, top: r.top };
  }
  return box;
}
// Sideways the panel stays within the screen, as far from its edges as the App keeps it
// (data-anchor-margin).
function followAnchors() {
  followPending = false;
  const origin = screen.getBoundingClientRect();
  for (const panel of screen.querySelectorAll('[data-anchor]')) {
    const anchor = document.getElementById(panel.dataset.anchor);
    const [left, top] = (panel.dataset.anchorRect || '').split(' ').map(Number);
    const margin = Number(panel.dataset.anchorMargin) || 0;
    const box = anchor && screen.contains(anchor) ? drawnBox(anchor) : null;
    let dx = box ? box.left - origin.left - left : 0;
    const dy = box ? box.top - origin.top - top : 0;
    if (!Number.isFinite(dx) || !Number.isFinite(dy)) continue;
    panel.style.translate = '';
    const placed = panel.getBoundingClientRect();
    dx = Math.min(dx, origin.right - margin - placed.right);
    dx = Math.max(dx, origin.left + margin - placed.left);
    if (Math.abs(dx) > 0.5 || Math.abs(dy) > 0.5) panel.style.translate = `${dx.toFixed(1)}px ${dy.toFixed(1)}px`;
  }
}

// A screen's or subtree's HTML as an element of this document, parsed in a box of its own
// that is never shown. Parsed into a document of its own (DOMParser, a template's content),
// every node the screen then takes over from there would have to be adopted by this one: that
// costs several times the parse.
function parsed(html) {
  const box = document.createElement('div');
  box.innerHTML = html;
  return box.firstElementChild;
}

// An element whose attributes alone changed takes those of its new opening tag; its content
// stays as it is.
const tagReader = document.createElement('template');
function takeAttributes(el, openingTag) {
  tagReader.innerHTML = openingTag;
  const model = tagReader.content.firstElementChild;
  for (const name of el.getAttributeNames()) if (!model.hasAttribute(name)) el.removeAttribute(name);
  for (const name of model.getAttributeNames()) {
    const value = model.getAttribute(name);
    if (el.getAttribute(name) !== value) el.setAttribute(name, value);
  }
}

// What tells a field from the others, as the App tells them apart (its kind, name, hint,
// keyboard, action key, length limit; not its text or state).
const kIdentifying = ['type', 'rows', 'inputmode', 'enterkeyhint', 'placeholder', 'maxlength', 'aria-label', 'autocapitalize'];
const identity = (el) => [el.tagName, ...kIdentifying.map((name) => el.getAttribute(name))].join('\n');
const centre = (box) => ({ x: box.left + box.width / 2, y: box.top + box.height / 2 });

// A rebuild may replace the field the user is typing in (a new element with a new id): the
// field that took its place gets the focus, the caret and what was typed, and the App hears that
// text for it when what it drew differs. The field that took its place is one like it, never a
// field of another kind that sits where it was: the only one, else the one the App focuses, else
// the one nearest where it was.
function keepingTheTypedField(patch) {
  const active = document.activeElement;
  const field = isField(active) && screen.contains(active) ? active : null;
  const was = field && { id: field.id, value: field.value, start: field.selectionStart, end: field.selectionEnd,
                         identity: identity(field), at: centre(field.getBoundingClientRect()) };
  patch();
  if (!field) return;
  if (field.isConnected && field.id === was.id) {
    // A field that moved among its siblings lost the focus on the way.
    if (document.activeElement !== field) {
      field.focus({ preventScroll: true });
      try { field.setSelectionRange(was.start, was.end); } catch { /* no caret range */ }
    }
    return;
  }
  let heir = field.isConnected ? field : null;
  if (!heir) {
    const like = [...screen.querySelectorAll('input, textarea')]
      .filter((el) => identity(el) === was.identity && !el.disabled && !el.readOnly);
    const away = (el) => { const c = centre(el.getBoundingClientRect()); return Math.hypot(c.x - was.at.x, c.y - was.at.y); };
    heir = like.length === 1 ? like[0]
      : like.find((el) => el.dataset.focused === '1') ?? like.sort((a, b) => away(a) - away(b))[0];
  }
  if (!heir) return;
  if (typing.has(was.id)) typing.add(heir.id);
  if (document.activeElement !== heir) heir.focus({ preventScroll: true });
  heir.value = was.value;
  try { heir.setSelectionRange(was.start, was.end); } catch { /* e-mail and number fields have no caret range */ }
  // What the App drew for the new field is its value attribute (a text area's is its content).
  const drawn = heir.tagName === 'TEXTAREA' ? heir.defaultValue : heir.getAttribute('value') ?? '';
  if (drawn !== was.value) sendForElement(heir, { type: 'text', id: heir.id, text: was.value });
}

// Input goes over a WebSocket to /input while one is open: a message on it reaches the host in
// a fraction of the time a request takes. Until it opens (and where the host has none) each
// input is a POST /input. Either way they arrive in order: each waits for the one before it.
let inputSocket = null;  // open or opening
function openInputSocket() {
  if (inputSocket) return;
  const socket = new WebSocket(`${location.protocol === 'https:' ? 'wss' : 'ws'}://${location.host}/input`);
  inputSocket = socket;
  socket.addEventListener('close', () => { if (inputSocket === socket) inputSocket = null; });
}

let queue = Promise.resolve();
function send(message) {
  if (message.type !== 'text' && message.type !== 'focus' && message.type !== 'scroll') typing.clear();
  queue = queue
    .then(() => {
      if (inputSocket?.readyState === WebSocket.OPEN) return inputSocket.send(JSON.stringify(message));
      return fetch('/input', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify(message),
      });
    })
    .catch((e) => console.warn('input not delivered', e));
  return queue;
}

// A point of the page in the screen's coordinates (the App's, the phone is drawn at 1:1).
function onScreen(clientX, clientY) {
  const box = screen.getBoundingClientRect();
  return { x: clientX - box.left, y: clientY - box.top };
}
// Input for a field or another element, with where its centre is on the screen.
function sendForElement(el, message) {
  const box = el.getBoundingClientRect();
  return send({ ...message, ...onScreen(box.left + box.width / 2, box.top + box.height / 2) });
}
// A spot in an element: fractions of its box, and where it is on the screen.
function spotIn(el, clientX, clientY) {
  const box = el.getBoundingClientRect();
  return {
    fx: box.width > 0 ? (clientX - box.left) / box.width : 0.5,
    fy: box.height > 0 ? (clientY - box.top) / box.height : 0.5,
    ...onScreen(clientX, clientY),
  };
}

// The nearest element of the App's screen (ids are "n" + number).
function screenElement(node) {
  for (let el = node instanceof Element ? node : node?.parentElement; el && el !== screen; el = el.parentElement) {
    if (/^n\d+$/.test(el.id)) return el;
  }
  return null;
}

// A tap names the frame the page showed: the host gives it to what that frame held at the spot,
// not to what a newer frame drew over it meanwhile (a banner sliding in).
screen.addEventListener('click', (event) => {
  const el = screenElement(event.target);
  if (!el) return;
  send({ type: 'tap', id: el.id, frame: shownVersion(), ...spotIn(el, event.clientX, event.clientY) });
});

// Presses inside an area the App marks with data-pointer go to it whole, as pointer events, so
// that drags with a mouse or a finger (long-press drags, swipes) reach its gesture recognisers.
// A quick click there stays a tap. The press is handed over once it moves past a few pixels or
// is held a moment; from then on its moves (one per animation frame) and its end go to the App,
// and the click the browser makes of it is swallowed (the App saw the press itself).
const kHandOverDelayMs = 150;
const kHandOverSlop = 6;
let press = null;
let swallowClick = false;
function pointerMessage(phase, x, y) {
  const under = document.elementFromPoint(x, y);
  const el = screenElement(under) || press?.el;
  if (!el) return null;
  return { type: 'pointer', phase, pointer: 1, id: el.id, ...spotIn(el, x, y) };
}
function handOver() {
  if (!press || press.handedOver) return;
  press.handedOver = true;
  clearTimeout(press.timer);
  try { press.area.setPointerCapture(press.id); } catch { /* the pointer is already gone */ }
  const el = screenElement(press.target);
  if (!el) return;
  press.el = el;
  send({ type: 'pointer', phase: 'down', pointer: 1, id: el.id, ...spotIn(el, press.x, press.y) });
}
screen.addEventListener('pointerdown', (event) => {
  const area = event.target instanceof Element ? event.target.closest('[data-pointer]') : null;
  if (!area || !event.isPrimary || event.button > 0) return;
  press = { id: event.pointerId, area, target: event.target, x: event.clientX, y: event.clientY,
            handedOver: false, pending: null, el: null };
  press.timer = setTimeout(handOver, kHandOverDelayMs);
});
screen.addEventListener('pointermove', (event) => {
  if (!press || event.pointerId !== press.id) return;
  if (!press.handedOver) {
    if (Math.hypot(event.clientX - press.x, event.clientY - press.y) < kHandOverSlop) return;
    handOver();
  }
  event.preventDefault();
  const first = !press.pending;
  press.pending = { x: event.clientX, y: event.clientY };
  if (first) {
    requestAnimationFrame(() => {
      if (!press?.pending) return;
      const message = pointerMessage('move', press.pending.x, press.pending.y);
      press.pending = null;
      if (message) send(message);
    });
  }
});
function endPress(event, phase) {
  if (!press || event.pointerId !== press.id) return;
  clearTimeout(press.timer);
  if (press.handedOver) {
    const message = pointerMessage(phase, event.clientX, event.clientY);
    if (message) send(message);
    // The click the browser makes of this press (if any) comes in the same task.
    swallowClick = phase === 'up';
    setTimeout(() => { swallowClick = false; }, 0);
  }
  press = null;
}
screen.addEventListener('pointerup', (event) => endPress(event, 'up'));
screen.addEventListener('pointercancel', (event) => endPress(event, 'cancel'));
// A long press in such an area is the App's, not the browser's menu.
screen.addEventListener('contextmenu', (event) => {
  if (event.target instanceof Element && event.target.closest('[data-pointer]')) event.preventDefault();
});
screen.addEventListener('click', (event) => {
  if (!swallowClick) return;
  swallowClick = false;
  event.stopImmediatePropagation();
  event.preventDefault();
}, true);

screen.addEventListener('input', (event) => {
  const el = event.target;
  if (!isField(el) || !/^n\d+$/.test(el.id)) return;
  typing.add(el.id);
  sendForElement(el, { type: 'text', id: el.id, text: el.value });
});

screen.addEventListener('focusin', (event) => {
  const el = event.target;
  if (isField(el) && /^n\d+$/.test(el.id)) sendForElement(el, { type: 'focus', id: el.id });
});

// A control the App drew (a button, switch, tab...) answers Enter and Space as a tap on its
// middle, as a native button would.
const kOperated = new Set(['button', 'link', 'switch', 'checkbox', 'tab', 'option']);
screen.addEventListener('keydown', (event) => {
  const el = event.target;
  if (event.key !== 'Enter' && event.key !== ' ') return;
  if (!(el instanceof Element) || !/^n\d+$/.test(el.id) || !kOperated.has(el.getAttribute('role'))) return;
  if (el.getAttribute('aria-disabled') === 'true') return;
  event.preventDefault();
  const box = el.getBoundingClientRect();
  send({ type: 'tap', id: el.id, ...spotIn(el, box.left + box.width / 2, box.top + box.height / 2) });
});

screen.addEventListener('keydown', (event) => {
  const el = event.target;
  if (event.key !== 'Enter' || el.tagName !== 'INPUT' || !/^n\d+$/.test(el.id)) return;
  event.preventDefault();
  sendForElement(el, { type: 'action', id: el.id, action: el.getAttribute('enterkeyhint') || 'done' });
});

// Scroll views scroll natively; their new offsets go to the App at most once per animation
// frame. The App's own offset (data-scroll-offset, after jumpTo/animateTo) is applied back
// without being reported again.
const reported = new WeakMap();
const pendingScroll = new Set();
screen.addEventListener('scroll', (event) => {
  const el = event.target;
  if (!(el instanceof Element) || !/^n\d+$/.test(el.id)) return;
  if (pendingScroll.size === 0) requestAnimationFrame(flushScrolls);
  pendingScroll.add(el);
}, true);
function flushScrolls() {
  for (const el of pendingScroll) {
    const last = reported.get(el);
    if (last && last.x === el.scrollLeft && last.y === el.scrollTop) continue;
    reported.set(el, { x: el.scrollLeft, y: el.scrollTop });
    send({ type: 'scroll', id: el.id, x: el.scrollLeft, y: el.scrollTop });
  }
  pendingScroll.clear();
}
// Only an offset the App changed is applied: a frame drawn before the App heard of the user's
// latest scroll must not pull the view back.
// A view the page shows for the first time at the start is left to the next animation frame
// (still before it is painted): reading where it stands would lay the page out in the middle of
// the patch, and a view the patch has just made stands at the start anyway.
const appOffsets = new WeakMap();
const newAtStart = new Set();
function applyAppScrollOffsets(root) {
  const views = [...root.querySelectorAll('[data-scroll-offset]')];
  if (root.matches('[data-scroll-offset]')) views.push(root);
  for (const el of views) {
    const offset = Number(el.dataset.scrollOffset);
    if (appOffsets.get(el) === offset) continue;
    if (offset === 0 && !appOffsets.has(el)) {
      if (newAtStart.size === 0) requestAnimationFrame(bringNewViewsToStart);
      newAtStart.add(el);
      continue;
    }
    takeAppOffset(el, offset);
  }
}
function bringNewViewsToStart() {
  for (const el of newAtStart) if (el.isConnected && !appOffsets.has(el)) takeAppOffset(el, 0);
  newAtStart.clear();
}
function takeAppOffset(el, offset) {
  // A view that is not drawn (on a tab in the background, a covered page) cannot take an
  // offset: the browser keeps it at the start. It takes the App's offset once a change shows it.
  if (el.getClientRects().length === 0) return;
  appOffsets.set(el, offset);
  const vertical = el.dataset.scroll !== 'x';
  const now = vertical ? el.scrollTop : el.scrollLeft;
  if (Math.abs(now - offset) < 1) return;
  if (vertical) el.scrollTop = offset; else el.scrollLeft = offset;
  reported.set(el, { x: el.scrollLeft, y: el.scrollTop });
}

// The phone's screen is the whole device: a wheel over it scrolls the App's scroll views and
// never the page around the phone (which would carry the phone away from under the pointer).
// A scroll view at its end keeps the wheel too (overscroll-behavior in the screen's style).
document.getElementById('phone')?.addEventListener('wheel', (event) => {
  const vertical = Math.abs(event.deltaY) >= Math.abs(event.deltaX);
  for (let el = event.target; el instanceof Element && el !== screen.parentElement; el = el.parentElement) {
    const axis = el.dataset.scroll;
    if (!axis || (axis === 'y') !== vertical) continue;
    if (vertical ? el.scrollHeight > el.clientHeight : el.scrollWidth > el.clientWidth) return;
  }
  event.preventDefault();
}, { passive: false });

document.addEventListener('visibilitychange', () => {
  send({ type: 'lifecycle', state: document.visibilityState === 'hidden' ? 'paused' : 'resumed' });
});

loadHostInfo().catch((e) => console.warn('host info not loaded', e));
let events = null;
const pacer = new FramePacer();
function openStream() {
  events = new EventSource('/events');
  // Each stream (a reconnection too) starts with a whole screen; a host started again takes a
  // new input socket.
  events.addEventListener('open', () => {
    pacer.drop();
    takeWhole = true;
    openInputSocket();
  });
  events.addEventListener('screen', (event) => pacer.show(() => showWhole(JSON.parse(event.data))));
  events.addEventListener('patch', (event) => pacer.show(() => showPatch(JSON.parse(event.data))));
}
function reopenStream() {
  events.close();
  pacer.drop();
  takeWhole = true;
  openStream();
}
openStream();

// A picture that cannot be loaded (an asset the bundle lacks, an address that does not answer)
// shows a neutral grey placeholder instead of the browser's broken-image sign.
const missingPicture = 'data:image/svg+xml,' + encodeURIComponent(
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><rect width="24" height="24" rx="4" fill="#E2E8F0"/>'
  + '<circle cx="9" cy="8.5" r="2" fill="#94A3B8"/><path d="M4 18l5-6 3.5 4 2.5-3 5 5z" fill="#94A3B8"/></svg>');
screen.addEventListener('error', (event) => {
  const picture = event.target;
  if (!(picture instanceof HTMLImageElement) || picture.src === missingPicture) return;
  picture.dataset.missing = picture.getAttribute('src') ?? '';
  picture.src = missingPicture;
}, true);
