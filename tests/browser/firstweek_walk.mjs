// What a student's first week finds, walked in headless Chromium as the demo student:
//  - every scrolling page under the tab bar, scrolled to its end, has nothing tappable left
//    under the floating bar (each element's middle answers a hit test with the element itself);
//  - "Add Classes" on the schedule list is tapped where it shows and opens the class form;
//  - the time format is changed and the page left at once; after a reload the app still shows
//    the new format (the test then reads it from the backend);
//  - a subject is added from the task form's subject picker and the task is saved with it;
//  - the assistant answers "what's due this week?" typed for real, and its field is empty after
//    Send.
// Saves a PNG of the phone per step, suffixed with the theme.
//   node firstweek_walk.mjs <host url> <out dir> <theme name> <walk|look>
// "look" only checks the pages and shoots them.
// Output (one JSON line): {"shots": [...], "covered": {route: [texts]}, "addClassesOpened",
// "timeFormatLeft", "taskSaved", "subjectChosen", "questionAnswered", "fieldClearedAfterSend",
// "nextLetterAlone", "errors"}.
import { join } from 'node:path';
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode } = walkArguments('firstweek_walk.mjs', ['url', 'outDir', 'theme', 'mode']);

// The pages a student reaches under the tab bar.
const routes = [
  '/home-screen', '/activities-screen', '/activities-screen/schedule-screen', '/activities-screen/classes-screen',
  '/activities-screen/exam-screen', '/activities-screen/tasks-screen', '/activities-screen/holidays-screen',
  '/activities-screen/xtra-screen', '/activities-screen/settings-screen',
  '/activities-screen/settings-screen/general-screen', '/activities-screen/settings-screen/personalize-screen',
  '/activities-screen/settings-screen/reminder-notification-screen', '/activities-screen/settings-screen/about-screen',
  '/activities-screen/settings-screen/manage-subject-screen', '/activities-screen/settings-screen/clear-account-data-screen',
  '/add-new-event-screen',
];

const result = { shots: [], covered: {}, addClassesOpened: false, timeFormatLeft: false, taskSaved: false,
                 subjectChosen: false, questionAnswered: false, fieldClearedAfterSend: false, nextLetterAlone: false,
                 errors: [] };
let phone;
await runWalk(result, async (browser) => {
  // Shots are listed by route and file.
  phone = await openPhone(browser, url, { theme, outDir, result, signInFromEnv: true,
                                          shotEntry: ({ route }, file) => ({ route, file }) });
  const { page, go, settle, shoot } = phone;
  const waitForText = (text, timeout = 15000) => phone.waitForText(text, timeout);
  // A real click in the middle of what shows `text` on the page in front: whatever covers it
  // (the floating tab bar) takes the click instead.
  const press = (text) => phone.press(text);
  // Types into the field showing `placeholder` on the page in front (pages under it keep theirs).
  const fillField = async (placeholder, text) => {
    const id = await page.evaluate((p) => {
      const el = [...document.querySelectorAll('#screen input, #screen textarea')]
        .find((f) => f.getAttribute('placeholder') === p && !f.closest('[inert]'));
      return el ? el.id : null;
    }, placeholder);
    if (!id) throw new Error(`no field "${placeholder}"`);
    await page.fill(`#${id}`, text);
  };
  // Scrolls every vertical scroll view of the screen to its end, then lists the tappable
  // elements whose middle is in view but answers a hit test with something else.
  const coveredAtTheEnd = async () => {
    // A paged list loads more at its end: scroll on until it stops growing (a bounded number
    // of pages).
    let heights = '';
    for (let pass = 0; pass < 60; ++pass) {
      const now = await page.$$eval('#screen [data-scroll="y"]', (els) => {
        for (const el of els) el.scrollTop = el.scrollHeight;
        return els.map((el) => el.scrollHeight).join(',');
      });
      if (pass >= 2 && now === heights) break;
      heights = now;
      await page.waitForTimeout(300);
      await settle();
    }
    return page.evaluate(() => {
      const screen = document.querySelector('#screen .pl-screen').getBoundingClientRect();
      const inside = (x, y, r) => x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
      const out = [];
      for (const el of document.querySelectorAll('#screen [data-tap]')) {
        // A link that wraps over two lines is judged by its first line's box.
        const r = el.getClientRects()[0];
        if (!r || r.width < 2 || r.height < 2) continue;
        const x = r.left + r.width / 2, y = r.top + r.height / 2;
        if (!inside(x, y, screen)) continue;
        let clipped = false;
        for (let a = el.parentElement; a && a.id !== 'screen'; a = a.parentElement) {
          const style = getComputedStyle(a);
          if ((style.overflowY !== 'visible' || style.overflowX !== 'visible') && !inside(x, y, a.getBoundingClientRect())) {
            clipped = true;
            break;
          }
          if (a.getAttribute('aria-hidden') === 'true' || a.inert) {
            clipped = true;  // a page under the one shown
            break;
          }
        }
        if (clipped) continue;
        const hit = document.elementFromPoint(x, y);
        if (!hit || !el.contains(hit)) out.push((el.innerText || el.getAttribute('aria-label') || el.id).trim().slice(0, 40));
      }
      return out;
    });
  };

  await phone.open();
  for (const route of routes) {
    await go(route);
    await page.waitForTimeout(500);
    await settle();
    let covered = await coveredAtTheEnd();
    // What the tab bar hides stays hidden; a page still sliding in or a list still loading
    // on a busy machine is looked at again once it has had time to finish.
    if (covered.length) {
      await page.waitForTimeout(1500);
      await settle();
      covered = await coveredAtTheEnd();
    }
    if (covered.length) result.covered[route] = covered;
    await shoot(route, `end_${route.split('/').filter(Boolean).join('_')}`);
  }

  if (mode === 'walk') {
    // "Add Classes" on the schedule list, tapped where it shows.
    await go('/activities-screen/schedule-screen');
    await waitForText('Add Classes');
    await settle();
    await press('Add Classes');
    try {
      await waitForText('Save Class', 10000);
      result.addClassesOpened = true;
    } catch {
      result.addClassesOpened = false;
    }
    await settle();
    await shoot('/add-new-event-screen', 'add_classes_opened');

    // The time format changed and the page left at once.
    await go('/activities-screen/settings-screen/personalize-screen');
    await waitForText('24 hrs (Eg. 15:00)');
    await press('24 hrs (Eg. 15:00)');
    await page.selectOption('#route-menu', '/activities-screen');
    await page.click('#route-form button[type=submit]');
    result.timeFormatLeft = true;
    await page.waitForTimeout(1500);
    await phone.open();
    await go('/activities-screen/settings-screen/personalize-screen');
    await settle();
    await shoot('/activities-screen/settings-screen/personalize-screen', 'personalize_after_reload');

    // A subject added from the task form, and the task saved with it.
    await go('/add-new-event-screen');
    await waitForText('Save task');
    await fillField('Task Title', 'Titration write-up');
    await press('Select subject');
    await waitForText('Add new subject');
    await settle();
    await press('Add new subject');
    await waitForText('New subject');
    await settle();
    await fillField('Subject name', 'Chemistry Lab');
    await settle();
    await shoot('/add-new-event-screen', 'task_form_new_subject');
    await press('Save');
    await phone.waitForGone('New subject', 10000);
    await settle();
    result.subjectChosen = (await phone.text()).includes('Chemistry Lab');
    await shoot('/add-new-event-screen', 'task_form_subject_chosen');
    // The date picker opens on today: OK takes it.
    // A tap landing while a sheet still closes goes nowhere: again until the dialog shows.
    // (Only an OK in front counts: the hub's other pages keep their own, inert.)
    const okInFront = () => page.evaluate(() => [...document.querySelectorAll('#screen [data-tap]')]
      .some((el) => !el.closest('[inert]') && (el.innerText || '').trim() === 'OK'));
    for (let i = 0; i < 3 && !(await okInFront()); ++i) {
      await press('Select date');
      await waitForText('OK', 5000).catch(() => {});
      await settle();
    }
    // A tap landing while the dialog still opens goes nowhere: again until it closes.
    // (A dialog still closing may go between the look and the tap: then there is nothing to tap.)
    for (let i = 0; i < 3 && (await okInFront()); ++i) {
      await press('OK').catch(async (e) => { if (await okInFront()) throw e; });
      await settle();
    }
    // A tap landing while the dialog's last frame still replaces the page goes nowhere: the form
    // keeps what was typed, and Save is tapped again (a save clears the form).
    await settle();
    for (let i = 0; i < 3 && !result.taskSaved; ++i) {
      const kept = await page.evaluate(() => [...document.querySelectorAll('#screen input')]
        .some((f) => f.value === 'Titration write-up' && !f.closest('[inert]')));
      if (i > 0 && !kept) break;
      await press('Save task');
      result.taskSaved = await waitForText('Saved', 10000).then(() => true, () => false);
    }
    await settle();
    await shoot('/add-new-event-screen', 'task_saved');

    // The assistant: a question typed for real is answered (no proposal), and the field is
    // empty after Send, so one more letter does not send the question again.
    await go('/home-screen');
    await settle();
    // The page in front's own elements (the pages under it stay in the document, inert).
    const inFront = (selector) => page.locator(`${selector}:not([inert] *)`);
    const assistant = inFront('#screen [aria-label="Assistant"]').first();
    if (await assistant.count()) {
      await assistant.click();
      await page.waitForSelector('#screen [aria-label="Chat history"]', { timeout: 20000 });
      await settle();
      const field = inFront('#screen input, #screen textarea').last();
      await field.click();
      await page.keyboard.type("what's due this week?", { delay: 20 });
      await settle();
      await press('Send');
      await page.waitForFunction(() => /Due this week|Nothing is due this week/.test(document.querySelector('#screen').innerText || ''),
                                 null, { timeout: 20000 }).catch(() => {});
      await settle();
      const text = await phone.text();
      result.questionAnswered = /Due this week|Nothing is due this week/.test(text) &&
                                !(await page.$('#screen [aria-label="Accept"]'));
      result.fieldClearedAfterSend = (await field.inputValue()) === '';
      await field.click();
      await page.keyboard.type('x');
      await settle();
      result.nextLetterAlone = (await field.inputValue()) === 'x';
      await shoot('/home-screen', 'assistant_question');
    }
  }
}, { failedShot: join(outDir, `failed_${theme}.png`) });
