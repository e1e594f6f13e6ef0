// Walks the class editor in headless Chromium as a student does, tapping with the mouse.
// In the "full" mode: from the new-entry hub it saves a weekly class with two time slots (today's
// weekday and the weekday two days on) and a day-rotation class (rotation days A and C of the
// given day-rotation year); both show on today's dashboard. The weekly class is then edited for
// one occurrence only (its room), then as a series (its room), then its series is deleted. After
// each step it reads the backend's occurrences of both classes, so the caller can compare them.
// In the "look" mode it only opens the editor's screens (the hub's class form, the series editor
// of the rotation class saved before) and shoots them, and reads the class form as a screen
// reader does: "fields" (the name of each text field), "coveredRead" (whether the home screen
// under the hub is still read).
// The student signs in through the sign-in screen when $PLANNORA_SIGN_IN_EMAIL is set, else the walk starts on the session the phone kept.
//   node class_editor_walk.mjs <host url> <backend url> <access token> <out dir> <theme name> <mode>
//        <weekly class name> <rotation class name> <rotation year name>
// Saves a PNG of the phone at each step, "<theme>_<step>.png".
// Output (one JSON line): {"shots": [{"step", "file", "texts"}], "today" (YYYY-MM-DD),
//   "rows": {"<step>": [{"id", "schedule_id", "module", "start", "room", "day"}]},
//   "dashboard": [texts], "pageScroll" (how far a wheel over the phone scrolled the host page, in
//   the "look" mode), "errors"}.
import { join } from 'node:path';
import { screenReader } from './screen_reader.mjs';
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, backendUrl, token, outDir, theme, mode, weeklyName, rotationName, yearName } =
  walkArguments('class_editor_walk.mjs', ['url', 'backendUrl', 'token', 'outDir', 'theme', 'mode', 'weeklyName',
                                          'rotationName', 'yearName']);

// Local calendar days as the App and the backend count them ("YYYY-MM-DD").
const dayText = (d) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
const dayFromToday = (offset) => {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  return d;
};

// Both classes' occurrences from yesterday to two weeks ahead, as the backend stores them.
const readRows = async () => {
  const query = `start_date=${dayText(dayFromToday(-1))}T00:00:00.000&end_date=${dayText(dayFromToday(13))}T23:59:59.000`;
  const answer = await fetch(`${backendUrl}/user-calendar/calendar?${query}`,
                             { headers: { Authorization: `Bearer ${token}` } });
  if (!answer.ok) throw new Error(`the backend answered ${answer.status}`);
  const body = await answer.json();
  return (body.data || [])
    .filter((item) => item.meta_data && [weeklyName, rotationName].includes(item.meta_data.module))
    .map((item) => ({ id: item.id, schedule_id: item.schedule_id, module: item.meta_data.module,
                      start: item.start_time, room: item.meta_data.room || '', day: (item.start_time || '').slice(0, 10) }));
};

const result = { shots: [], rows: {}, dashboard: [], today: dayText(new Date()), errors: [], trace: [] };
let phone;
await runWalk(result, async (browser) => {
  // A short quiet moment, but up to 40 s for it on a loaded machine; a jump waits for the frame
  // drawn after it first.
  phone = await openPhone(browser, url, { theme, outDir, result, quiet: 300, settleTimeout: 40000, awaitFrame: true,
                                          shotTexts: Infinity, signInFromEnv: true, shotName: (step, th) => `${th}_${step}.png` });
  const { page, settle, send, version, lines } = phone;
  const go = (route) => result.trace.push(`go ${route}`) && phone.go(route);
  // Waits for a frame newer than `before` (until then the old screen is showing), then a quiet one.
  const newer = async (before, timeout = 40000) => {
    await phone.newerFrame(before, timeout);
    await settle();
  };
  const shoot = (step) => phone.shoot({ step }, step);
  const waitFor = (text, timeout = 30000) => result.trace.push(`wait ${text}`) &&
    page.waitForFunction((t) => document.querySelector('#screen').innerText.includes(t), text, { timeout, polling: 50 });
  const gone = (text, timeout = 30000) => phone.waitForGone(text, timeout);
  // The elements showing exactly `text` (the smallest first, or the lowest on the screen with
  // `last`), with `onTop` telling whether nothing covers their middle; one clipped by its scroll
  // view names the view and the offset that brings it to the view's middle.
  const find = (text, last) => page.evaluate(([t, lowest]) => {
    const screen = document.querySelector('#screen');
    // Only what lies across the phone's width: the hub's other pages sit beside it.
    const s = screen.getBoundingClientRect();
    const found = [...screen.querySelectorAll('*')].filter((el) => {
      const r = el.getBoundingClientRect();
      const x = r.left + r.width / 2;
      return r.width > 0 && r.height > 0 && x > s.left && x < s.right && (el.innerText || '').trim() === t;
    });
    const area = (el) => { const r = el.getBoundingClientRect(); return r.width * r.height; };
    found.sort((a, b) => area(a) - area(b));
    if (lowest) found.sort((a, b) => b.getBoundingClientRect().top - a.getBoundingClientRect().top);
    const describe = (el) => {
      const r = el.getBoundingClientRect();
      const x = r.left + r.width / 2, y = r.top + r.height / 2;
      const hit = document.elementFromPoint(x, y);
      const onTop = !!hit && (hit === el || el.contains(hit));
      let scroll = null;
      const list = el.parentElement && el.parentElement.closest('[data-scroll="y"]');
      if (!onTop && list) {
        const l = list.getBoundingClientRect();
        if (y < l.top || y > l.bottom) scroll = { id: list.id, y: Math.max(0, list.scrollTop + y - (l.top + l.height / 2)) };
      }
      const tappable = el.closest('[data-tap]') || el.querySelector('[data-tap]');
      return { x, y, onTop, scroll, id: tappable ? tappable.id : null };
    };
    return found.map(describe);
  }, [text, !!last]);
  // A finger's tap on `text`: a mouse click at the middle of the element showing it (the
  // `index`-th of them, counted from the top), scrolled into its view first. The element is
  // looked for until it shows: on a loaded machine the frame that brings it can come late.
  // With `byId` the host is asked to tap the element where the App itself has it: below text
  // that the browser wraps onto more lines than the App's layout counts (the rotation tip), the
  // page and the App can place a form's last buttons some pixels apart.
  const tap = async (text, { last = false, index = -1, byId = false } = {}) => {
    result.trace.push(`tap ${text}`);
    for (let tries = 0; tries < 60; ++tries) {
      let all = await find(text, last);
      if (last) all = all.slice(0, 1);
      if (index >= 0) {
        all = [...all].sort((a, b) => a.y - b.y || a.x - b.x);
        all = all.length > index ? [all[index]] : [];
      }
      let shown = all.find((a) => a.onTop);
      if (shown) {
        // Still there a moment later: a scroll view the App brings back to its own end after a
        // scroll moves what it holds.
        await page.waitForTimeout(150);
        const again = (await find(text, last)).find((a) => a.onTop && Math.abs(a.x - shown.x) < 1 && Math.abs(a.y - shown.y) < 1);
        if (!again) continue;
      }
      if (shown) {
        result.trace.push(`click ${Math.round(shown.x)},${Math.round(shown.y)}`);
        const before = await version();
        if (byId && shown.id) await send({ type: 'tap', id: shown.id }, { settled: false, redraws: false });
        else await page.mouse.click(shown.x, shown.y);
        await newer(before);
        return;
      }
      const hidden = all.find((a) => a.scroll);
      if (hidden) {
        result.trace.push(`scroll ${JSON.stringify(hidden.scroll)}`);
        // (A list drawn anew since the look has another id: the element is looked for again.)
        await page.evaluate((s) => { const list = document.getElementById(s.id); if (list) list.scrollTop = s.y; },
                            hidden.scroll);
        await settle();
      } else {
        await page.waitForTimeout(200);
      }
    }
    throw new Error(`nothing to tap says "${text}"; the screen: ${(await lines()).join(' | ').slice(0, 600)}`);
  };
  // Types into the text field whose placeholder is `hint`.
  const type = async (hint, text) => {
    const id = await page.$eval(`#screen input[placeholder="${hint}"], #screen textarea[placeholder="${hint}"]`, (el) => el.id);
    await send({ type: 'text', id, text }, { redraws: false });
  };
  // Each time the settings did not give is picked: the dialog offers the time now, and an end
  // still open after the start is an hour later. Late in the evening an hour on would pass
  // midnight and end the class before it starts: then the start steps two hours back and the end
  // keeps the time now.
  const pickTimes = async () => {
    const late = new Date().getHours() >= 22;
    for (let i = 0; i < 4; ++i) {
      await settle();
      if (!(await find('Add time')).some((a) => a.onTop || a.scroll)) return;
      await tap('Add time');
      await waitFor('Hour +');
      if (i === 0 && late) {
        await tap('Hour -');
        await tap('Hour -');
      }
      if (i > 0 && !late) await tap('Hour +');
      await tap('OK');
      await gone('Hour +');
    }
  };
  // The tab bar's middle button opens the hub as a sheet over the home screen, on its class page.
  const openClassForm = async () => {
    await go('/home-screen');
    const plus = await phone.addButton();
    if (!plus) throw new Error('no add button at the bottom of the screen');
    // (A toast of the last save may still lie over the button: the tap is tried again.)
    for (let tries = 0; ; ++tries) {
      const before = await version();
      await page.mouse.click(plus.x, plus.y);
      await newer(before);
      try {
        await waitFor('Holiday', 4000);
        break;
      } catch (e) {
        if (tries >= 3) throw e;
      }
    }
    await settle();
    // The sheet's title names the page the tab opened (the tab row may still be sliding in).
    for (let tries = 0; ; ++tries) {
      await tap('Classes');
      try {
        await waitFor('New Class', 3000);
        break;
      } catch (e) {
        if (tries >= 3) throw e;
      }
    }
    await settle();
  };
  // The weekday chips of the `slot`-th time slot (0 first) for `weekday` (0 Sunday .. 6 Saturday):
  // the chips read "S M T W T F S" from the week's first day on.
  const weekdayChip = async (slot, weekday) => {
    const letters = await page.evaluate(() => [...document.querySelectorAll('#screen [data-tap]')]
      .filter((el) => el.getBoundingClientRect().width > 0 && ['S', 'M', 'T', 'W', 'F'].includes((el.innerText || '').trim()))
      .map((el) => ({ t: el.innerText.trim(), top: el.getBoundingClientRect().top, left: el.getBoundingClientRect().left })));
    letters.sort((a, b) => a.top - b.top || a.left - b.left);
    const row = letters.slice(slot * 7, slot * 7 + 7).map((l) => l.t).join('');
    const monday = [...Array(7).keys()].find((i) => row[i] === 'M' && row[(i + 1) % 7] === 'T' && row[(i + 2) % 7] === 'W');
    if (monday === undefined) throw new Error(`weekday chips of slot ${slot + 1} read "${row}"`);
    return slot * 7 + (monday + (weekday + 6) % 7) % 7;
  };
  const tapWeekday = async (slot, weekday) => {
    const index = await weekdayChip(slot, weekday);
    const letter = 'SMTWTFS'[weekday];
    // The index counts the chips of every slot from the top, as the chips' own texts do.
    const all = await page.evaluate(() => [...document.querySelectorAll('#screen [data-tap]')]
      .filter((el) => el.getBoundingClientRect().width > 0 && ['S', 'M', 'T', 'W', 'F'].includes((el.innerText || '').trim()))
      .map((el) => { const r = el.getBoundingClientRect(); return { t: el.innerText.trim(), x: r.left + r.width / 2, y: r.top + r.height / 2 }; }));
    all.sort((a, b) => a.y - b.y || a.x - b.x);
    const chip = all[index];
    if (!chip || chip.t !== letter) throw new Error(`chip ${index} reads "${chip && chip.t}", not "${letter}"`);
    const before = await version();
    await page.mouse.click(chip.x, chip.y);
    await newer(before);
  };
  const rows = async (step) => { result.rows[step] = await readRows(); };
  // The weekly class's details from the schedule list, then its editor for `scope`.
  const openEditor = async (name, scope) => {
    await go('/activities-screen/schedule-screen');
    // (The list is drawn again when its answer comes after a save: a tap on the row it replaced
    // is lost, and the row is tapped once more.)
    await tap(name);
    if (!(await waitFor('Tasks due for', 10000).then(() => true, () => false))) {
      await tap(name);
      await waitFor('Tasks due for');
    }
    // The details' pencil ("Edit"), the one on top (the list under the details has its own);
    // tapped again while the page still slides in.
    for (let tries = 0; ; ++tries) {
      const edit = await page.evaluate(() => {
        for (const label of document.querySelectorAll('#screen [aria-label="Edit"]')) {
          // A label without a box of its own marks the button inside it.
          const el = label.getBoundingClientRect().width > 0 ? label : label.querySelector('[data-tap]');
          if (!el) continue;
          const r = el.getBoundingClientRect();
          const x = r.left + r.width / 2, y = r.top + r.height / 2;
          const hit = document.elementFromPoint(x, y);
          if (r.width > 0 && hit && (hit === el || el.contains(hit))) return { x, y };
        }
        return null;
      });
      if (edit) {
        const before = await version();
        await page.mouse.click(edit.x, edit.y);
        await newer(before, 3000);
      }
      try {
        await waitFor(scope, 3000);
        break;
      } catch (e) {
        if (tries >= 5) throw new Error(`no "${scope}" after the details' edit button`);
      }
    }
    await settle();
    await tap(scope);
    await waitFor('Update Class');
    await settle();
  };

  await phone.open();

  if (mode === 'look') {
    await openEditor(rotationName, 'All classes in this series');
    await shoot('edit_series');
    await openClassForm();
    // A wheel over the form scrolls the form, never the page around the phone.
    const box = await page.locator('#phone').boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (let i = 0; i < 6; ++i) await page.mouse.wheel(0, 600);
    await settle();
    result.pageScroll = await page.evaluate(() => window.scrollY);
    await shoot('class_form');
    const reader = await screenReader(page);
    result.fields = (await reader.fields()).map((f) => f.name);
    result.coveredRead = await reader.reads('tasks done') || await reader.reads('Home');
  } else {
    await rows('before');
    const today = new Date().getDay();

    // A weekly class: today's weekday in its first slot, the weekday two days on in its second.
    await openClassForm();
    await type('Class Name', weeklyName);
    await tap('Mathematics');
    await tap('Repeating');
    await waitFor('REPEAT ON');
    await tapWeekday(0, today);
    await tap('+ Add time slot');
    await waitFor('Time slot 2');
    await tapWeekday(1, (today + 2) % 7);
    await pickTimes();
    await type('Room 204, Building A', 'R1');
    await shoot('weekly_form');
    await tap('Save Class', { last: true, byId: true });
    await waitFor('Tasks due for');
    await rows('weekly');

    // A day-rotation class of the walk's rotation year, on its days A and C.
    await openClassForm();
    await type('Class Name', rotationName);
    await tap('Biology');
    // The range section shows for a class that repeats: there the year is chosen, and with it
    // the day rotation that offers "Rotational".
    await tap('Repeating');
    await tap('Term');
    await tap('Select a term');
    await waitFor('Select Term');
    await tap(yearName);
    await gone('Select Term');
    await tap('Rotational');
    await tap('Rotation Day');
    await waitFor('ROTATION DAY');
    await tap('A', { last: true });
    await tap('C', { last: true });
    await pickTimes();
    await shoot('rotation_form');
    await tap('Save Class', { last: true, byId: true });
    await waitFor('Tasks due for');
    await rows('rotation');

    // Both on today's dashboard.
    await go('/home-screen');
    await waitFor(weeklyName);
    await waitFor(rotationName);
    result.dashboard = await lines();
    await shoot('dashboard');

    // One occurrence of the weekly class: a new room for it alone.
    await openEditor(weeklyName, 'Only this class');
    await shoot('edit_one');
    await type('Room 204, Building A', 'Lab 9');
    await tap('Update Class', { last: true, byId: true });
    // The editor closes after a save the backend took (a toast says so for a moment).
    await gone('Update Class');
    await rows('one');

    // The series: a new room for every occurrence.
    await openEditor(weeklyName, 'All classes in this series');
    await shoot('edit_series');
    await type('Room 204, Building A', 'Lab 12');
    await tap('Update Class', { last: true, byId: true });
    // The editor closes after a save the backend took (a toast says so for a moment).
    await gone('Update Class');
    await rows('series');

    // The series deleted, after the question.
    await openEditor(weeklyName, 'All classes in this series');
    await tap('Delete', { last: true, byId: true });
    await waitFor('Are you sure');
    await shoot('delete');
    await tap('Yes');
    await gone('Update Class');
    await rows('deleted');
  }
}, { failedShot: join(outDir, `${theme}_failed.png`) });
