// Walks the study assistant in headless Chromium as a signed-in student. With "capture" it
// starts on the dashboard's quick-capture card (shown on a day with classes and no task): a typed
// task is read back in the confirmation sheet, added, and shown on the dashboard. Then it opens
// the assistant from the tab bar, asks for a task in plain English, accepts the proposal, asks for
// a weekly class on two days, moves one day's times an hour later in the adjust sheet and adds
// both, closes the sheet and finds the task on the dashboard; then reloads the App and finds the
// conversation in the history list. Saves PNGs of the phone, suffixed with the theme.
//   node chat_walk.mjs <host url> <out dir> <theme name> <walk|look> [task sentence] [capture]
// "look" only opens the assistant on the latest conversation and its history and shoots them.
// Output (one JSON line): {"shots": [{"file", "texts"}], "captureCard", "captureProposed",
// "captureAdded", "opened", "proposed", "accepted", "onDashboard", "classProposed",
// "classAdjusted", "classAccepted", "history", "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInOnFirstOpen } from './sign_in.mjs';

const [url, outDir, theme, mode, taskSentence = 'add maths homework due friday at 5pm', capture = ''] = process.argv.slice(2);
const signIn = signInOnFirstOpen();
if (!url || !outDir || !theme || !mode) {
  console.error('usage: node chat_walk.mjs <host url> <out dir> <theme name> <walk|look>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const browser = await launchChromium();
const result = { shots: [], captureCard: false, captureProposed: false, captureAdded: false,
                 opened: false, proposed: false, accepted: false, onDashboard: false,
                 classProposed: false, classAdjusted: false, classAccepted: false, history: false, errors: [] };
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
  const open = async (ready = 'tasks done') => {
    await page.goto(url, { waitUntil: 'load' });
    await signIn(page);
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await waitForText(ready, 30000);
    await settle();
  };
  const hasLabel = (label, timeout = 20000) =>
    page.waitForSelector(`#screen [aria-label="${label}"]`, { timeout }).then(() => true, () => false);

  if (mode === 'walk' && capture === 'capture') {
    // Quick capture: the day has classes and no task, so the card asks what is due.
    await open('VEXA AI');
    const field = await page.evaluate(() => {
      const box = document.querySelector('#screen [aria-label^="What\'s due for"]');
      const input = box && (box.matches('input, textarea') ? box : box.querySelector('input, textarea'));
      return input ? input.id : null;
    });
    result.captureCard = field !== null;
    await shoot('capture_card');
    if (field) {
      await send({ type: 'text', id: field, text: 'reading homework due today at 11pm' });
      await settle();
      await send({ type: 'action', id: field, action: 'send' });
      await settle();
      result.captureProposed = await waitForText("Here's what Vexa got") && await hasLabel('Due date') &&
                               await hasLabel('Change details') && await hasLabel('Add task');
      await shoot('capture_sheet');
    }
    if (result.captureProposed) {
      await tapLabel('Add task');
      const added = async () => {
        const text = await screenText();
        return !text.includes("Here's what Vexa got") && text.includes('Reading homework');
      };
      for (let i = 0; i < 40 && !(result.captureAdded = await added()); ++i) await page.waitForTimeout(250);
      await shoot('capture_added');
    }
  }

  await open();
  await tapLabel('Assistant');
  // The assistant's own sheet: its history button (the dashboard's card also says "Vexa").
  result.opened = await hasLabel('Chat history');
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
    // A class on two days comes as two proposals: move Thursday's an hour later, then add both.
    await ask('biology class on tuesdays and thursdays from 9 to 10am');
    result.classProposed = await hasLabel('add all 2');
    await settle();
    await shoot('chat_class_proposal');
    if (result.classProposed) {
      await tapLabel('adjust');
      if (await waitForText('Adjust suggestions')) {
        for (const field of ['Start time', 'End time']) {
          // The last card's (Thursday's). On a busy machine a tap while the picker still opens
          // can land on its barrier and close it unchanged: then open it again.
          for (let attempt = 0; attempt < 3; ++attempt) {
            if (!(await hasLabel('Hour +', 1000))) await tapLabel(field);
            if (!(await hasLabel('Hour +', 10000))) continue;
            await settle();
            await tapLabel('Hour +');
            if (await hasLabel('OK', 3000)) {
              await tapLabel('OK');
              await page.waitForFunction(() => !document.querySelector('#screen [aria-label="Hour +"]'), null,
                                         { timeout: 5000 }).catch(() => {});
              break;
            }
          }
        }
        await shoot('chat_class_adjust');
        await tapLabel('Save');
        const sheetGone = await page.waitForFunction(
          () => !(document.querySelector('#screen').innerText || '').includes('Adjust suggestions'), null, { timeout: 20000 })
          .then(() => true, () => false);
        result.classAdjusted = sheetGone && await waitForText('Thu · 10–11am');
      }
      await tapLabel('add all 2');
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
