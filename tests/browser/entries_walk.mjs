// Saves one entry of each kind from the new-entry hub as a student does in headless Chromium, then
// looks for each on the dashboard and in its list, edits one of each and deletes the task series.
// After every step the walk asks the backend for the student's entries, so the caller can check
// that the rows follow what was done on the screen.
//   node entries_walk.mjs <host url> <backend url> <access token> <out dir> <theme name> <e-mail> <password> [look]
// The student signs in through the sign-in screen. Saves a PNG of the phone at
// each step, "<theme>_<step>.png". With "look" the phone already holds the session and the walk
// only looks: each edit screen (of the entries an earlier walk left) and the
// edit-scope sheet, shot and left without saving.
// Output (one JSON line): {"shots": [{"step", "file", "texts"}], "rows": [{"step", "entries": {kind:
// [{"title" (of its first occurrence), "titles" (of all its occurrences), "type", "reoccurring", "days",
// "occurrences", "subtasks", "photo", "start", "end"}]}}],
// "dashboard" (texts of the home screen after the saves), "lists": {kind: texts of its list},
// "scopeCards" (where the edit-scope sheet's two cards sat, each time it showed), "errors"}.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, backendUrl, token, outDir, theme, email, password, mode } =
  walkArguments('entries_walk.mjs', ['url', 'backendUrl', 'token', 'outDir', 'theme', 'email', 'password', 'mode?']);
const lookOnly = mode === 'look';
// The holiday's picture: a small PNG (8 by 8, blue).
const picture = join(outDir, 'holiday.png');
mkdirSync(outDir, { recursive: true });
writeFileSync(picture, Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAEUlEQVR4nGOQq7iDFTEMLQkA9VVcgUEvJ4sAAAAASUVORK5CYII=',
  'base64'));

// What each entry is called in this walk.
const names = {
  task: 'Vocabulary drill', subtasks: ['Learn ten words', 'Write sentences'], exam: 'Algebra final',
  holiday: 'Winter break', activity: 'Chess club',
  taskEdited: 'Vocabulary review', taskSeries: 'Vocabulary practice', examEdited: 'Algebra retake',
  holidayEdited: 'Ski trip', activityEdited: 'Chess team', demoTask: 'Finish the algebra worksheet',
};

const result = { shots: [], rows: [], dashboard: [], lists: {}, errors: [] };

// The student's entries of one kind at the backend, one record per series: occurrences are
// counted, and the series' fields read from its first occurrence.
const entries = async (kind) => {
  const answer = await fetch(`${backendUrl}/user-calendar/activities?entity_type=${kind}&order=present&page=1&limit=100`,
                             { headers: { Authorization: `Bearer ${token}` } });
  const body = await answer.json();
  const bySeries = new Map();
  for (const item of body.data || []) {
    const key = item.schedule_id || item.id;
    const seen = bySeries.get(key);
    if (seen) {
      seen.occurrences += 1;
      const title = (item.meta_data || {}).title || (item.meta_data || {}).name || (item.meta_data || {}).module || '';
      if (!seen.titles.includes(title)) seen.titles.push(title);
      continue;
    }
    const meta = item.meta_data || {};
    const title = meta.title || meta.name || meta.module || '';
    bySeries.set(key, {
      title, titles: [title], type: item.type || '', reoccurring: !!item.is_reoccuring,
      days: item.days || [], occurrences: 1, subtasks: (item.userSubTasks || []).map((s) => s.title).sort(),
      photo: meta.photo || meta.image || item.photo || '', start: item.start_time || '', end: item.end_time || '',
    });
  }
  return [...bySeries.values()];
};
const record = async (step) => {
  const kinds = {};
  for (const kind of ['TASK', 'EXAM', 'HOLIDAY', 'EXTRA']) kinds[kind] = await entries(kind);
  result.rows.push({ step, entries: kinds });
};

let phone;
await runWalk(result, async (browser) => {
  // On a loaded machine a screen may take up to 40 s to settle.
  phone = await openPhone(browser, url, { theme, outDir, result, settleTimeout: 40000, shotTexts: Infinity,
                                          shotName: (step, th) => `${th}_${step}.png` });
  const { page, settle, send, lines, go } = phone;
  const shoot = (step) => phone.shoot({ step }, step);
  const waitFor = (text, timeout = 20000) => phone.waitForText(text, timeout);
  const gone = (text, timeout = 20000) => phone.waitForGone(text, timeout);
  // The tappable element whose text is `text` (else the smallest one holding it), preferring one
  // nothing covers; one scrolled out of its list is brought into view first. Answers
  // {id, fx, fy} (where in the element to tap) or null.
  const findTappable = (text, label, within) => page.evaluate(([t, byLabel, inside]) => {
    const onTop = (el) => {
      const r = el.getBoundingClientRect();
      if (r.width === 0 || r.height === 0) return false;
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return !!hit && (hit === el || el.contains(hit));
    };
    if (byLabel) {
      const boxes = [...document.querySelectorAll('#screen [aria-label]')]
        .filter((el) => el.getAttribute('aria-label') === t || el.getAttribute('aria-label').startsWith(`${t}, `));
      const box = boxes.find(onTop) || boxes[0];
      if (!box) return null;
      const target = box.matches('[data-tap]') ? box : box.closest('[data-tap]') || box.querySelector('[data-tap]');
      if (!target) return null;
      const a = box.getBoundingClientRect(), r = target.getBoundingClientRect();
      return { id: target.id, fx: (a.left + a.width / 2 - r.left) / r.width, fy: (a.top + a.height / 2 - r.top) / r.height,
               hidden: !onTop(box) };
    }
    const all = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => {
      // (Inert: a page of the hub that is not in front, which nobody can tap.)
      if (el.getBoundingClientRect().width === 0 || el.closest('[inert]')) return false;
      const list = inside && el.closest('[data-scroll="y"]');
      return !inside || (!!list && list.innerText.includes(inside));
    });
    // The smallest elements with a line reading `text` (else holding it), one nothing covers first.
    const lineOf = (el) => (el.innerText || '').split('\n').map((line) => line.trim()).includes(t);
    let found = all.filter(lineOf);
    if (!found.length) found = all.filter((el) => (el.innerText || '').includes(t));
    const size = (el) => (el.innerText || '').length;
    found.sort((a, b) => size(a) - size(b));
    const smallest = found.filter((el) => size(el) === size(found[0] || el));
    // (A page of the hub that is not shown keeps its elements: one on top wins over a smaller
    // one there.)
    const shown = smallest.find(onTop) || found.filter((el) => (el.innerText || '').trim() === t).find(onTop);
    if (shown) return { id: shown.id, fx: 0.5, fy: 0.5, hidden: false };
    const anywhere = smallest[0];
    if (!anywhere) return null;
    // Out of view: its list is asked to scroll it to the middle.
    const list = anywhere.parentElement && anywhere.parentElement.closest('[data-scroll="y"]');
    let scroll = null;
    if (list) {
      const r = anywhere.getBoundingClientRect(), l = list.getBoundingClientRect();
      scroll = { id: list.id, y: Math.max(0, list.scrollTop + r.top + r.height / 2 - (l.top + l.height / 2)) };
    }
    return { id: anywhere.id, fx: 0.5, fy: 0.5, hidden: true, scroll };
  }, [text, !!label, within || null]);
  // A tap as the page sends it. The element is looked for until it shows: on a loaded machine
  // the frame that brings it can come after a pause that looked settled.
  // `within`: only in the scroll view that also shows this text (a screen under the one on top
  // keeps its own elements of the same name).
  const tap = async (text, { label = false, within = null } = {}) => {
    // (The page's layers need not match the App's: an element the page shows under another and
    // that no list can bring into view is tapped as it is; the App decides what it hits.)
    let target = null;
    let scrolled = 0;
    for (let tries = 0; tries < 40; ++tries) {
      target = await findTappable(text, label, within);
      if (target && (!target.hidden || !target.scroll || scrolled >= 3)) break;
      if (target) {
        await send({ type: 'scroll', id: target.scroll.id, x: 0, y: target.scroll.y });
        ++scrolled;
      } else {
        await page.waitForTimeout(250);
      }
    }
    if (!target) throw new Error(`nothing to tap says "${text}"`);
    await send({ type: 'tap', id: target.id, fx: target.fx, fy: target.fy });
  };
  // Taps until `expected` shows (a tap sent while a frame replaces its element is lost). Before
  // tapping again the screen is let settle and looked at once more: on a loaded machine the
  // frame a tap brings can come late, and a second tap on "›" would turn two months.
  const tapFor = async (text, expected, options) => {
    for (let tries = 0; tries < 3; ++tries) {
      await tap(text, options);
      try {
        await waitFor(expected, 4000);
        return;
      } catch {}
      await settle();
      if ((await phone.text()).includes(expected)) return;
    }
    throw new Error(`"${expected}" did not show after a tap on "${text}"`);
  };
  // Types into the text field on top whose placeholder is `hint` (the first one when empty).
  // A field that is still sliding in is looked for again until it rests on top.
  const type = async (hint, text) => {
    const find = () => page.evaluate((h) => {
      for (const el of document.querySelectorAll('#screen input, #screen textarea')) {
        const r = el.getBoundingClientRect();
        if (r.width === 0 || (h && (el.placeholder || '') !== h)) continue;
        const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        if (hit && (hit === el || el.contains(hit) || hit.contains(el))) return el.id;
      }
      return null;
    }, hint);
    let id = await find();
    for (let tries = 0; !id && tries < 40; ++tries) {
      await page.waitForTimeout(150);
      id = await find();
    }
    if (!id) throw new Error(`no text field "${hint}" on the screen`);
    await send({ type: 'text', id, text });
  };
  // The month the date dialog shows, `months` after this one ("January 2027").
  const monthTitle = (months) => {
    const when = new Date();
    when.setDate(1);
    when.setMonth(when.getMonth() + months);
    return when.toLocaleDateString('en-US', { month: 'long', year: 'numeric' });
  };
  // The date dialog open: picks day `day` of the month `months` after this one.
  const pickDay = async (months, day) => {
    await waitFor(monthTitle(0));
    for (let i = 1; i <= months; ++i) await tapFor('\u203a', monthTitle(i));
    // The dialog's heading names the day once it is picked ("Fri, Jan 15"): a tap lost while
    // the month still changes is tapped again.
    const when = new Date();
    when.setDate(1);
    when.setMonth(when.getMonth() + months);
    when.setDate(day);
    await tapFor(String(day), when.toLocaleDateString('en-US', { weekday: 'short', month: 'short', day: 'numeric' }));
    await tap('OK');
    await gone(monthTitle(months));
  };
  const acceptDialog = async () => {
    await waitFor(monthTitle(0));
    await tap('OK');
    await gone(monthTitle(0));
  };
  // The details screen's edit button: the right-most small icon button in the top third.
  const tapEdit = async () => {
    const find = () => page.evaluate(() => {
      const root = document.querySelector('#screen').getBoundingClientRect();
      const icons = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => {
        const r = el.getBoundingClientRect();
        if (r.width === 0 || r.width > 60 || (el.innerText || '').trim().length > 1) return false;
        if (r.top > root.top + root.height / 3) return false;
        const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        return !!hit && (hit === el || el.contains(hit));
      });
      icons.sort((a, b) => b.getBoundingClientRect().right - a.getBoundingClientRect().right);
      return icons.length ? icons[0].id : null;
    });
    let id = await find();
    for (let tries = 0; !id && tries < 20; ++tries) {
      await page.waitForTimeout(250);
      id = await find();
    }
    if (!id) throw new Error('no edit button on the details screen');
    await send({ type: 'tap', id });
  };
  // The time dialog open: takes its time (in the morning or the evening, when given).
  const acceptTime = async (half) => {
    await waitFor('Hour +');
    if (half) await tap(half);
    await tap('OK');
    await gone('Hour +');
    await settle();  // the field takes the time
  };
  // The tab bar's middle button opens the hub as a sheet over the home screen.
  const openHub = async (page_) => {
    await go('/home-screen');
    const plus = (await phone.addButton())?.id;
    if (!plus) throw new Error('no add button at the bottom of the screen');
    // (The first tap after a route change can be lost: tapped again until the hub shows.)
    for (let tries = 0; ; ++tries) {
      await send({ type: 'tap', id: plus }, { settled: false });
      try {
        await waitFor('Save task', 4000);
        break;
      } catch (e) {
        if (tries >= 2) throw e;
      }
    }
    await settle();  // the sheet slides up: frames come until it rests
    if (page_ !== 'Tasks') await tap(page_);
  };
  const pickSubject = async (subject) => {
    await tap('Select subject');
    await waitFor('Select Subject');
    await settle();  // the sheet slides up
    await tap(subject);
    await gone('Select Subject');
    await settle();
  };

  const openDetails = async (route, name, shown) => {
    await go(`/activities-screen/${route}`);
    await waitFor(name);
    await tapFor(name, shown);  // (a list's first tap after it opened can be lost)
    await settle();  // the page slides in
    await tapEdit();
  };
  // The edit-scope sheet open: shot, then the scope chosen, up to the editor titled `title`.
  // Each time, the two cards' places are kept in result.scopeCards: {"first", "second"} boxes
  // ({top, bottom, height}) of the first and the second card.
  const chooseScope = async (scope, title, shot) => {
    await waitFor(scope);
    await settle();  // the sheet slides up
    result.scopeCards = result.scopeCards || [];
    result.scopeCards.push(await page.evaluate(() => {
      const boxes = [...document.querySelectorAll('#screen [role=button][aria-label]')]
        .filter((el) => /^(Only this|All .* in this series(,|$))/.test(el.getAttribute('aria-label')))
        .map((el) => {
          const r = (el.querySelector('[data-tap]') || el).getBoundingClientRect();
          return { top: r.top, bottom: r.bottom, height: r.height };
        });
      return { first: boxes[0] || null, second: boxes[1] || null };
    }));
    if (shot) await shoot(shot);
    await tap(scope);
    await waitFor(title);
    await settle();
  };
  // Only looks: the edit screen of each kind and the edit-scope sheet, shot without saving.
  const look = async () => {
    await settle();
    await openDetails('exam-screen', names.examEdited, 'Revision Tasks');
    await waitFor('Update Exam');
    await shoot('exam-edit');
    await openDetails('holidays-screen', names.holidayEdited, 'Notes');
    await waitFor('Update Holidays');
    await shoot('holiday-edit');
    await openDetails('xtra-screen', names.activityEdited, 'Notes');
    await chooseScope('All activities in this series', 'Update Activity', 'activity-scope');
    await shoot('activity-edit');
    // The demo's task is due today at 17:00: in the evening it is under "Overdue". The list may
    // still be loading when the page settles, so "Upcoming" gets a while to show it first.
    await go('/activities-screen/tasks-screen');
    await settle();
    if (!(await waitFor(names.demoTask, 10000).then(() => true, () => false))) await tap('Overdue');
    await waitFor(names.demoTask);
    await tapFor(names.demoTask, 'Subtasks');
    await settle();
    await tapEdit();
    await waitFor('Update Task');
    await settle();
    await shoot('task-edit');
  };

  await phone.open();
  // The whole walk: saves, finds, edits and deletes, recording the backend's rows after each step.
  const walk = async () => {
    await phone.signInAsStudent(email, password);
    await settle();
    await record('start');

    // A task repeating every day of the week from today to the middle of next month.
    await openHub('Tasks');
    await type('Task Title', names.task);
    await pickSubject('Art');
    await tap('Repeating');
    await tap('Weekly');
    await waitFor('REPEAT ON');
    const chips = await page.evaluate(() => [...document.querySelectorAll('#screen [data-tap]')].filter((el) => {
      const r = el.getBoundingClientRect();
      if (r.width === 0 || !['M', 'T', 'W', 'F', 'S'].includes((el.innerText || '').trim())) return false;
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return !!hit && (hit === el || el.contains(hit));
    }).map((el) => el.id));
    if (chips.length !== 7) throw new Error(`${chips.length} weekday chips`);
    for (const id of chips) await send({ type: 'tap', id });
    await tap('No start date');
    await acceptDialog();
    await tap('No end date');
    await pickDay(1, 15);
    await shoot('task-form');
    await tap('Save task');
    // The save opens the task's details, where its two subtasks go on every occurrence.
    await waitFor('Subtasks - every occurrence');
    await record('task');
    await shoot('task-details');
    await tap('Subtasks - every occurrence');
    for (const subtask of names.subtasks) {
      await tap('Add subtask');
      await waitFor('New Subtask');
      await settle();  // the sheet slides up
      await type('Subtask title', subtask);
      await tap('Select date');
      await acceptDialog();
      await tap('Select time');
      await acceptTime();
      await tap('Save');
      await gone('New Subtask');
    }
    await waitFor(names.subtasks[1]);
    await shoot('subtasks');
    await record('subtasks');

    // An exam today at this time.
    await openHub('Exams');
    await type('Exam Name', names.exam);
    await pickSubject('Mathematics');
    await tap('Select date');
    await acceptDialog();
    await tap('Select time');
    await acceptTime();
    await shoot('exam-form');
    await tap('Save Exam');
    await gone('Save Exam');
    await waitFor(names.exam);
    await record('exam');
    await shoot('exam-details');

    // A one-week holiday from today with a picture.
    await openHub('Holiday');
    await type('Holiday Name', names.holiday);
    await tap('1 week');
    await tap('Upload');
    await page.waitForSelector('#prompts input[type=file]', { timeout: 10000 });
    await page.setInputFiles('#prompts input[type=file]', picture);
    await page.click('#prompts button.primary');
    await waitFor('Change');
    await shoot('holiday-form');
    await tap('Save Holiday');
    await gone('Save Holiday');
    await waitFor(names.holiday);
    await record('holiday');
    await shoot('holiday-details');

    // An activity every day from today to the middle of next month, in the morning and the
    // evening of this hour.
    await openHub('Activities');
    await type('Name', names.activity);
    await tap('Repeating');
    await tap('Daily');
    await tapFor('Select time', 'Hour +');
    await acceptTime('AM');
    await tapFor('Select time', 'Hour +');
    await acceptTime('PM');
    await tap('No start date');
    await acceptDialog();
    await tap('No end date');
    await pickDay(1, 15);
    await shoot('activity-form');
    await tap('Save Activity');
    await gone('Save Activity');
    await waitFor(names.activity);
    await record('activity');
    await shoot('activity-details');

    // Each shows on the dashboard (the holiday as today's banner) and in its list.
    await go('/home-screen');
    for (const name of [names.task, names.exam, names.holiday, names.activity]) await waitFor(name);
    result.dashboard = await lines();
    await shoot('dashboard');
    const lists = { TASK: ['tasks-screen', names.task], EXAM: ['exam-screen', names.exam],
                    HOLIDAY: ['holidays-screen', names.holiday], EXTRA: ['xtra-screen', names.activity] };
    for (const [kind, [route, name]] of Object.entries(lists)) {
      await go(`/activities-screen/${route}`);
      await waitFor(name);
      result.lists[kind] = await lines();
      await shoot(`list-${route}`);
    }

    // One of each edited from its details: the exam, the holiday, the whole activity series, one
    // occurrence of the task and then the whole task series.
    await openDetails('exam-screen', names.exam, 'Revision Tasks');
    await waitFor('Update Exam');
    await type('Exam Name', names.examEdited);
    await shoot('exam-edit');
    await tap('Update Exam');
    await waitFor(names.examEdited);
    await record('exam-edited');

    await openDetails('holidays-screen', names.holiday, 'Notes');
    await waitFor('Update Holidays');
    await type('Holidays Name', names.holidayEdited);
    await shoot('holiday-edit');
    await tap('Update Holidays');
    await waitFor(names.holidayEdited);
    await record('holiday-edited');

    await openDetails('xtra-screen', names.activity, 'Notes');
    await chooseScope('All activities in this series', 'Update Activity', 'activity-scope');
    await type('Name', names.activityEdited);
    await shoot('activity-edit');
    await tap('Update Activity');
    await waitFor(names.activityEdited);
    await record('activity-edited');

    await openDetails('tasks-screen', names.task, 'Subtasks');
    await chooseScope('Only this task', 'Update Task', 'task-scope');
    await type('Task Title', names.taskEdited);
    await shoot('task-edit');
    await tap('Update Task');
    await waitFor(names.taskEdited);
    await record('task-edited');

    // The whole series from another occurrence: it opens on its weekly rule with every weekday
    // chosen, and saves as it is but renamed.
    await openDetails('tasks-screen', names.task, 'Subtasks');
    await chooseScope('All tasks in this series', 'Update Task');
    await waitFor('REPEAT ON');
    await type('Task Title', names.taskSeries);
    await shoot('task-series-edit');
    await tap('Update Task');
    await waitFor(names.taskSeries);
    await record('task-series-edited');

    // The task series deleted, the occurrence edited on its own with it.
    await openDetails('tasks-screen', names.taskSeries, 'Subtasks');
    await chooseScope('All tasks in this series', 'Update Task');
    await tap('Delete', { within: 'Update Task' });
    await waitFor('Are you sure you want to delete this item?');
    await tap('Yes');
    // The editor closes once the series is deleted (its title is a field's value, which the
    // screen's text does not hold: the name is gone from the text while the editor shows).
    await gone('Update Task');
    await gone(names.taskSeries);
    await record('task-deleted');
    await shoot('task-deleted');
  };

  if (lookOnly) await look();
  else await walk();
}, { failedShot: join(outDir, `${theme}_failed.png`) });
