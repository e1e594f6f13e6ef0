// Walks the activity lists of a signed-in student in headless Chromium: the class list pages
// when scrolled to its end, a task is ticked off and is still ticked after the page and the
// list are loaded again, the see-all page, and search finds an entry. Saves a PNG of the phone
// per screen, suffixed with the theme.
//   node lists_walk.mjs <host url> <out dir> <theme name> <walk|look>
// "look" only opens each screen and saves its picture.
// Output (one JSON line): {"shots": [{"route", "file", "texts"}], "classRows": [before, after],
// "ticked", "tickedAfterReload", "seeAll", "found", "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInOnFirstOpen } from './sign_in.mjs';

const [url, outDir, theme, mode] = process.argv.slice(2);
const signIn = signInOnFirstOpen();
if (!url || !outDir || !theme || !mode) {
  console.error('usage: node lists_walk.mjs <host url> <out dir> <theme name> <walk|look>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const subjects = ['Mathematics', 'English', 'Biology', 'History', 'Art'];
// Due two days from now in the demo seed, so it is upcoming whenever the walk runs.
const taskTitle = 'Write up the enzyme lab report';

const browser = await launchChromium();
const result = { shots: [], classRows: [], ticked: false, tickedAfterReload: false, seeAll: false, found: false, errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));

  const open = async () => {
    await page.goto(url, { waitUntil: 'load' });
    await signIn(page);
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  };
  // A frame is settled once no newer one arrived for a moment.
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 400;
  }, null, { timeout: 20000, polling: 50 });
  const go = async (route) => {
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
    await settle();
  };
  // A tap on an element of the App's screen, as the page sends it.
  const tapElement = async (handle) => {
    const id = await handle.evaluate((el) => el.id);
    await page.evaluate(async (target) => {
      await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                              body: JSON.stringify({ type: 'tap', id: target }) });
    }, id);
  };
  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const waitForText = (text, timeout = 15000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout });
  const shoot = async (route, name) => {
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 12);
    result.shots.push({ route, file, texts });
  };
  const classRows = async () => (await screenText()).split('\n').filter((t) => subjects.includes(t.trim())).length;
  // The tick of the task row whose text holds `title`: its checked look is the green fill.
  const tickOf = (title) => page.evaluateHandle((t) => {
    const rows = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').includes(t));
    const row = rows.sort((a, b) => a.innerText.length - b.innerText.length)[0];
    if (!row) return null;
    return [...row.querySelectorAll('[data-tap]')].find((el) => el !== row && (el.innerText || '').includes('\ue5ca')) || null;
  }, title);
  // A ticked task's row says "Done" where an open one says how far it is.
  const isTicked = (title) => page.evaluate((t) => {
    const rows = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').includes(t));
    const row = rows.sort((a, b) => a.innerText.length - b.innerText.length)[0];
    return !!row && /\bDone\b/.test(row.innerText);
  }, title);

  await open();
  await go('/activities-screen/classes-screen');
  await page.waitForFunction((names) => (document.querySelector('#screen').innerText || '').split('\n')
    .some((t) => names.includes(t.trim())), subjects, { timeout: 20000 });
  await settle();
  await shoot('/activities-screen/classes-screen', 'classes');
  if (mode === 'walk') {
    result.classRows.push(await classRows());
    // Scrolling to the end asks for the next page.
    // Scrolling to the end asks for the next page; its rows arrive a moment later.
    const before = result.classRows[0];
    for (let i = 0; i < 20 && (await classRows()) <= before; ++i) {
      // The list's scroll view reports an offset past its end (the App keeps it at the end).
      await page.$$eval('#screen [data-scroll="y"]', async (els) => {
        for (const el of els) {
          await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                  body: JSON.stringify({ type: 'scroll', id: el.id, x: 0, y: 1e6 }) });
        }
      });
      await page.waitForTimeout(500);
    }
    await settle();
    result.classRows.push(await classRows());
  }

  for (const [route, name] of [['/activities-screen/exam-screen', 'exams'], ['/activities-screen/holidays-screen', 'holidays'],
                               ['/activities-screen/xtra-screen', 'activities'], ['/activities-screen/schedule-screen', 'schedule']]) {
    await go(route);
    await settle();
    await shoot(route, name);
  }

  await go('/activities-screen/tasks-screen');
  await waitForText(taskTitle);
  await settle();
  await shoot('/activities-screen/tasks-screen', 'tasks');
  if (mode === 'walk') {
    const tick = await tickOf(taskTitle);
    await tapElement(tick.asElement());
    await page.waitForTimeout(500);
    await settle();
    result.ticked = await isTicked(taskTitle);
    await shoot('/activities-screen/tasks-screen', 'tasks_ticked');
    // The page and the list load again: the tick came from the backend.
    await open();
    await go('/activities-screen/exam-screen');
    await go('/activities-screen/tasks-screen');
    await waitForText(taskTitle);
    await settle();
    result.tickedAfterReload = await isTicked(taskTitle);
  }

  // The see-all page of the first group.
  const seeAll = page.locator('#screen [data-tap]', { hasText: /^See all$/ }).first();
  if (await seeAll.count()) {
    await tapElement(await seeAll.elementHandle());
    try {
      await waitForText('Tasks - ', 10000);
      result.seeAll = true;
    } catch {
      result.seeAll = false;
    }
    await settle();
    await shoot('/activities-screen/tasks-screen/see-all-screen', 'see_all');
  }

  await go('/activities-screen/search_screen_route');
  await settle();
  await page.locator('#screen input').first().fill('enzyme');
  try {
    await waitForText('Write up the enzyme lab report', 15000);
    result.found = true;
  } catch {
    result.found = false;
  }
  await settle();
  await shoot('/activities-screen/search_screen_route', 'search');
  console.log(JSON.stringify(result));
} catch (e) {
  result.errors.push(String(e));
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
}
