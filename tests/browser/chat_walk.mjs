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
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode, taskSentence = 'add maths homework due friday at 5pm', capture = '' } =
  walkArguments('chat_walk.mjs', ['url', 'outDir', 'theme', 'mode', 'taskSentence?', 'capture?']);

const result = { shots: [], captureCard: false, captureProposed: false, captureAdded: false,
                 opened: false, proposed: false, accepted: false, onDashboard: false,
                 classProposed: false, classAdjusted: false, classAccepted: false, history: false, errors: [] };
await runWalk(result, async (browser) => {
  // The assistant's sheets slide and fade: a longer quiet moment before a screen counts as settled.
  const phone = await openPhone(browser, url, { theme, outDir, result, quiet: 600, shotTexts: 20, signInFromEnv: true });
  const { page, settle, send, hasLabel } = phone;
  const waitForText = (text, timeout = 20000) => phone.hasText(text, timeout);
  // The tappable element carrying `label` (the last one in the page: sheets lie above the tabs).
  const tapLabel = (label) => phone.tapLabel(label, { outermost: true });
  // Types into the chat's field (the last text field of the page) and sends it.
  const ask = async (text) => {
    await phone.type(text);
    await tapLabel('Send');
  };
  const shoot = (name) => phone.shoot(null, name);
  const open = async (ready = 'tasks done') => {
    await phone.open();
    await waitForText(ready, 30000);
    await settle();
  };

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
      await send({ type: 'action', id: field, action: 'send' });
      result.captureProposed = await waitForText("Here's what Vexa got") && await hasLabel('Due date') &&
                               await hasLabel('Change details') && await hasLabel('Add task');
      await shoot('capture_sheet');
    }
    if (result.captureProposed) {
      await tapLabel('Add task');
      const added = async () => {
        const text = await phone.text();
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
        const sheetGone = await phone.waitForGone('Adjust suggestions').then(() => true, () => false);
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
    const hasTask = async () => (await phone.text()).includes('Maths homework');
    for (let i = 0; i < 20 && !(result.onDashboard = await hasTask()); ++i) await page.waitForTimeout(250);
    // The week's sections are read when the dashboard opens: open it afresh for them.
    if (!result.onDashboard) await open();
    for (const section of ['TOMORROW', 'LATER THIS WEEK']) {
      if (result.onDashboard = await hasTask()) break;
      await waitForText(section, 5000);
      const id = await phone.findTappable(section, { contains: true, covered: true });
      if (!id) continue;
      await phone.tapId(id);
      // A section's entries can arrive after the tap settled when the machine is busy.
      for (let i = 0; i < 20 && !(result.onDashboard = await hasTask()); ++i) await page.waitForTimeout(250);
    }
    await shoot('dashboard_after_chat');
  } else {
    await tapLabel('Chat history');
    result.history = await waitForText('Chats') && await waitForText('add maths homework');
    await shoot('chat_history');
  }
});
