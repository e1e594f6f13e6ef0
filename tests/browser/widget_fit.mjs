// Lays out widget views the way the home screen beside the phone does, against the page's own
// script and styles (host/web/home_widgets.js, style.css, fonts.css with the Poppins files),
// with GET /widgets answering the given list, and measures every text once the page has fitted
// them: its scale, whether it is cut, how many lines it shows, and the boxes of the widget's
// hairlines (rectangles one point wide or high) so a text running across one can be seen.
//   node widget_fit.mjs <web folder> <widgets json file> <out png>
// Output (one JSON line): {"widgets": {id: {"texts": [{"text", "scale", "minScale", "cut",
// "lines", "lineLimit", "box": {left, right, top, bottom}}], "rules": [boxes]}}, "errors"}.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from './chromium.mjs';

const [web, widgetsFile, png] = process.argv.slice(2);
if (!web || !widgetsFile || !png) {
  console.error('usage: node widget_fit.mjs <web folder> <widgets json file> <out png>');
  process.exit(2);
}

const page_html = '<!doctype html><html><head><meta charset="utf-8">' +
  '<link rel="stylesheet" href="/fonts.css"><link rel="stylesheet" href="/style.css"></head>' +
  '<body><aside class="home" id="home"><div class="widgets"></div></aside>' +
  // The widgets are drawn once the typefaces are in, so they are fitted in them.
  '<script>Promise.all(["400", "500", "600", "700"].map((w) => document.fonts.load(w + " 12px Poppins")))' +
  '.then(() => import("/home_widgets.js"));</script></body></html>';

const result = { widgets: {}, errors: [] };
const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 900, height: 1400 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));
  await page.route('http://page.test/**', async (route) => {
    const { pathname } = new URL(route.request().url());
    const reply = (body, contentType) => route.fulfill({ status: 200, contentType, body });
    if (pathname === '/') return reply(page_html, 'text/html');
    if (pathname === '/widgets') return reply(readFileSync(widgetsFile, 'utf8'), 'application/json');
    if (['/home_widgets.js', '/style.css', '/fonts.css'].includes(pathname)) {
      return reply(readFileSync(join(web, pathname.slice(1)), 'utf8'),
                   pathname.endsWith('.js') ? 'text/javascript' : 'text/css');
    }
    const font = /^\/fonts\/(poppins-[\w-]+\.woff2)$/.exec(pathname);
    if (font) {
      return route.fulfill({ status: 200, contentType: 'font/woff2',
                             body: readFileSync(join(web, 'node_modules/@fontsource/poppins/files', font[1])) });
    }
    return route.fulfill({ status: 404, body: '' });
  });
  await page.goto('http://page.test/');
  const count = JSON.parse(readFileSync(widgetsFile, 'utf8')).widgets.length;
  await page.waitForFunction((n) => document.querySelectorAll('[data-widget-id] [data-role="widget"]').length === n,
                             count, { timeout: 15000 });
  await page.waitForTimeout(300);
  result.widgets = await page.evaluate(() => {
    const boxOf = (el) => {
      const r = el.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
    };
    const out = {};
    for (const slot of document.querySelectorAll('[data-widget-id]')) {
      const widget = slot.querySelector('[data-role="widget"]');
      const texts = [...widget.querySelectorAll('[data-role="text"],[data-role="rich-text"]')].map((el) => {
        const style = getComputedStyle(el);
        const lineHeight = parseFloat(style.lineHeight) || parseFloat(style.fontSize) * 1.2;
        // The lines drawn: the text's own box, as far as the boxes around it let it show.
        let visible = el.getBoundingClientRect().height;
        for (let up = el.parentElement; up && up !== widget; up = up.parentElement) {
          if (getComputedStyle(up).overflow !== 'visible') visible = Math.min(visible, up.getBoundingClientRect().height);
        }
        const clamp = style.webkitLineClamp === 'none' ? 0 : Number(style.webkitLineClamp);
        // A one-line text a fraction of a pixel too long for its box ends in its ellipsis too,
        // though the whole pixels of scrollWidth do not show it: its text's own width does.
        const range = document.createRange();
        range.selectNodeContents(el);
        const over = style.whiteSpace === 'nowrap' &&
                     range.getBoundingClientRect().width > el.getBoundingClientRect().width + 0.05;
        return {
          text: el.innerText,
          scale: Number(el.dataset.fitScale ?? 1),
          minScale: Number(el.dataset.minScale ?? 0),
          cut: over || el.scrollWidth > el.clientWidth + 0.5 || (clamp === 0 && el.scrollHeight > el.clientHeight + 0.5),
          lines: Math.round(visible / lineHeight * 10) / 10,
          lineLimit: clamp || (style.whiteSpace === 'nowrap' ? 1 : 0),
          box: boxOf(el),
        };
      });
      const rules = [...widget.querySelectorAll('[data-role="rounded-rect"]')]
        .map(boxOf)
        .filter((b) => (b.right - b.left <= 1.5 && b.bottom - b.top > 8) || (b.bottom - b.top <= 1.5 && b.right - b.left > 8));
      out[slot.dataset.widgetId] = { texts, rules };
    }
    return out;
  });
  await page.locator('#home').screenshot({ path: png });
} catch (e) {
  result.errors.push(String(e));
} finally {
  console.log(JSON.stringify(result));
  await browser.close();
}
