// Walks the study assistant in headless Chromium as a signed-in student: opens it from the tab
// bar, asks for a task in plain English, accepts the proposal, closes the sheet and finds the
// task on the dashboard; then asks for a weekly class and accepts it; then reloads the App and
// finds the conversation in the history list. Saves PNGs of the phone, suffixed with the theme.
//   node chat_walk.mjs <host url> <out dir> <theme name> <walk|look> [task sentence]
// "look" only opens the assistant on the latest conversation and its history and shoots them.
// Output (one JSON line): {"shots": [{"file", "texts"}], "opened", "proposed", "accepted",
// "onDashboard", "classProposed", "classAccepted", "history", "errors"}.
import { chromium } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInOnFirstOpen } from './sign_in.mjs';

const [url, outDir, theme, mode, taskSentence = 'add maths homework due friday at 5pm'] = process.argv.slice(2);
const signIn = signInOnFirstOpen();
if (!url || !outDir || !theme || !mode) {
  console.error('usage: node chat_walk.mjs <host url> <out dir> <theme name> <walk|look>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const result = { shots: [], opened: false, proposed: false, accepted: false, onDashboard: false,
                 classProposed: false, classAccepted: false, history: false, errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));

  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const waitForText = (text, timeout = 20000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout })
      .then(() => true, () => false);
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 600;
  }, null, { timeout: 20000, polling: 50 });
  const send = (body) => page.evaluate(async (b) => {
    await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(b) });
  }, body);
  // The tappable element carrying `label` (the last one in the page: sheets lie above the tabs).
  const tapLabel = async (label) => {
    const id = await page.evaluate((l) => {
      const boxes = [...document.querySelectorAll(`#screen [aria-label="${l}"]`)];
      const box = boxes[boxes.length - 1];
      if (!box) return null;
      const tappable = box.matches('[data-tap]') ? box : box.querySelector('[data-tap]') || box.closest('[data-tap]');
      return tappable ? tappable.id : null;
    }, label);
    if (!id) throw new Error(`nothing tappable is labelled "${label}"`);
    await send({ type: 'tap', id });
    await settle();
  };
  // Types into the chat's field (the last text field of the page) and sends it.
  const ask = async (text) => {
    const id = await page.$$eval('#screen input, #screen textarea', (els) => (els.length ? els[els.length - 1].id : null));
    if (!id) throw new Error('no text field to type into');
    await send({ type: 'text', id, text });
    await settle();
    await tapLabel('Send');
  };
  const shoot = async (name) => {
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 20);
    result.shots.push({ file, texts });
  };
  const open = async () => {
    await page.goto(url, { waitUntil: 'load' });
    await signIn(page);
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await waitForText('tasks done', 30000);
    await settle();
  };

  await open();
  await tapLabel('Assistant');
  result.opened = await waitForText('Vexa') && (await page.$('#screen [aria-label="Chat history"]')) !== null;
  await shoot('chat_open');

  if (mode === 'walk') {
    await ask(taskSentence);
    const proposal = () => page.waitForSelector('#screen [aria-label="Accept"]', { timeout: 20000 }).then(() => true, () => false);
    result.proposed = await waitForText('Maths homework') && await proposal();
    await settle();
    await shoot('chat_proposal');
    if (result.proposed) {
      await tapLabel('Accept');
      result.accepted = await waitForText('Added to your schedule');
      await shoot('chat_accepted');
    }
    await ask('biology class on tuesdays and thursdays from 9 to 10am');
    result.classProposed = await proposal();
    await settle();
    await shoot('chat_class_proposal');
    if (result.classProposed) {
      await tapLabel('Accept');
      result.classAccepted = await waitForText('Added to your timetable');
      await shoot('chat_class_accepted');
    }
    await tapLabel('Close');
    await settle();
    // The dashboard reloaded behind the sheet: the new task is in its day or its week (the
    // week's sections open on a tap).
    const hasTask = async () => (await screenText()).includes('Maths homework');
    for (let i = 0; i < 20 && !(result.onDashboard = await hasTask()); ++i) await page.waitForTimeout(250);
    // The week's sections are read when the dashboard opens: open it afresh for them.
    if (!result.onDashboard) await open();
    for (const section of ['TOMORROW', 'LATER THIS WEEK']) {
      if (result.onDashboard = await hasTask()) break;
      await waitForText(section, 5000);
      const id = await page.evaluate((t) => {
        const hits = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').includes(t));
        hits.sort((a, b) => a.innerText.length - b.innerText.length);
        return hits.length ? hits[0].id : null;
      }, section);
      if (!id) continue;
      await send({ type: 'tap', id });
      await settle();
      // A section's entries can arrive after the tap settled when the machine is busy.
      for (let i = 0; i < 20 && !(result.onDashboard = await hasTask()); ++i) await page.waitForTimeout(250);
    }
    await shoot('dashboard_after_chat');
  } else {
    await tapLabel('Chat history');
    result.history = await waitForText('Chats') && await waitForText('add maths homework');
    await shoot('chat_history');
  }
  console.log(JSON.stringify(result));
} catch (e) {
  result.errors.push(String(e));
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
}
