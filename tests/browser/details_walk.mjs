// Walks the entry detail pages of the demo student in headless Chromium: a task opened from the
// task list and completed (the confetti and the tick animation play in the page), an exam opened
// from the exam list and given a score through the score sheet. Saves a PNG of the phone per
// screen, suffixed with the theme.
//   node details_walk.mjs <host url> <out dir> <theme name> <walk|look>
// "look" only opens each page and saves its picture.
// Output (one JSON line): {"shots", "taskOpened", "completed", "confetti", "lottie", "examOpened",
// "scoreSaved", "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInOnFirstOpen } from './sign_in.mjs';

const [url, outDir, theme, mode] = process.argv.slice(2);
const signIn = signInOnFirstOpen();
if (!url || !outDir || !theme || !mode) {
  console.error('usage: node details_walk.mjs <host url> <out dir> <theme name> <walk|look>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

// Due two days from now in the demo seed, so it is upcoming whenever the walk runs.
const taskTitle = 'Write up the enzyme lab report';
const examTitle = 'Biology mid-term';

const browser = await launchChromium();
const result = { shots: [], taskOpened: false, completed: false, confetti: false, lottie: false, examOpened: false, scoreSaved: false, errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') result.errors.push(m.text()); });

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
  // The smallest tappable element whose text holds `text`.
  const tapText = async (text) => {
    const handle = await page.evaluateHandle((t) => {
      const rows = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').includes(t));
      return rows.sort((a, b) => a.innerText.length - b.innerText.length)[0] || null;
    }, text);
    const element = handle.asElement();
    if (!element) throw new Error(`nothing to tap holds "${text}"`);
    await tapElement(element);
  };

  await open();
  // The dashboard loads the user's settings (the celebration follows the "task_confetti" one).
  await go('/home-screen');
  await page.waitForTimeout(1500);
  await settle();
  await go('/activities-screen/tasks-screen');
  await waitForText(taskTitle);
  await settle();
  await tapText(taskTitle);
  await waitForText('Progress rate');
  await settle();
  result.taskOpened = (await screenText()).includes(taskTitle);
  await shoot('/activities-screen/tasks-screen/task-details-screen', 'task_details');
  if (mode === 'walk') {
    await tapText('Mark as Completed');
    await waitForText('Mark as incomplete');
    result.completed = true;
    // The celebration plays only when the user's "task_confetti" setting has been loaded and is on.
    try {
      await page.waitForSelector('#screen .pl-celebration[data-kind=confetti] canvas', { timeout: 5000 });
      result.confetti = true;
      await page.waitForSelector('#screen .pl-celebration[data-kind=lottie] svg', { timeout: 5000 });
      result.lottie = true;
    } catch {
      result.celebrationMarkers = await page.evaluate(() => document.querySelectorAll('[data-pl-confetti], [data-pl-lottie]').length);
    }
    await page.waitForTimeout(700);
    await shoot('/activities-screen/tasks-screen/task-details-screen', 'task_completed');
    // The celebration ends by itself.
    if (result.confetti) await page.waitForFunction(() => !document.querySelector('#screen .pl-celebration'), null, { timeout: 10000 });
  }

  await go('/activities-screen/exam-screen');
  await waitForText(examTitle);
  await settle();
  await tapText(examTitle);
  await waitForText('Revision Tasks');
  await settle();
  result.examOpened = true;
  await shoot('/activities-screen/exam-screen/subject-details-screen', 'exam_details');
  if (mode === 'walk') {
    await tapText('Add Score');
    await waitForText('Score Type');
    await settle();
    await page.locator('#screen input').first().fill('85');
    await page.waitForTimeout(300);
    await shoot('/activities-screen/exam-screen/subject-details-screen', 'score_sheet');
    await tapText('Save');
    await waitForText('Exam Score');
    await page.waitForFunction(() => /85\s*%/.test(document.querySelector('#screen').innerText || ''), null, { timeout: 15000 });
    result.scoreSaved = true;
    await settle();
    await shoot('/activities-screen/exam-screen/subject-details-screen', 'exam_scored');
  }
  console.log(JSON.stringify(result));
} catch (e) {
  result.errors.push(String(e));
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
}
