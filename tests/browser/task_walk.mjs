// Opens the new-entry hub of a signed-in student from the tab bar's middle button in headless
// Chromium, types a task title, chooses a weekly repeat on Mondays and picks a subject from the
// subject sheet. Saves a PNG of the phone at each step, "<theme>_<step>.png".
//   node task_walk.mjs <host url> <out dir> <theme name> <task title>
// Output (one JSON line): {"shots": [{"step", "file", "texts"}], "repeat", "subjectSheet": {"doneRight"
// (the right edge of its "Done" as a share of the screen's width), "rows" (texts shown under its title)},
// "subject" (the one picked), "weekdaySelected" (the first weekday chip changed colour on a tap),
// "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInOnFirstOpen } from './sign_in.mjs';

const [url, outDir, theme, title] = process.argv.slice(2);
const signIn = signInOnFirstOpen();
if (!url || !outDir || !theme || !title) {
  console.error('usage: node task_walk.mjs <host url> <out dir> <theme name> <task title>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const browser = await launchChromium();
const result = { shots: [], repeat: false, subjectSheet: { doneRight: 0, rows: [] }, subject: '', errors: [] };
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
  // A tap on the tappable element on top whose text is `text`, else the smallest one holding it.
  // The element is looked for until it shows: on a loaded machine the frame that brings it can
  // come after a pause that looked settled.
  const findTappable = (text) => page.evaluate((t) => {
      const onTop = (el) => {
        const r = el.getBoundingClientRect();
        if (r.width === 0 || r.height === 0) return false;
        const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        return !!hit && (hit === el || el.contains(hit));
      };
      const shown = [...document.querySelectorAll('#screen [data-tap]')].filter(onTop);
      const exact = shown.filter((el) => (el.innerText || '').trim() === t);
      if (exact.length) return exact[0].id;
      const holding = shown.filter((el) => (el.innerText || '').includes(t));
      holding.sort((a, b) => a.innerText.length - b.innerText.length);
      return holding.length ? holding[0].id : null;
    }, text);
  const tap = async (text) => {
    let id = await findTappable(text);
    for (let tries = 0; !id && tries < 40; ++tries) {
      await page.waitForTimeout(250);
      id = await findTappable(text);
    }
    if (!id) throw new Error(`nothing to tap says "${text}"`);
    await send({ type: 'tap', id });
    await settle();
  };
  const waitFor = (text) => page.waitForFunction((t) => document.querySelector('#screen').innerText.includes(t), text,
                                                  { timeout: 40000 });

  await page.goto(url, { waitUntil: 'load' });
  await signIn(page);
  await page.waitForSelector('#screen .pl-screen', { timeout: 40000 });
  await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  await settle();
  // The tab bar's middle button opens the hub as a sheet over the home screen.
  await page.waitForTimeout(1500);
  await shoot('home');
  const plus = await page.evaluate(() => {
    const r = document.querySelector('#screen').getBoundingClientRect();
    const x = r.left + r.width / 2;
    let best = null;
    let bestDistance = 1e9;
    for (const el of document.querySelectorAll('#screen [data-tap]')) {
      const b = el.getBoundingClientRect();
      if (b.width === 0 || b.width > 120 || b.bottom < r.bottom - 130) continue;
      const d = Math.abs(b.left + b.width / 2 - x) + Math.abs(b.top + b.height / 2 - (r.bottom - 50));
      if (d < bestDistance) { best = el; bestDistance = d; }
    }
    return best ? best.id : null;
  });
  if (!plus) throw new Error('no add button at the bottom of the screen');
  await send({ type: 'tap', id: plus });
  await waitFor('Save task');
  await page.waitForTimeout(800);  // the sheet slides up
  await shoot('hub');

  const input = await page.$eval('#screen input', (el) => el.id);
  await send({ type: 'text', id: input, text: title });
  await tap('Repeating');
  await tap('Weekly');
  await waitFor('REPEAT ON');
  await shoot('repeat');
  result.repeat = true;
  // The first weekday chip ("M"): a tap selects it.
  const chipLook = () => page.evaluate(() => {
    const span = [...document.querySelectorAll('#screen span')].find((el) => el.innerText.trim() === 'M');
    let el = span;
    while (el && getComputedStyle(el).backgroundColor === 'rgba(0, 0, 0, 0)') el = el.parentElement;
    return el ? getComputedStyle(el).backgroundColor : '';
  });
  const before = await chipLook();
  await tap('M');
  await shoot('weekday');
  result.weekdaySelected = before !== '' && (await chipLook()) !== before;
  // The subject chooser opens as a sheet over the hub sheet: it spans the screen and lists the
  // subjects inside it; a tap on one picks it.
  await tap('Select subject');
  await waitFor('Select Subject');
  await page.waitForTimeout(800);  // the sheet slides up
  await shoot('subjects');
  result.subjectSheet = await page.evaluate(() => {
    const root = document.querySelector('#screen').getBoundingClientRect();
    const spans = [...document.querySelectorAll('#screen span')];
    const done = spans.find((el) => el.innerText.trim() === 'Done');
    const title = spans.find((el) => el.innerText.trim() === 'Select Subject');
    const top = title ? title.getBoundingClientRect().bottom : root.bottom;
    // Texts below the sheet's title that nothing covers (the screen under the sheets has its
    // own texts there).
    const rows = spans.filter((el) => {
      const r = el.getBoundingClientRect();
      if (r.width === 0 || r.top < top || r.bottom > root.bottom) return false;
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return !!hit && (hit === el || el.contains(hit));
    }).map((el) => el.innerText.trim()).filter(Boolean);
    return { doneRight: done ? (done.getBoundingClientRect().right - root.left) / root.width : 0, rows };
  });
  const first = result.subjectSheet.rows[0];
  if (first) {
    await tap(first);
    await page.waitForTimeout(800);  // the sheet slides down
    await shoot('subject');
    result.subject = first;
  }
} catch (e) {
  result.errors.push(String(e));
  try { await page.locator('#phone').screenshot({ path: join(outDir, `${theme}_failed.png`) }); } catch {}
} finally {
  console.log(JSON.stringify(result));
  await browser.close();
}
