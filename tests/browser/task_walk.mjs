// Opens the new-entry hub of a signed-in student from the tab bar's middle button in headless
// Chromium, types a task title, chooses a weekly repeat on Mondays and picks a subject from the
// subject sheet. Saves a PNG of the phone at each step, "<theme>_<step>.png".
//   node task_walk.mjs <host url> <out dir> <theme name> <task title>
// Output (one JSON line): {"shots": [{"step", "file", "texts"}], "repeat", "subjectSheet": {"doneRight"
// (the right edge of its "Done" as a share of the screen's width), "rows" (texts shown under its title)},
// "subject" (the one picked), "weekdaySelected" (the first weekday chip changed colour on a tap),
// "errors"}.
import { join } from 'node:path';
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, title } = walkArguments('task_walk.mjs', ['url', 'outDir', 'theme', 'title']);

const result = { shots: [], repeat: false, subjectSheet: { doneRight: 0, rows: [] }, subject: '', errors: [] };
let phone;
await runWalk(result, async (browser) => {
  // On a loaded machine the frame that brings what is to be tapped can come after a pause that
  // looked settled: a tap looks for it for 10 s, and a screen may take 40 s to settle.
  phone = await openPhone(browser, url, { theme, outDir, result, settleTimeout: 40000, tapTries: 20, shotTexts: Infinity,
                                          signInFromEnv: true, shotName: (step, th) => `${th}_${step}.png` });
  const { page, send } = phone;
  const shoot = (step) => phone.shoot({ step }, step);
  // A tap on the tappable element on top whose text is `text`, else the smallest one holding it.
  const tap = (text) => phone.tap(text, { orContains: true });
  const waitFor = (text) => phone.waitForText(text, 40000);

  await phone.open();
  // The tab bar's middle button opens the hub as a sheet over the home screen.
  await page.waitForTimeout(1500);
  await shoot('home');
  const plus = (await phone.addButton())?.id;
  if (!plus) throw new Error('no add button at the bottom of the screen');
  await send({ type: 'tap', id: plus }, { settled: false });
  await waitFor('Save task');
  await page.waitForTimeout(800);  // the sheet slides up
  await shoot('hub');

  const input = await page.$eval('#screen input', (el) => el.id);
  await send({ type: 'text', id: input, text: title }, { settled: false });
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
}, { failedShot: join(outDir, `${theme}_failed.png`) });
