// Walks the calendar of a signed-in student in headless Chromium: the day view of a day with a
// class, the drawer, the week and month views, the next month and back, and a day opened from
// the month. Saves a PNG of the phone per view, suffixed with the theme.
//   node calendar_walk.mjs <host url> <out dir> <theme name> <walk|look>
// Output (one JSON line): {"shots": [...], "months": [...], "classTime", "dayOpened", "errors"}.
import { chromium } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

const [url, outDir, theme, mode] = process.argv.slice(2);
if (!url || !outDir || !theme || !mode) {
  console.error('usage: node calendar_walk.mjs <host url> <out dir> <theme name> <walk|look>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const subjects = ['Mathematics', 'English', 'Biology', 'History', 'Art'];

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const result = { shots: [], months: [], dayOpened: false, classTime: '', errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 500;
  }, null, { timeout: 20000, polling: 50 });
  const open = async () => {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
    await page.selectOption('#route-menu', '/calendar-screen');
    await page.click('#route-form button[type=submit]');
    await page.waitForSelector('#screen [aria-label="Open menu"]', { timeout: 20000 });
    await settle();
  };
  const send = (message) => page.evaluate(async (m) => {
    await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(m) });
  }, message);
  // A tap on the App's element, as the page sends it.
  const tapId = async (id) => {
    await send({ type: 'tap', id });
    await settle();
  };
  const tapLabel = async (label) => {
    await page.waitForSelector(`#screen [aria-label="${label}"]`, { timeout: 10000 });
    const id = await page.evaluate((l) => {
      const el = document.querySelector(`#screen [aria-label="${l}"]`);
      if (!el) return null;
      const tap = el.matches('[data-tap]') ? el : el.querySelector('[data-tap]');
      return tap ? tap.id : null;
    }, label);
    if (!id) throw new Error(`no "${label}" to tap`);
    await tapId(id);
  };
  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const shoot = async (name) => {
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    result.shots.push({ name, file });
  };
  // The calendar's tile of the first class of the shown day: [subject, its time line, box].
  const classTile = () => page.evaluate((names) => {
    const area = document.querySelector('#screen [data-pointer]');
    if (!area) return null;
    const tiles = [...area.querySelectorAll('*')].filter((el) => {
      const lines = (el.innerText || '').split('\n').map((t) => t.trim());
      return lines.length >= 2 && names.includes(lines[0]) && / - /.test(lines[1]);
    });
    tiles.sort((a, b) => a.innerText.length - b.innerText.length || a.getBoundingClientRect().height - b.getBoundingClientRect().height);
    const t = tiles[0];
    if (!t) return null;
    const lines = t.innerText.split('\n').map((s) => s.trim());
    const r = t.getBoundingClientRect();
    const holder = t.closest('[data-pointer]');
    return { subject: lines[0], time: lines[1], x: r.x + r.width / 2, y: r.y + Math.min(r.height / 2, 20),
             area: holder ? holder.id : null };
  }, subjects);

  await open();
  // A day with a class: today or one of the next days.
  let tile = await classTile();
  for (let i = 0; i < 7 && !tile; ++i) {
    await tapLabel('Next');
    tile = await classTile();
  }
  result.classTime = tile ? tile.time : '';
  await shoot('day');
  await tapLabel('Open menu');
  await shoot('drawer');
  await tapLabel('Week');
  await shoot('week');
  await tapLabel('Open menu');
  await tapLabel('Month');
  await shoot('month');
  const title = async () => page.$eval('#screen [aria-label="Pick a date"]', (el) => el.innerText.trim());
  // Waits until the title is (or is no longer) `text`.
  const titleWhen = async (text, same) => {
    await page.waitForFunction(([t, s]) => {
      const el = document.querySelector('#screen [aria-label="Pick a date"]');
      return el && ((el.innerText.trim() === t) === s);
    }, [text, same], { timeout: 8000 }).catch(() => {});
    return title();
  };
  const first = await title();
  result.months.push(first);
  await tapLabel('Next');
  result.months.push(await titleWhen(first, false));
  await shoot('month_next');
  await tapLabel('Previous');
  result.months.push(await titleWhen(first, true));

  if (mode === 'walk') {
    // A day opened from the month: a cell's day number.
    const before = await screenText();
    const cell = await page.evaluate(() => {
      const area = document.querySelector('#screen [data-pointer]');
      const el = [...area.querySelectorAll('*')].find((e) => e.children.length === 0 && (e.innerText || '').trim() === '15');
      if (!el) return null;
      const r = el.getBoundingClientRect(), a = area.getBoundingClientRect();
      return { id: area.id, fx: (r.x + r.width / 2 - a.x) / a.width, fy: (r.y + r.height / 2 - a.y) / a.height };
    });
    if (cell) {
      await send({ type: 'pointer', phase: 'down', pointer: 1, id: cell.id, fx: cell.fx, fy: cell.fy });
      await send({ type: 'pointer', phase: 'up', pointer: 1, id: cell.id, fx: cell.fx, fy: cell.fy });
      await settle();
    }
    await page.waitForFunction(() => (document.querySelector('#screen').innerText || '').includes(', 15 '), null,
                               { timeout: 8000 }).catch(() => {});
    result.dayOpened = (await screenText()).includes(', 15 ') && before !== (await screenText());
    await shoot('day_opened');
  }
} catch (e) {
  result.errors.push(String(e && e.stack || e));
} finally {
  await browser.close();
}
console.log(JSON.stringify(result));
