// Walks the class editor of a signed-in student in headless Chromium: opens a class from the
// schedule list, edits only that occurrence (its room), then the whole series (a new time through
// the "New Time" sheet), then deletes the series. After each step it reads the backend's
// occurrences of the class (as the student) so the caller can compare them. Saves a PNG of the
// phone at each step, "<theme>_<step>.png".
//   node class_editor_walk.mjs <host url> <out dir> <theme name> <class name> <backend url> <token>
// Output (one JSON line): {"shots": [{"step", "file", "texts"}],
//   "rows": {"<step>": [{"id", "schedule_id", "start", "room"}]}, "errors"}.
import { chromium } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

const [url, outDir, theme, className, backendUrl, token] = process.argv.slice(2);
if (!url || !outDir || !theme || !className || !backendUrl || !token) {
  console.error('usage: node class_editor_walk.mjs <host url> <out dir> <theme> <class name> <backend url> <token>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

// The class's occurrences from a week back to three weeks ahead, as the backend stores them.
const day = (offset) => {
  const d = new Date(Date.now() + offset * 86400000);
  return d.toISOString().slice(0, 10);
};
const readRows = async () => {
  const query = `start_date=${day(-7)}T00:00:00.000&end_date=${day(21)}T23:59:59.000`;
  const answer = await fetch(`${backendUrl}/user-calendar/calendar?${query}`,
                             { headers: { Authorization: `Bearer ${token}` } });
  if (!answer.ok) throw new Error(`the backend answered ${answer.status}`);
  const body = await answer.json();
  return (body.data || [])
    .filter((item) => item.meta_data && item.meta_data.module === className)
    .map((item) => ({ id: item.id, schedule_id: item.schedule_id, start: item.start_time, room: item.meta_data.room || '' }));
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const result = { shots: [], rows: {}, errors: [] };
let page;
try {
  page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));
  const send = (body) => page.evaluate(async (b) => {
    await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(b) });
  }, body);
  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  // A frame is settled once no newer one arrived for a moment.
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 400;
  }, null, { timeout: 40000, polling: 50 });
  const shoot = async (step) => {
    await settle();
    const file = `${theme}_${step}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean);
    result.shots.push({ step, file, texts });
  };
  const go = async (route) => {
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
    await settle();
  };
  // The id of the tappable element on top whose text is `text`, else of the smallest one holding
  // it (`last`: the lowest on the screen of those).
  const findTappable = (text, last) => page.evaluate(([t, lowest]) => {
    const onTop = (el) => {
      const r = el.getBoundingClientRect();
      if (r.width === 0 || r.height === 0) return false;
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return !!hit && (hit === el || el.contains(hit));
    };
    const shown = [...document.querySelectorAll('#screen [data-tap]')].filter(onTop);
    const byPlace = (list) => (lowest ? list.sort((a, b) => b.getBoundingClientRect().top - a.getBoundingClientRect().top) : list);
    const exact = byPlace(shown.filter((el) => (el.innerText || '').trim() === t));
    if (exact.length) return exact[0].id;
    const holding = shown.filter((el) => (el.innerText || '').includes(t));
    holding.sort((a, b) => a.innerText.length - b.innerText.length);
    return holding.length ? holding[0].id : null;
  }, [text, !!last]);
  // Looked for until it shows: on a loaded machine the frame that brings it can come late.
  const tap = async (text, last = false) => {
    let id = await findTappable(text, last);
    for (let tries = 0; !id && tries < 40; ++tries) {
      await page.waitForTimeout(250);
      id = await findTappable(text, last);
    }
    if (!id) throw new Error(`nothing to tap says "${text}"`);
    await send({ type: 'tap', id });
    await settle();
  };
  const tapLabel = async (label) => {
    await page.waitForSelector(`#screen [aria-label="${label}"]`, { timeout: 20000 });
    const id = await page.evaluate((l) => {
      const box = document.querySelector(`#screen [aria-label="${l}"]`);
      const tappable = box.matches('[data-tap]') ? box : box.querySelector('[data-tap]') || box.closest('[data-tap]');
      return tappable ? tappable.id : null;
    }, label);
    if (!id) throw new Error(`nothing tappable is labelled "${label}"`);
    await send({ type: 'tap', id });
    await settle();
  };
  const waitFor = (text) => page.waitForFunction((t) => document.querySelector('#screen').innerText.includes(t), text,
                                                  { timeout: 40000 });
  // Scrolls the screen's scroll view to its end (the editor's buttons sit below the fields).
  const scrollDown = async () => {
    const box = await page.locator('#phone').boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (let i = 0; i < 6; ++i) await page.mouse.wheel(0, 600);
    await settle();
  };
  const rows = async (step) => { result.rows[step] = await readRows(); };
  // The class's details from the schedule list, then its editor for `scope`.
  const openEditor = async (scope) => {
    await go('/activities-screen/schedule-screen');
    await waitFor(className);
    await settle();
    await tap(className);
    await waitFor('Tasks due for');
    await settle();
    await tapLabel('Edit');
    await waitFor(scope);
    await settle();
    await tap(scope);
    await waitFor('Update Class');
    await settle();
  };

  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 40000 });
  await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  await settle();
  await rows('before');

  // One occurrence: a new room for it alone.
  await openEditor('Only this class');
  await shoot('edit_one');
  const room = await page.$eval('#screen input[placeholder="Room 204, Building A"]', (el) => el.id);
  await send({ type: 'text', id: room, text: 'Lab 9' });
  await settle();
  await scrollDown();
  await tap('Update Class', true);
  await waitFor('Successfully updated');
  await rows('one');

  // The series: one more time through the "New Time" sheet.
  await openEditor('All classes in this series');
  await tap('New Time');
  await waitFor('Days of Week');
  await settle();
  await tap('W');
  await shoot('new_time');
  await tap('Save');
  await settle();
  await shoot('edit_series');
  await scrollDown();
  await tap('Update Class', true);
  await waitFor('Successfully updated');
  await rows('series');

  // Delete the series, after the question.
  await openEditor('All classes in this series');
  await scrollDown();
  await tap('Delete', true);
  await waitFor('Are you sure');
  await shoot('delete');
  await tap('Yes');
  await waitFor('Schedule removed');
  await rows('deleted');
} catch (e) {
  result.errors.push(String(e));
  try { await page.locator('#phone').screenshot({ path: join(outDir, `${theme}_failed.png`) }); } catch {}
} finally {
  console.log(JSON.stringify(result));
  await browser.close();
}
