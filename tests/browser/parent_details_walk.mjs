// A task's follow-up tag and private note in headless Chromium.
//   parent: the demo parent signs in, opens the demo student's task from the schedule's day
//           grid, tags it for follow-up, writes a note and goes back; the schedule then loads
//           the day again from the backend (a day forward and back) and the page is reloaded;
//           the task opens with the tag and the note kept. The Follow-ups tab lists the task
//           (and under which of the filters Tonight, Tomorrow and Overdue it shows); untagged, it
//           leaves the list once the list is fetched again.
//   student: the demo student (signed in on this phone before) opens the same task from the
//           task list; the output lists the page's texts so that the test can look for the note.
//   node parent_details_walk.mjs <host url> <out dir> <theme> parent <email> <password> <note>
//   node parent_details_walk.mjs <host url> <out dir> <theme> student
// Output (one JSON line): {"signedIn", "opened", "tagged", "back", "kept", "noteKept", "listed",
// "filters": {"Tonight", "Tomorrow", "Overdue"}, "leftWhenDone", "studentTask", "texts", "fields",
// "shots", "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

const [url, outDir, theme, role, email, password, note] = process.argv.slice(2);
if (!url || !outDir || !theme || (role !== 'student' && (role !== 'parent' || !email || !password || !note))) {
  console.error('usage: node parent_details_walk.mjs <host url> <out dir> <theme> parent <email> <password> <note>\n' +
                '       node parent_details_walk.mjs <host url> <out dir> <theme> student');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
// Due today at 17:00 in the demo seed, so it is on today's day grid whenever the walk runs (in the
// student's task list it is under "Overdue" from 17:00).
const taskTitle = 'Finish the algebra worksheet';
const noteHint = 'Add a private note for yourself...';

const browser = await launchChromium();
const result = { signedIn: false, opened: false, tagged: false, back: false, kept: false, noteKept: false,
                 listed: false, filters: {}, leftWhenDone: false, studentTask: false, texts: [], fields: [], shots: [], errors: [] };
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
  // A tap on the smallest shown tappable element of the page in front whose text holds `text`
  // (or that `selector` names), sent as the page sends it.
  const tapWhere = async (pick, arg, what) => {
    // What is to be tapped may still be on its way in (a page sliding in is inert until it is in
    // front): look again for a while.
    let id = null;
    for (let tries = 0; tries < 50 && !id; ++tries) {
      id = await page.evaluate(pick, arg);
      if (!id) await page.waitForTimeout(200);
    }
    if (!id) throw new Error(`nothing to tap: ${what} on a screen showing: ${(await screenText()).replace(/\s+/g, " ").slice(0, 400)}`);
    await page.evaluate(async (target) => {
      await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                              body: JSON.stringify({ type: 'tap', id: target }) });
    }, id);
    await settle();
  };
  // Shown: drawn and not hidden (a box that only passes its children on is shown through them).
  await page.addInitScript(() => {
    window.plannoraShown = (el) => !el.closest('[inert]') &&
      (el.checkVisibility({ visibilityProperty: true }) ||
       (getComputedStyle(el).display === 'contents' && [...el.children].some(window.plannoraShown)));
  });
  const tapText = (text) => tapWhere((t) => {
    const hits = [...document.querySelectorAll('#screen [data-tap]')]
      .filter((el) => window.plannoraShown(el) && (el.innerText || '').includes(t));
    hits.sort((a, b) => a.innerText.length - b.innerText.length);
    return hits.length ? hits[0].id : null;
  }, text, text);
  const tapNamed = (selector) => tapWhere((s) => {
    const targets = [...document.querySelectorAll(s)]
      .map((el) => (el.matches('[data-tap]') ? el : (el.querySelector('[data-tap]') || el.closest('[data-tap]'))))
      .filter((el) => el && window.plannoraShown(el));
    return targets.length ? targets[0].id : null;
  }, selector, selector);
  // A tap on the spot of a label that is only part of what takes the tap (one segment of a
  // switch), as a finger would press it.
  const tapLabel = async (label) => {
    const spot = await page.evaluate((l) => {
      const hits = [...document.querySelectorAll('#screen span, #screen div')]
        .filter((el) => (el.innerText || '').trim() === l && window.plannoraShown(el) && el.closest('[data-tap]'));
      if (!hits.length) return null;
      const text = hits[hits.length - 1], tappable = text.closest('[data-tap]');
      const t = text.getBoundingClientRect(), b = tappable.getBoundingClientRect();
      return { id: tappable.id, fx: (t.left + t.width / 2 - b.left) / b.width, fy: (t.top + t.height / 2 - b.top) / b.height };
    }, label);
    if (!spot) throw new Error(`no label to tap: ${label}`);
    await page.evaluate(async (m) => {
      await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                              body: JSON.stringify({ type: 'tap', ...m }) });
    }, spot);
    await settle();
  };
  const noteField = () => page.locator(`#screen [placeholder="${noteHint}"]`).first();
  const shoot = async (name) => {
    await settle();
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 16);
    result.shots.push({ file, texts });
  };
  const start = async () => {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
    await settle();
  };

  await start();
  if (role === 'student') {
    await go('/home-screen');
    await page.waitForTimeout(1500);
    await settle();
    await go('/activities-screen/tasks-screen');
    await shows(taskTitle, 10000);
    // The list draws again once its answer is in; a tap on the row it replaced is lost.
    await page.waitForTimeout(1500);
    await settle();
    // Due today at 17:00: in the evening the task is under "Overdue", not in the upcoming list.
    if (!(await shows(taskTitle, 2000))) {
      await tapLabel('Overdue');
      await shows(taskTitle);
    }
    await tapText(taskTitle);
    result.studentTask = await shows('Progress rate', 8000);
    if (!result.studentTask) {
      await tapText(taskTitle);
      result.studentTask = await shows('Progress rate');
    }
    result.texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean);
    result.fields = await page.$$eval('#screen input, #screen textarea', (all) => all.map((f) => f.value));
    await shoot('student_task');
  } else {
    await go('/login-screen');
    await shows('Welcome back!');
    await page.locator('#screen input[placeholder="Enter your email"]').first().fill(email);
    await settle();
    await page.locator('#screen input[placeholder="Enter password"]').first().fill(password);
    await settle();
    await tapText('Continue');
    result.signedIn = await shows('Profile');

    // The schedule offers its tour once, over the day grid.
    const toSchedule = async () => {
      await go('/parent-portal-schedule-screen');
      if (await shows('How to read this calendar', 3000)) await tapText('Skip');
    };
    const openTask = async () => {
      await toSchedule();
      await shows(taskTitle);
      await settle();
      await tapText(taskTitle);
      if (await shows('JUST FOR YOU', 8000)) return true;
      // Under load a tap can still be lost to a rebuild between frame and tap (the host drops a
      // tap on an element id that went stale): tap the chip once more, as a person would.
      await tapText(taskTitle);
      return shows('JUST FOR YOU');
    };
    result.opened = await openTask();
    await shoot('task_details');
    await tapText('Tag for follow-up');
    result.tagged = await shows('Check in tonight');
    await noteField().click();
    await noteField().fill(note);
    await settle();
    await shoot('task_tagged');
    await tapNamed('#screen [aria-label="Back"]');
    result.back = await page.waitForFunction(() => !(document.querySelector('#screen').innerText || '').includes('JUST FOR YOU'),
                                             null, { timeout: 10000 }).then(() => true, () => false);
    await shoot('after_back');

    // The task opened from the schedule lives under the Follow-ups tab: closing it lands there,
    // and the list takes the tagged task in once the backend has it.
    await go('/parent-portal-follow-ups-screen');
    result.listed = await shows(taskTitle);
    await shoot('follow_ups');
    for (const filter of ['Tonight', 'Tomorrow', 'Overdue']) {
      // The chips scroll sideways and the last ones start out of view: a finger brings one in first.
      await page.evaluate((t) => {
        const chip = [...document.querySelectorAll('#screen [data-tap]')]
          .filter((el) => window.plannoraShown(el) && (el.innerText || '').includes(t))
          .sort((a, b) => a.innerText.length - b.innerText.length)[0];
        chip?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      }, filter);
      await settle();
      await tapText(filter);
      await page.waitForTimeout(800);
      await settle();
      result.filters[filter] = (await screenText()).includes(taskTitle);
    }
    await tapText('All');
    await shows(taskTitle);

    // The day again from the backend (its answer replaces what this phone remembered), then the
    // whole page again.
    await toSchedule();
    await tapNamed('#screen [aria-label="Next day"]');
    await tapNamed('#screen [aria-label="Previous day"]');
    await page.reload({ waitUntil: 'load' });
    await start();
    if (await openTask()) {
      result.kept = (await screenText()).includes('Check in tonight') && !(await screenText()).includes('Tag for follow-up');
      result.noteKept = (await noteField().inputValue()) === note;
    }
    await shoot('task_kept');

    // Done with it: untagged, the task stays in the list until the list is fetched again, then
    // leaves it.
    await tapText('Check in tonight');
    await shows('Tag for follow-up');
    await tapNamed('#screen [aria-label="Back"]');
    await go('/parent-portal-follow-ups-screen');
    await tapText('Tomorrow');
    await tapText('All');
    result.leftWhenDone = await page.waitForFunction(
      (t) => !(document.querySelector('#screen').innerText || '').includes(t), taskTitle, { timeout: 10000 })
      .then(() => true, () => false);
    await shoot('follow_ups_done');
  }
} catch (e) {
  result.errors.push(String(e && e.stack || e));
} finally {
  await browser.close();
}
console.log(JSON.stringify(result));
