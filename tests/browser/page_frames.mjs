// Checks how the host page shows frames that come as changes, against the page script itself
// (host/web/app.js with screen_patch.js beside it) served with a recording /input and a stand-in
// event stream the walk drives: changed subtrees replace only their elements, a change the page
// cannot place makes it start again from a whole screen, a field a rebuild replaced while the
// user typed hands its focus and text to the field like it that took its place (not to another
// kind of field at its spot), input says where it was, and a view the App scrolled while it was
// not drawn stands there once it is shown.
//   node page_frames.mjs <path of the web folder>
// Output (one JSON line): {"checks": {<name>: value}, "messages": [...], "errors"}.
import { launchChromium } from './chromium.mjs';
import { readFileSync } from 'node:fs';

const [web] = process.argv.slice(2);
if (!web) {
  console.error('usage: node page_frames.mjs <path of the web folder>');
  process.exit(2);
}

const screen = (field) =>
  '<div class="pl-screen" style="width:393px;height:852px"><div id="n1" style="display:flex;flex-direction:column">' +
  '<span id="n2" data-tap="1" style="height:40px">Taps: 0</span>' +
  field +
  '<div id="n4"><span id="n5">kept</span></div></div></div>';
const firstField = '<input id="n3" type="text" placeholder="Title" value="" style="height:30px">';
// The App rebuilt the field (a new element, a new id) before it heard all that was typed.
const rebuiltRoot = '<div id="n1" style="display:flex;flex-direction:column">' +
  '<span id="n2" data-tap="1" style="height:40px">Taps: 1</span>' +
  '<input id="n9" type="text" placeholder="Title" value="E" style="height:30px">' +
  '<div id="n4"><span id="n5">kept</span></div></div>';

// Rebuilt again, before the App heard the text: where the title field was, a field with the
// same hint but another name (the room's); the title field below it.
const shiftedRoot = '<div id="n1" style="display:flex;flex-direction:column">' +
  '<span id="n2" data-tap="1" style="height:40px">Taps: 1</span>' +
  '<input id="n10" type="text" placeholder="Title" aria-label="Room" value="" style="height:30px">' +
  '<input id="n11" type="text" placeholder="Title" value="" style="height:30px">' +
  '<div id="n4"><span id="n5">kept</span></div></div>';

const browser = await launchChromium();
const messages = [];
const errors = [];
const checks = {};
try {
  const page = await browser.newPage({ viewport: { width: 393, height: 852 } });
  page.on('pageerror', (e) => errors.push(String(e)));
  // The page's event streams, driven from here: emit(name, data) reaches the newest one.
  await page.addInitScript(() => {
    window.streamsOpened = 0;
    window.EventSource = class {
      constructor() {
        this.listeners = {};
        window.streamsOpened += 1;
        window.stream = this;
      }
      addEventListener(name, f) { (this.listeners[name] ||= []).push(f); }
      close() { this.closed = true; }
    };
    window.emit = (name, data) => {
      for (const f of window.stream.listeners[name] || []) f({ data: JSON.stringify(data) });
    };
  });
  await page.route('http://page.test/**', async (route) => {
    const { pathname } = new URL(route.request().url());
    const reply = (body, contentType) => route.fulfill({ status: 200, contentType, body });
    if (pathname === '/') {
      return reply('<!doctype html><html><body style="margin:0"><div id="screen" data-version="0"></div>' +
                   '<script type="module" src="/app.js"></script></body></html>', 'text/html');
    }
    if (pathname === '/app.js' || pathname === '/screen_patch.js' || pathname === '/frame_pacer.js') {
      return reply(readFileSync(`${web}${pathname}`, 'utf8'), 'text/javascript');
    }
    if (pathname === '/panel.js') {
      return reply('export function showPanel(p) { if (p) window.panel = p; }\nexport async function loadHostInfo() {}\n',
                   'text/javascript');
    }
    if (pathname === '/input') {
      messages.push(JSON.parse(route.request().postData() || '{}'));
      return route.fulfill({ status: 204 });
    }
    return route.fulfill({ status: 404 });
  });
  await page.goto('http://page.test/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.stream);
  // Emits an event and waits until the page has painted what it showed for it (a frame that came
  // while the one before it was still to be painted is shown right after that paint).
  const afterPaint = () => new Promise((resolve) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  }));
  await page.evaluate(`window.afterPaint = ${afterPaint}`);
  const emit = (name, data) => page.evaluate(([n, d]) => { window.emit(n, d); return window.afterPaint(); }, [name, data]);
  const version = () => page.$eval('#screen', (el) => Number(el.dataset.version));
  const text = (id) => page.evaluate((i) => document.getElementById(i)?.textContent ?? null, id);
  const flush = () => page.waitForTimeout(200);  // the recorded /input requests

  await emit('open', {});
  await emit('screen', { version: 1, html: screen(firstField) });
  await page.evaluate(() => { document.getElementById('n5').marked = true; });

  // A change of one element: it alone is replaced, the rest keeps its nodes.
  await emit('patch', { version: 2, base: 1, changed: [['n2', '<span id="n2" data-tap="1">Taps: 1</span>']] });
  checks.patchedText = await text('n2');
  checks.patchedVersion = await version();
  checks.untouchedNodeKept = await page.evaluate(() => document.getElementById('n5').marked === true);
  // A change of an element's attributes alone: its content keeps its nodes.
  await emit('patch', { version: 3, base: 2, changed: [['n4', '<div id="n4" data-scroll="y" style="color:red">', 'attributes']] });
  checks.attributesTaken = await page.$eval('#n4', (el) => `${el.getAttribute('style')}|${el.dataset.scroll}`);
  checks.contentKept = await page.evaluate(() => document.getElementById('n5').marked === true);
  // A panel-only frame.
  await emit('patch', { version: 4, base: 3, changed: [], panel: { online: false } });
  checks.panelShown = await page.evaluate(() => window.panel?.online === false);
  checks.versionAfterPanel = await version();

  // A frame whose base the page never saw: it starts again from a whole screen.
  await emit('patch', { version: 6, base: 5, changed: [['n2', '<span id="n2">Taps: 9</span>']] });
  checks.gapIgnored = (await text('n2')) === 'Taps: 1';
  checks.streamsAfterGap = await page.evaluate(() => window.streamsOpened);
  await emit('open', {});
  await emit('screen', { version: 6, html: screen(firstField) });
  checks.wholeAfterGap = (await version()) === 6 && (await text('n2')) === 'Taps: 0';
  // A change naming an element the page does not have: the same.
  await emit('patch', { version: 7, base: 6, changed: [['n77', '<span id="n77">?</span>']] });
  checks.streamsAfterUnknownElement = await page.evaluate(() => window.streamsOpened);
  await emit('open', {});
  await emit('screen', { version: 7, html: screen(firstField) });

  // A tap says where it was on the screen.
  messages.splice(0);
  await page.mouse.click(20, 10);
  await flush();
  checks.tap = messages.find((m) => m.type === 'tap') ?? null;

  // Typing while the App rebuilds the field: the new field takes the focus and the text.
  await page.click('#n3');
  await page.keyboard.type('Ess');
  await flush();
  messages.splice(0);
  await emit('patch', { version: 8, base: 7, changed: [['n1', rebuiltRoot]] });
  checks.focusedAfterRebuild = await page.evaluate(() => document.activeElement?.id ?? null);
  checks.valueAfterRebuild = await page.$eval('#n9', (el) => el.value);
  await flush();
  checks.textForNewField = messages.filter((m) => m.type === 'text').map((m) => `${m.id}:${m.text}`);
  messages.splice(0);
  await page.keyboard.type('ay');
  await flush();
  checks.typedAfterRebuild = messages.filter((m) => m.type === 'text').map((m) => `${m.id}:${m.text}`);
  checks.textSpot = messages.find((m) => m.type === 'text') ?? null;

  // A rebuild that puts another field where the typed one was and the one like it below: the
  // one like it takes the focus and the text.
  messages.splice(0);
  await emit('patch', { version: 9, base: 8, changed: [['n1', shiftedRoot]] });
  checks.focusedAfterShift = await page.evaluate(() => document.activeElement?.id ?? null);
  checks.valuesAfterShift = await page.$$eval('#screen input', (els) => els.map((el) => `${el.id}:${el.value}`));
  await flush();
  checks.textAfterShift = messages.filter((m) => m.type === 'text').map((m) => `${m.id}:${m.text}`);

  // A change that keeps elements the page shows (references) and reorders the rest: every
  // element keeps its node, the typed field its focus and text though it moved, the other field
  // takes the App's value. The App has not heard the last letters yet ("Ess").
  await page.evaluate(() => { for (const id of ['n4', 'n10', 'n11']) document.getElementById(id).marked = true; });
  messages.splice(0);
  await emit('patch', { version: 10, base: 9, changed: [['n1', '<div id="n1" style="display:flex;flex-direction:column">' +
    '<span data-keep="n4"></span>' +
    '<input id="n11" type="text" placeholder="Title" value="Ess" style="height:30px">' +
    '<input id="n10" type="text" placeholder="Title" aria-label="Room" value="Room 4" style="height:30px">' +
    '<span id="n2" data-tap="1" style="height:40px">Taps: 2</span></div>']] });
  checks.orderAfterReorder = await page.$$eval('#n1 > *', (els) => els.map((el) => el.id));
  checks.nodesKeptAfterReorder = await page.evaluate(() =>
    ['n4', 'n10', 'n11'].every((id) => document.getElementById(id).marked === true));
  checks.focusedAfterReorder = await page.evaluate(() => document.activeElement?.id ?? null);
  checks.valuesAfterReorder = await page.$$eval('#screen input', (els) => els.map((el) => `${el.id}:${el.value}`));
  await flush();
  checks.textAfterReorder = messages.filter((m) => m.type === 'text').map((m) => `${m.id}:${m.text}`);
  // A change that keeps an element the page does not show: it starts again from a whole screen.
  const streamsBefore = await page.evaluate(() => window.streamsOpened);
  await emit('patch', { version: 11, base: 10, changed: [['n1', '<div id="n1"><span data-keep="n99"></span></div>']] });
  checks.unknownKeptReopens = (await page.evaluate(() => window.streamsOpened)) === streamsBefore + 1 &&
    (await version()) === 10 && (await page.$$eval('#n1 > *', (els) => els.length)) === 4;
  // One the DOM refuses (an element kept inside itself): the same, and no error escapes.
  await emit('open', {});
  await emit('screen', { version: 12, html: screen(firstField) });
  await emit('patch', { version: 13, base: 12, changed: [['n4', '<div id="n4"><span data-keep="n1"></span></div>']] });
  checks.impossiblePatchReopens = (await page.evaluate(() => window.streamsOpened)) === streamsBefore + 2 &&
    (await version()) === 12;

  // Frames that come before the page painted the last one: the first is shown at once, the ones
  // after it once that is painted and the tasks queued behind the paint have run, and a stream
  // opened meanwhile drops what was still waiting.
  await emit('open', {});
  await emit('screen', { version: 14, html: screen(firstField) });
  checks.pacing = await page.evaluate(async () => {
    const shown = () => `${document.getElementById('screen').dataset.version}:${document.getElementById('n2').textContent}`;
    const nextTask = () => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(0);
    });
    const seen = [];
    window.emit('patch', { version: 15, base: 14, changed: [['n2', '<span id="n2" data-tap="1">Taps: 2</span>']] });
    window.emit('patch', { version: 16, base: 15, changed: [['n2', '<span id="n2" data-tap="1">Taps: 3</span>']] });
    window.emit('patch', { version: 17, base: 16, changed: [['n2', '<span id="n2" data-tap="1">Taps: 4</span>']] });
    seen.push(shown());
    await window.afterPaint();  // a task queued behind the paint
    seen.push(shown());
    await nextTask();
    seen.push(shown());
    window.emit('patch', { version: 18, base: 17, changed: [['n2', '<span id="n2" data-tap="1">Taps: 5</span>']] });
    window.emit('patch', { version: 19, base: 18, changed: [['n2', '<span id="n2" data-tap="1">Taps: 6</span>']] });
    window.emit('open', {});
    await window.afterPaint();
    await nextTask();
    seen.push(shown());
    return seen;
  });

  // The App scrolls a view on a tab in the background (not drawn: the browser cannot scroll it);
  // when the tab is shown again the view stands where the App put it.
  await emit('open', {});
  await emit('screen', { version: 20, html: '<div class="pl-screen" style="width:393px;height:852px">' +
    '<div id="n20" style="display:none" inert=""><div id="n21" data-scroll="y" style="width:300px;height:200px;overflow-y:auto">' +
    '<div id="n22" style="height:3000px"></div></div></div></div>' });
  await emit('patch', { version: 21, base: 20, changed: [['n21',
    '<div id="n21" data-scroll="y" data-scroll-offset="700" style="width:300px;height:200px;overflow-y:auto">', 'attributes']] });
  await emit('patch', { version: 22, base: 21, changed: [['n20', '<div id="n20" style="display:flex">', 'attributes']] });
  await page.evaluate(() => window.afterPaint());
  checks.offsetOnceShown = await page.$eval('#n21', (el) => Math.round(el.scrollTop));

  console.log(JSON.stringify({ checks, errors }));
} finally {
  await browser.close();
}
