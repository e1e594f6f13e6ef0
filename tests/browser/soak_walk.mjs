// Keeps the page of a signed-in student open while the App's clock is moved through whole days
// (the host runs with its test hooks): before the first class, into and out of every class,
// the evening, midnight and the next morning. Every step moves the clock ahead, gives the App a
// moment to draw, and asks the host for its home-screen widgets (the widget programs run on each
// new minute); every few hours it opens the calendar and comes back to the dashboard, so
// screens are built and torn down while timers, reminders and background runs come due.
//   node soak_walk.mjs <host url> <seconds to the start> <hours> <minutes per step> <out dir>
// The clock first jumps to the start (the caller picks a school day's early morning).
// Output (one JSON line): {"steps", "hoursMoved", "framesSeen", "widgetAnswers", "slowestStepMs",
// "screenAtEnd", "shots", "errors"}; framesSeen: the steps and screen visits the page saw a new
// frame in.
import { join } from 'node:path';
import { openPhone, runWalk } from './walk.mjs';

const [url, startArg, hoursArg, stepArg, outDir] = process.argv.slice(2);
const startSeconds = Number(startArg);
const hours = Number(hoursArg);
const stepMinutes = Number(stepArg);
if (!url || !(startSeconds >= 0) || !(hours > 0) || !(stepMinutes > 0) || !outDir) {
  console.error('usage: node soak_walk.mjs <host url> <seconds to the start> <hours> <minutes per step> <out dir>');
  process.exit(2);
}

const result = { steps: 0, hoursMoved: 0, framesSeen: 0, widgetAnswers: 0, slowestStepMs: 0,
                 screenAtEnd: false, shots: [], errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { outDir, result });
  const { page, version, newerFrame } = phone;
  // Moves the App's clock ahead (the host's test hook: is the host run with --test-hooks?).
  const advance = (seconds) => phone.post('/__test/advance-clock', { seconds });
  const widgets = () => page.evaluate(async () => {
    const r = await fetch('/widgets');
    return r.ok ? (await r.json()).widgets.length : -1;
  });
  // A jump through the route menu, not waiting for the screen (its frame is counted instead).
  const go = async (route) => {
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
  };
  // The whole page, listed by its path.
  const shoot = async (name) => {
    const file = join(outDir, `${name}.png`);
    await page.screenshot({ path: file });
    result.shots.push(file);
  };
  // The page open on the phone's screen (given a minute on a busy machine).
  const open = async () => {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForSelector('#screen .pl-screen', { timeout: 60000 });
  };

  await open();
  await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null,
                             { timeout: 20000 });
  if (startSeconds > 0) await advance(startSeconds);
  await shoot('start');

  const steps = Math.round((hours * 60) / stepMinutes);
  const stepsPerVisit = Math.max(1, Math.round(180 / stepMinutes));  // every three hours
  for (let i = 1; i <= steps; i++) {
    const started = Date.now();
    const before = await version();
    await advance(stepMinutes * 60);
    // Most steps change nothing on the dashboard and draw nothing, so the wait is short; a frame
    // that comes after it is still seen once the widgets have answered.
    const drawn = await newerFrame(before, 300);
    if ((await widgets()) >= 0) result.widgetAnswers++;
    if (drawn || (await version()) > before) result.framesSeen++;
    // The demo backend's day does not move with the host's clock, so most steps change nothing on
    // screen; the visits always draw.
    if (i % stepsPerVisit === 0) {
      await go('/calendar-screen');
      if (await newerFrame(await version(), 5000)) result.framesSeen++;
      await go('/home-screen');
      if (await newerFrame(await version(), 5000)) result.framesSeen++;
    }
    if (!(await page.$('#screen .pl-screen'))) throw new Error(`the phone's screen is gone after step ${i}`);
    result.steps = i;
    result.hoursMoved = (i * stepMinutes) / 60;
    result.slowestStepMs = Math.max(result.slowestStepMs, Date.now() - started);
    if (i % Math.round(360 / stepMinutes) === 0) await shoot(`after-${result.hoursMoved}h`);
  }
  // The host still answers a fresh page, and draws the phone on it.
  await open();
  result.screenAtEnd = true;
  await shoot('end');
}, { screenOnError: false });
process.exit(result.errors.length ? 1 : 0);
