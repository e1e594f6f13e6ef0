// The demo parent in headless Chromium: signs in through the sign-in screen, sees the Today tab
// and opens its student dropdown, opens the schedule tab (the tour is offered, its first step
// shown, then skipped) on today's day grid, opens a tip of the legend under it, turns the
// Lessons switch on and steps back through the days until one of the demo student's lessons
// shows, then opens that week, the month and the student picker; each is shot.
//   node parent_schedule_walk.mjs <host url> <out dir> <theme name> <email> <password>
// Output (one JSON line): {"signedIn", "today", "dropdown", "tour", "tourStep", "schedule", "legend",
// "legendTip", "lessons", "week", "month", "picker", "shots": [{"file", "texts"}], "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

const [url, outDir, theme, email, password] = process.argv.slice(2);
if (!url || !outDir || !theme || !email || !password) {
  console.error('usage: node parent_schedule_walk.mjs <host url> <out dir> <theme> <email> <password>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const lessons = ['Mathematics', 'English', 'Biology', 'History', 'Art'];

const browser = await launchChromium();
const result = { signedIn: false, today: false, dropdown: false, tour: false, tourStep: false, schedule: false, legend: false, legendTip: false, lessons: false, week: false, month: false, picker: false, shots: [], errors: [] };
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
    return performance.now() - seen.since > 400;
  }, null, { timeout: 20000, polling: 50 });
  const go = async (route) => {
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
    await settle();
  };
  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const shows = (text, timeout = 20000) => page.waitForFunction(
    (t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout }).then(() => true, () => false);
  // Sends a tap to the tappable element found by `pick` in the page (its id), as the page does.
  const tapWhere = async (pick, arg, what) => {
    const id = await page.evaluate(pick, arg);
    if (!id) throw new Error(`nothing to tap: ${what}`);
    await page.evaluate(async (target) => {
      await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                              body: JSON.stringify({ type: 'tap', id: target }) });
    }, id);
    await settle();
  };
  const tapText = (text) => tapWhere((t) => {
    const hits = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').trim() === t);
    hits.sort((a, b) => a.querySelectorAll('*').length - b.querySelectorAll('*').length);
    return hits.length ? hits[0].id : null;
  }, text, text);
  const tapNamed = (selector) => tapWhere((s) => {
    const el = document.querySelector(s);
    if (!el) return null;
    const target = el.matches('[data-tap]') ? el : (el.querySelector('[data-tap]') || el.closest('[data-tap]'));
    return target ? target.id : null;
  }, selector, selector);
  const shoot = async (name) => {
    await settle();
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 16);
    result.shots.push({ file, texts });
  };

  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
  await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  await settle();
  await go('/login-screen');
  await shows('Welcome back!');
  await page.locator('#screen input[placeholder="Enter your email"]').first().fill(email);
  await settle();
  await page.locator('#screen input[placeholder="Enter password"]').first().fill(password);
  await settle();
  await tapText('Continue');
  result.signedIn = await shows('Profile');

  // The Today tab comes first: the greeting and a row per student, then the student dropdown.
  result.today = await shows('YOUR STUDENTS');
  await shoot('today');
  await tapNamed('#screen [aria-label^="Viewing"]');
  result.dropdown = await shows('Combined view');
  await shoot('dropdown');
  await tapNamed('#screen [aria-label^="Viewing"]');

  await go('/parent-portal-schedule-screen');
  // The first visit offers the tour: the welcome card, then its first step, then skipped.
  result.tour = await shows('How to read this calendar');
  await shoot('tour_welcome');
  await tapText('Show me');
  result.tourStep = await shows('One column per student');
  await shoot('tour_step');
  await tapText('Skip tour');
  result.schedule = await shows('Tap anything for details');
  await shoot('day');
  // Under the grid the legend: each line's info mark opens its tip, a tap on the tip puts it away.
  result.legend = await shows('Two things at once') && await shows('Ends early');
  await tapNamed('#screen [aria-label="About Two things at once"]');
  const tip = 'Two things at the same time. The app does not know whether you need to be at either.';
  result.legendTip = await shows(tip);
  await shoot('day_legend_tip');
  await tapText(tip);
  await page.waitForFunction((t) => !(document.querySelector('#screen').innerText || '').includes(t), tip, { timeout: 10000 });
  await tapNamed('#screen [aria-checked]');  // the Lessons switch
  // Back through the week, starting yesterday: a past day opens at its first lesson (today opens
  // at the current time). A day's entries come from the backend after the date has changed on
  // screen, and nothing on screen says they are still coming: each day gets a few seconds for a
  // lesson to show before the walk steps on (a busy machine answers later than a settled frame).
  const showsALesson = (timeout) => page.waitForFunction(
    (names) => names.some((l) => (document.querySelector('#screen').innerText || '').includes(l)),
    lessons, { timeout, polling: 100 }).then(() => true, () => false);
  await tapNamed('#screen [aria-label="Previous day"]');
  for (let step = 0; step < 7 && !result.lessons; ++step) {
    result.lessons = await showsALesson(6000);
    if (!result.lessons) await tapNamed('#screen [aria-label="Previous day"]');
  }
  await shoot('lessons');
  await tapText('Week');
  result.week = await shows(' – ');  // the week's date range under its title
  await shoot('week');
  await tapText('Month');
  result.month = await shows('Tap a date to see it here.');
  await shoot('month');
  await tapNamed('#screen [aria-label="Show students"]');
  result.picker = await shows('Up to 3 students at once.');
  await shoot('picker');
} catch (e) {
  result.errors.push(String(e && e.stack || e));
} finally {
  await browser.close();
}
console.log(JSON.stringify(result));
