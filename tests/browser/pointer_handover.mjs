// Checks the host page's hand-over of presses in data-pointer areas, with a mouse and a finger,
// against the page script itself (host/web/app.js) served with a fixed screen and a recording
// /input: a quick click stays a tap; a held or moved press becomes pointer down, moves and up,
// and its click is swallowed; presses outside such areas are untouched.
//   node pointer_handover.mjs <path of app.js>
// Output (one JSON line): {"steps": {<step>: [messages as "type:phase:id"]}, "errors"}.
import { launchChromium } from './chromium.mjs';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';

const [appJs] = process.argv.slice(2);
if (!appJs) {
  console.error('usage: node pointer_handover.mjs <path of app.js>');
  process.exit(2);
}

const screenHtml =
  '<div id="n1" style="position:relative;width:393px;height:852px">' +
  '<div id="n2" data-pointer="1" style="touch-action:pan-y;position:absolute;left:0;top:100px;width:393px;height:600px;background:#eef">' +
  '<div id="n3" data-pointer="1" style="touch-action:none;position:absolute;left:50px;top:50px;width:100px;height:60px;background:#36c">Lab</div>' +
  '</div>' +
  '<div id="n4" style="position:absolute;left:0;top:750px;width:393px;height:50px">Outside</div>' +
  '</div>';

const browser = await launchChromium();
const messages = [];
const errors = [];
try {
  const context = await browser.newContext({ viewport: { width: 393, height: 852 }, hasTouch: true });
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.route('http://page.test/**', async (route) => {
    const { pathname } = new URL(route.request().url());
    const reply = (body, contentType) => route.fulfill({ status: 200, contentType, body });
    if (pathname === '/') {
      return reply('<!doctype html><html><body style="margin:0"><div id="screen" data-version="0"></div>' +
                   '<script type="module" src="/app.js"></script></body></html>', 'text/html');
    }
    if (pathname === '/app.js') return reply(readFileSync(appJs, 'utf8'), 'text/javascript');
    if (pathname === '/frame_pacer.js') {
      return reply(readFileSync(join(dirname(appJs), 'frame_pacer.js'), 'utf8'), 'text/javascript');
    }
    if (pathname === '/panel.js') {
      return reply('export function showPanel() {}\nexport async function loadHostInfo() {}\n', 'text/javascript');
    }
    if (pathname === '/screen_patch.js') {
      return reply('export function morphScreen(node, content) { node.replaceWith(content); }\n' +
                   'export function patchElements() { return true; }\n', 'text/javascript');
    }
    if (pathname === '/events') {
      return reply(`event: screen\ndata: ${JSON.stringify({ version: 1, html: screenHtml })}\n\n`, 'text/event-stream');
    }
    if (pathname === '/input') {
      messages.push(JSON.parse(route.request().postData() || '{}'));
      return route.fulfill({ status: 204 });
    }
    return route.fulfill({ status: 404 });
  });
  await page.goto('http://page.test/', { waitUntil: 'load' });
  await page.waitForSelector('#n3');

  // The page hands each press over within a moment.
  const handedOver = () => page.waitForTimeout(400);
  const take = () => messages.splice(0).map((m) => `${m.type}:${m.phase ?? ''}:${m.id ?? ''}`);
  const steps = {};

  // 1. A quick click on the tile.
  await page.mouse.click(100, 180);
  await handedOver();
  steps.quickClick = take();

  // 2. The mouse holds the tile, then drags it down.
  await page.mouse.move(100, 180);
  await page.mouse.down();
  await page.waitForTimeout(300);
  await page.mouse.move(100, 260, { steps: 6 });
  await page.mouse.up();
  await handedOver();
  steps.mouseHoldAndDrag = take();

  // 3. A fast mouse swipe across the area (handed over by moving, not by holding).
  await page.mouse.move(300, 400);
  await page.mouse.down();
  await page.mouse.move(100, 400, { steps: 6 });
  await page.mouse.up();
  await handedOver();
  steps.mouseSwipe = take();

  // 4. A click outside any such area.
  await page.mouse.click(100, 775);
  await handedOver();
  steps.clickOutside = take();

  // 5. A finger holds the tile and drags it.
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
  });
  await touch('touchStart', 100, 180);
  await page.waitForTimeout(300);
  for (let y = 190; y <= 260; y += 14) {
    await touch('touchMove', 100, y);
    await page.waitForTimeout(20);
  }
  await touch('touchEnd', 100, 260);
  await handedOver();
  steps.fingerHoldAndDrag = take();

  // 6. A finger taps the tile.
  await page.touchscreen.tap(100, 180);
  await handedOver();
  steps.fingerTap = take();

  console.log(JSON.stringify({ steps, errors }));
} finally {
  await browser.close();
}
