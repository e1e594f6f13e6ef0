// Walks the Today dashboard of a signed-in student in headless Chromium: today's timeline (the
// class on now, the next class after it, the exam), the overdue task, the week ahead, and a
// task ticked off (a later run of the App sees it ticked: the test compares the two runs).
// Saves PNGs of the phone and the screen's HTML, suffixed with the theme.
//   node dashboard_walk.mjs <host url> <out dir> <theme name> <walk|look>
// "look" opens the dashboard, reads it and saves its pictures without ticking.
// Output (one JSON line): {"shots": [{"file", "texts"}], "onNow", "nextClass", "overdue", "exam",
// "weekAhead", "ticked", "progress": [done before, done after the tick (walk only)], "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { signInOnFirstOpen } from './sign_in.mjs';

const [url, outDir, theme, mode] = process.argv.slice(2);
const signIn = signInOnFirstOpen();
if (!url || !outDir || !theme || !mode) {
  console.error('usage: node dashboard_walk.mjs <host url> <out dir> <theme name> <walk|look>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

// Added by the test for today, due in about four hours.
const taskTitle = 'Revise the Tudor timeline';
// Overdue in the demo seed.
const overdueTitle = 'Read chapter 4 of the novel';

const browser = await launchChromium();
const result = { shots: [], onNow: false, nextClass: false, overdue: false, exam: false, weekAhead: false,
                 ticked: false, progress: [], errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));

  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const waitForText = (text, timeout = 20000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout });
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 600;
  }, null, { timeout: 20000, polling: 50 });
  const open = async () => {
    await page.goto(url, { waitUntil: 'load' });
    await signIn(page);
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await waitForText('tasks done', 30000);
    await settle();
  };
  const send = (body) => page.evaluate(async (b) => {
    await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(b) });
  }, body);
  const tapElement = async (handle) => send({ type: 'tap', id: await handle.evaluate((el) => el.id) });
  // Scrolls the dashboard's vertical scroll view to an offset.
  const scrollTo = async (y) => {
    const ids = await page.$$eval('#screen [data-scroll="y"]', (els) => els.map((el) => el.id));
    for (const id of ids) await send({ type: 'scroll', id, x: 0, y });
    await page.waitForTimeout(300);
    await settle();
  };
  const shoot = async (name) => {
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 16);
    result.shots.push({ file, texts });
  };
  const progress = async () => ((await screenText()).match(/(\d+)\/(\d+) tasks done/) || [null, '-1'])[1] | 0;
  // The round tick of the timeline row of `title`: it sits on the rail beside the row's card.
  const tickOf = (title) => page.evaluateHandle((t) => {
    const cards = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').includes(t));
    const card = cards.sort((a, b) => a.innerText.length - b.innerText.length)[0];
    for (let row = card && card.parentElement; row; row = row.parentElement) {
      const tick = [...row.querySelectorAll('[data-tap]')]
        .find((el) => !el.contains(card) && !card.contains(el) && (el.innerText || '').includes('\ue5ca'));
      if (tick) return tick;
    }
    return null;
  }, title);

  await open();
  // The screen's HTML beside its pictures, for looking into a layout.
  writeFileSync(join(outDir, `dashboard_${theme}.html`), await page.$eval('#screen', (el) => el.innerHTML));
  const text = await screenText();
  result.onNow = text.includes('ON NOW');
  // While a class is on now nothing is marked up next: the next class follows the one on now.
  const onNowAt = text.indexOf('ON NOW');
  result.nextClass = onNowAt >= 0 && text.indexOf('English', onNowAt) > onNowAt;
  result.overdue = text.includes('NEEDS ATTENTION') && text.includes(overdueTitle);
  result.exam = text.includes('EXAM') && text.includes('Biology');
  result.weekAhead = text.includes('TOMORROW') && /\bclass(es)?\b/.test(text.slice(text.indexOf('TOMORROW')));
  await shoot('dashboard_top');
  await scrollTo(520);
  await shoot('dashboard_timeline');
  await scrollTo(1e6);
  await shoot('dashboard_week_ahead');
  await scrollTo(0);

  if (mode === 'walk') {
    result.progress.push(await progress());
    // The task's row clear of the floating tab bar, where a tap reaches it.
    await scrollTo(520);
    const tick = await tickOf(taskTitle);
    if (tick && tick.asElement()) {
      await tapElement(tick.asElement());
      await page.waitForFunction((before) => {
        const m = (document.querySelector('#screen').innerText || '').match(/(\d+)\/(\d+) tasks done/);
        return m && Number(m[1]) > before;
      }, result.progress[0], { timeout: 20000 }).catch(() => {});
      await settle();
    }
    result.progress.push(await progress());
    result.ticked = result.progress[1] === result.progress[0] + 1;
    await shoot('dashboard_ticked');
  } else {
    result.progress.push(await progress());
  }
  console.log(JSON.stringify(result));
} catch (e) {
  result.errors.push(String(e));
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
}
