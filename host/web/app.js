// The host page's script: shows the App's screen and sends what the user does back to it.
// Screens arrive as HTML over Server-Sent Events (/events) and are patched in place with
// idiomorph, so an element the App keeps (same id) keeps its DOM node: a text field keeps its
// focus, caret and the text being typed, a scroll view its offset. Input goes to POST /input
// in order, one request after another.
import { Idiomorph } from '/vendor/idiomorph.esm.js';

const screen = document.getElementById('screen');

function show(frame) {
  if (frame.version <= Number(screen.dataset.version)) return;
  const current = screen.firstElementChild;
  if (!current) {
    screen.innerHTML = frame.html;
  } else {
    // The focused field's value is the user's until the App's echo catches up.
    Idiomorph.morph(current, frame.html, { morphStyle: 'outerHTML', ignoreActiveValue: true, restoreFocus: true });
  }
  screen.dataset.version = String(frame.version);
}

let queue = Promise.resolve();
function send(message) {
  queue = queue
    .then(() => fetch('/input', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(message),
    }))
    .catch((e) => console.warn('input not delivered', e));
  return queue;
}

// The nearest element of the App's screen (ids are "n" + number).
function screenElement(node) {
  for (let el = node instanceof Element ? node : node?.parentElement; el && el !== screen; el = el.parentElement) {
    if (/^n\d+$/.test(el.id)) return el;
  }
  return null;
}

screen.addEventListener('click', (event) => {
  const el = screenElement(event.target);
  if (!el) return;
  const box = el.getBoundingClientRect();
  send({
    type: 'tap',
    id: el.id,
    fx: box.width > 0 ? (event.clientX - box.left) / box.width : 0.5,
    fy: box.height > 0 ? (event.clientY - box.top) / box.height : 0.5,
  });
});

const isField = (el) => el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA');

screen.addEventListener('input', (event) => {
  const el = event.target;
  if (isField(el) && /^n\d+$/.test(el.id)) send({ type: 'text', id: el.id, text: el.value });
});

screen.addEventListener('focusin', (event) => {
  const el = event.target;
  if (isField(el) && /^n\d+$/.test(el.id)) send({ type: 'focus', id: el.id });
});

screen.addEventListener('keydown', (event) => {
  const el = event.target;
  if (event.key !== 'Enter' || el.tagName !== 'INPUT' || !/^n\d+$/.test(el.id)) return;
  event.preventDefault();
  send({ type: 'action', id: el.id, action: el.getAttribute('enterkeyhint') || 'done' });
});

// Scrolls are reported as distances since the last report, at most once per animation frame.
const lastScroll = new WeakMap();
const pendingScroll = new Set();
screen.addEventListener('scroll', (event) => {
  const el = event.target;
  if (!(el instanceof Element) || !/^n\d+$/.test(el.id)) return;
  if (!lastScroll.has(el)) lastScroll.set(el, { x: 0, y: 0 });
  if (pendingScroll.size === 0) requestAnimationFrame(flushScrolls);
  pendingScroll.add(el);
}, true);
function flushScrolls() {
  for (const el of pendingScroll) {
    const last = lastScroll.get(el);
    const dx = el.scrollLeft - last.x;
    const dy = el.scrollTop - last.y;
    lastScroll.set(el, { x: el.scrollLeft, y: el.scrollTop });
    if (dx !== 0 || dy !== 0) send({ type: 'scroll', id: el.id, dx, dy });
  }
  pendingScroll.clear();
}

document.addEventListener('visibilitychange', () => {
  send({ type: 'lifecycle', state: document.visibilityState === 'hidden' ? 'paused' : 'resumed' });
});

const events = new EventSource('/events');
events.addEventListener('screen', (event) => show(JSON.parse(event.data)));
