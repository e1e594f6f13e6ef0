// The home screen beside the phone: the widget programs' views from GET /widgets, drawn again
// when the host has new ones (an App reload or a new minute), with their countdowns and
// progress bars running here between draws. Only the widgets whose views changed are drawn
// and fitted again: a full draw of the home screen holds the page up for a tenth of a second,
// and a class in progress changes one widget's view at every reload. A tap on a widget, or on
// a link region inside it, opens its link in the App as the phone does (POST /link); a tap on
// a button (the to-do tick, the timer button) runs its intent in the App's background (POST
// /widget-intent) and the widgets are asked for again until the App's reload shows.
const home = document.querySelector('#home .widgets');

const titles = {
  'lessonwidgets-current': 'Current Class',
  'lessonwidgets-glance': 'Today at a Glance',
  dueswidget: 'To-Do List',
  focuswidget: 'Pomodoro Timer',
  agendawidget: 'Next Task',
  'lessonwidgets-live-activity': 'Class Live Activity',
};

let generationShown = null;
let slotsShown = '';  // which widgets are shown, in order, in which sizes
const viewsShown = new Map();  // the view shown by widget id

function groupOf(widget) {
  return widget.kind ? `${widget.program}-${widget.kind}` : widget.program;
}

function draw(list) {
  const slots = list.widgets.map((w) => `${w.id} ${w.family}`).join('\n');
  if (slots !== slotsShown) {
    drawAll(list);
    slotsShown = slots;
    return;
  }
  const changed = [];
  for (const w of list.widgets) {
    if (viewsShown.get(w.id) === w.html) continue;
    const slot = [...home.querySelectorAll('.widget-slot')].find((el) => el.dataset.widgetId === w.id);
    if (!slot) continue;
    slot.innerHTML = w.html;
    viewsShown.set(w.id, w.html);
    changed.push(slot);
  }
  if (changed.length === 0) return;
  tick();
  for (const slot of changed) for (const widget of slot.querySelectorAll('[data-role="widget"]')) fitWidget(widget);
}

function drawAll(list) {
  const groups = new Map();
  for (const w of list.widgets) {
    if (!groups.has(groupOf(w))) groups.set(groupOf(w), []);
    groups.get(groupOf(w)).push(w);
  }
  home.innerHTML = [...groups].map(([group, widgets]) =>
    `<section class="widget-group" id="widget-${group}"><h3>${titles[group] ?? group}</h3>` +
    `<div class="widget-sizes">${widgets.map((w) =>
      `<div class="widget-slot" data-widget-id="${w.id}" data-family="${w.family}">${w.html}</div>`).join('')}</div>` +
    '</section>').join('');
  viewsShown.clear();
  for (const w of list.widgets) viewsShown.set(w.id, w.html);
  tick();
  fitAll();
}

// Text that does not fit shrinks until it does, as a phone's widget scales its text down: no
// text is cut short, runs past its widget's edge or is drawn over another text. A text shrinks
// to half its size at most; the widget programs keep their texts short enough for that. A text
// its widget program lets shrink less (data-min-scale, on the text or its runs) stops there, and
// a line that is still too long ends in its ellipsis, as on the phone.
const kSmallestScale = 0.5;
const kStep = 0.05;
function smallestScale(el) {
  const marked = [el, ...el.querySelectorAll('[data-min-scale]')].filter((node) => node.dataset.minScale);
  return Math.max(kSmallestScale, ...marked.map((node) => Number(node.dataset.minScale)));
}
function isCut(el) {
  if (el.scrollWidth > el.clientWidth + 0.5 || el.scrollHeight > el.clientHeight + 0.5) return true;
  // scrollWidth counts whole pixels: a line a fraction of a pixel too long passes it, and the
  // browser still ends it in its ellipsis. The text's own width tells.
  if (getComputedStyle(el).whiteSpace !== 'nowrap') return false;
  const range = document.createRange();
  range.selectNodeContents(el);
  return range.getBoundingClientRect().width > el.getBoundingClientRect().width + 0.05;
}
function meets(a, b) {
  return Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
         Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
}
function leaves(widget) {
  return [...widget.querySelectorAll('[data-role="text"],[data-role="rich-text"],[data-role="countdown"]')];
}
function tooTight(el, all, edge) {
  if (isCut(el)) return true;
  const box = el.getBoundingClientRect();
  if (box.width === 0 && box.height === 0) return false;
  if (box.left < edge.left - 0.5 || box.right > edge.right + 0.5 || box.top < edge.top - 0.5 || box.bottom > edge.bottom + 0.5) return true;
  return all.some((other) => other !== el && !other.contains(el) && !el.contains(other) && meets(box, other.getBoundingClientRect()));
}
function scaleText(el, scale) {
  for (const node of [el, ...el.querySelectorAll('span')]) {
    if (!node.dataset.fitSize) node.dataset.fitSize = String(parseFloat(getComputedStyle(node).fontSize));
    node.style.fontSize = `${(Number(node.dataset.fitSize) * scale).toFixed(2)}px`;
  }
  el.dataset.fitScale = scale.toFixed(2);
}
function fitWidget(widget) {
  const all = leaves(widget);
  const edge = widget.getBoundingClientRect();
  const floors = new Map(all.map((el) => [el, smallestScale(el)]));
  for (let round = 0; round < 1 / kStep; ++round) {
    const tight = all.filter((el) => Number(el.dataset.fitScale ?? 1) > floors.get(el) + 1e-9 && tooTight(el, all, edge));
    if (tight.length === 0) return;
    for (const el of tight) scaleText(el, Math.max(floors.get(el), Number(el.dataset.fitScale ?? 1) - kStep));
  }
}
function fitAll() {
  for (const widget of home.querySelectorAll('[data-role="widget"]')) fitWidget(widget);
}
document.fonts?.ready.then(fitAll);

async function refresh() {
  try {
    const response = await fetch('/widgets', { cache: 'no-store' });
    if (!response.ok) return;
    const list = await response.json();
    generationShown = list.generation;
    draw(list);
  } catch (e) {
    console.warn('widgets not loaded', e);
  }
}

// The timer views: countdowns without an hours field, progress over their interval.
function tick() {
  const now = Date.now();
  for (const el of home.querySelectorAll('[data-role="countdown"]')) {
    const start = Number(el.dataset.startMs), end = Number(el.dataset.endMs);
    const left = Math.max(0, Math.ceil((end - Math.max(now, start)) / 1000));
    el.textContent = `${Math.floor(left / 60)}:${String(left % 60).padStart(2, '0')}`;
  }
  for (const el of home.querySelectorAll('[data-role="progress"][data-start-ms]')) {
    const start = Number(el.dataset.startMs), end = Number(el.dataset.endMs);
    const elapsed = end > start ? Math.min(1, Math.max(0, (now - start) / (end - start))) : 1;
    const shown = el.dataset.countsDown === 'true' ? 1 - elapsed : elapsed;
    if (el.firstElementChild) el.firstElementChild.style.width = `${(shown * 100).toFixed(2)}%`;
  }
}

// After an intent the host draws the widgets again once the background run asked for a reload:
// look a little more often for a while.
function refreshSoon() {
  const shown = generationShown;
  let tries = 0;
  const timer = setInterval(() => {
    if (++tries > 40 || generationShown !== shown) { clearInterval(timer); return; }
    refresh();
  }, 250);
}

home.addEventListener('click', (event) => {
  const target = event.target instanceof Element ? event.target : null;
  if (!target) return;
  const button = target.closest('[data-role="button"]');
  if (button) {
    const uri = button.dataset.intentUrl;
    event.preventDefault();
    if (!uri) return;
    fetch('/widget-intent', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ uri }) })
      .then((response) => { if (response.ok) refreshSoon(); })
      .catch((e) => console.warn('widget intent not run', e));
    return;
  }
  const region = target.closest('[data-url]');
  const uri = region?.dataset.url;
  if (!uri) return;
  event.preventDefault();
  fetch('/link', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ uri }) })
    .catch((e) => console.warn('link not opened', e));
});

refresh();
setInterval(refresh, 5000);
setInterval(tick, 1000);
export { generationShown };
