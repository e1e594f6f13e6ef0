// Walks the calendar of a signed-in student in headless Chromium: the day view of a day with a
// class, the drawer, the week and month views, the next month and back, and a day opened from
// the month. Saves a PNG of the phone per view, suffixed with the theme.
// The walk also drags the class with the mouse, as a person does (hold, then move): one hour
// later, and once more while the backend (its test hook) refuses the move, so that the class
// springs back; then an hour later again with a finger (touch events). After each drop it reads
// the class's start times on the backend (with the access token given).
//   node calendar_walk.mjs <host url> <out dir> <theme name> <walk|look> [<backend url> <token>]
// Today's task is reached by the keyboard: Tab to its card, Enter opens it; Tab to its tick, Space
// ticks it ("keyboard": {"tabsToCard", "opened", "tickAfterCard", "ticked"}); so is a day of the
// month that holds tiles: Tab to the day, Enter opens it ("dayByKeyboard": {"day", "tabs", "opened"}).
// Output (one JSON line): {"shots": [...], "months": [...], "classTime", "dayOpened", "keyboard", "dayByKeyboard",
//   "moved": {"subject", "day", "from", "to", "stored"}, "dragRetried", "refused": {"shownAt", "backAt"},
//   "touched": {"from", "to", "stored"}, "errors"}; "stored" lists the backend's start times
//   ("HH:MM") of the subject's classes that day.
import { named, openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode, backendUrl, token } =
  walkArguments('calendar_walk.mjs', ['url', 'outDir', 'theme', 'mode', 'backendUrl?', 'token?']);
const subjects = ['Mathematics', 'English', 'Biology', 'History', 'Art'];

const result = { shots: [], months: [], dayOpened: false, dayByKeyboard: null, classTime: '', moved: null, dragRetried: false, refused: null, touched: null,
                 errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result, quiet: 500, hasTouch: true, signInFromEnv: true });
  const { page, settle, send } = phone;
  const open = async () => {
    await phone.open();
    await phone.go('/calendar-screen');
    await page.waitForSelector('#screen [aria-label="Open menu"]', { timeout: 20000 });
    await settle();
  };
  const tapLabel = async (label) => {
    await page.waitForSelector(named(label), { timeout: 10000 });
    await phone.tapLabel(label);
  };
  const shoot = (name) => phone.shoot({ name }, name);
  // The calendar's tile of the first class of the shown day (of `names`): its subject, its
  // time line and the point a finger would press. With `reveal` the grid scrolls it into view.
  const classTile = (names = subjects, reveal = false) => page.evaluate(([names, reveal]) => {
    const area = document.querySelector('#screen [data-pointer]');
    if (!area) return null;
    const tiles = [...area.querySelectorAll('*')].filter((el) => {
      const lines = (el.innerText || '').split('\n').map((t) => t.trim());
      const r = el.getBoundingClientRect();
      return r.width > 0 && r.height > 0 && lines.length >= 2 && names.includes(lines[0]) && / - /.test(lines[1]);
    });
    tiles.sort((a, b) => a.innerText.length - b.innerText.length || a.getBoundingClientRect().height - b.getBoundingClientRect().height);
    const t = tiles[0];
    if (!t) return null;
    if (reveal) t.scrollIntoView({ block: 'center' });
    const lines = t.innerText.split('\n').map((s) => s.trim());
    const r = t.getBoundingClientRect();
    const holder = t.closest('[data-pointer]');
    return { subject: lines[0], time: lines[1], x: r.x + r.width / 2, y: r.y + Math.min(r.height / 2, 20),
             area: holder ? holder.id : null };
  }, [names, reveal]);
  // The height of an hour of the time grid on the page (between two ruler labels).
  const hourHeight = () => page.evaluate(() => {
    const labels = [...document.querySelectorAll('#screen *')].filter(
      (el) => el.children.length === 0 && /^\d{1,2}([.:]\d\d)? ?(AM|PM)?$/.test((el.innerText || '').trim()));
    const ys = labels.map((el) => el.getBoundingClientRect().y).sort((a, b) => a - b);
    for (let i = 1; i < ys.length; ++i) if (ys[i] - ys[i - 1] > 20) return ys[i] - ys[i - 1];
    return 0;
  });
  // "10.15 AM - 11.15 AM" -> "10:15" (the start, on a 24-hour clock).
  const startOf = (time) => {
    const m = /^(\d{1,2})[.:](\d\d)\s*(AM|PM)?/.exec(time || '');
    if (!m) return '';
    let h = Number(m[1]) % (m[3] ? 12 : 24);
    if (m[3] === 'PM') h += 12;
    return `${String(h).padStart(2, '0')}:${m[2]}`;
  };
  // The time line of `subject`'s tile once every tile of it (the lifted one and the one under
  // the mouse, while a drag lasts) shows one time that differs from (or, with `same`, equals)
  // `time`; what it shows when `timeout` ms passed first.
  const tileTimeWhen = async (subject, time, same, timeout = 8000) => {
    // Inside the page: the distinct time lines of `subject`'s tiles.
    const timesOf = ([s]) => {
      const area = document.querySelector('#screen [data-pointer]');
      const shown = new Set();
      for (const el of area ? area.querySelectorAll('*') : []) {
        const lines = (el.innerText || '').split('\n').map((x) => x.trim());
        if (lines.length >= 2 && lines[0] === s && / - /.test(lines[1])) shown.add(lines[1]);
      }
      return [...shown];
    };
    const deadline = Date.now() + timeout;
    let shown = await page.evaluate(timesOf, [subject]);
    while (!(shown.length === 1 && (shown[0] === time) === same) && Date.now() < deadline) {
      await page.waitForTimeout(50);
      shown = await page.evaluate(timesOf, [subject]);
    }
    return shown.join(' / ');
  };
  // Holds a press until the calendar picks the tile up (the App's long press): the lifted copy
  // joins the tile, so `subject` shows twice. On a busy machine the App's timer fires late, so
  // the hold lasts until then (at most 8 s), never a fixed time that may end first.
  const holdForLongPress = async (subject) => {
    await page.waitForTimeout(600);
    await page.waitForFunction((s) => {
      const area = document.querySelector('#screen [data-pointer]');
      const isTile = (el) => {
        const lines = (el.innerText || '').split('\n').map((x) => x.trim());
        return lines.length >= 2 && lines[0] === s && / - /.test(lines[1]);
      };
      const tiles = [...(area ? area.querySelectorAll('*') : [])].filter(
        (el) => isTile(el) && ![...el.children].some(isTile));
      return tiles.length >= 2;
    }, subject, { timeout: 8000, polling: 50 }).catch(() => {
      result.errors.push(`the calendar did not pick up ${subject}'s tile after a press of 8 s`);
    });
  };
  // `subject`'s tile once it stays put and is what a press at its point hits: the grid may still
  // be scrolling (the App follows the page's scroll a frame or more later on a busy machine), and
  // a press beside the tile drags the grid instead of the class.
  const steadyTile = async (subject) => {
    const deadline = Date.now() + 8000;
    let last = await classTile([subject]);
    while (Date.now() < deadline) {
      await page.waitForTimeout(250);
      const now = await classTile([subject]);
      const hit = now && await page.evaluate(([x, y, s]) => {
        for (let el = document.elementFromPoint(x, y); el; el = el.parentElement) {
          const lines = (el.innerText || '').split('\n').map((t) => t.trim());
          if (lines.length >= 2 && lines[0] === s && / - /.test(lines[1])) return true;
        }
        return false;
      }, [now.x, now.y, subject]);
      if (hit && last && last.x === now.x && last.y === now.y) return now;
      last = now;
    }
    return last;
  };
  // Holds the tile with the mouse until the calendar picks it up, then moves it down by `dy`
  // page pixels in small steps and lets go; `beforeRelease` runs just before letting go.
  const dragTile = async (tile, dy, beforeRelease) => {
    await page.mouse.move(tile.x, tile.y);
    await page.mouse.down();
    await holdForLongPress(tile.subject);
    await page.mouse.move(tile.x, tile.y + dy / 2, { steps: 8 });
    await page.mouse.move(tile.x, tile.y + dy, { steps: 8 });
    await page.waitForTimeout(300);
    if (beforeRelease) await beforeRelease();
    await page.mouse.up();
  };
  // The same with a finger: touch events as a phone's screen sends them.
  const touchTile = async (tile, dy) => {
    const cdp = await page.context().newCDPSession(page);
    const finger = (type, y) => cdp.send('Input.dispatchTouchEvent',
                                         { type, touchPoints: type === 'touchEnd' ? [] : [{ x: tile.x, y, id: 1 }] });
    await finger('touchStart', tile.y);
    await holdForLongPress(tile.subject);
    for (let i = 1; i <= 8; ++i) {
      await finger('touchMove', tile.y + (dy * i) / 8);
      await page.waitForTimeout(20);
    }
    await page.waitForTimeout(300);
    await finger('touchEnd');
    await cdp.detach();
  };
  // Today's task by the keyboard alone: Tab from the app bar reaches its card, Enter on the card
  // opens the task; back on the calendar, the Tab after the card is its tick, and Space ticks it.
  const keyboardOnTask = async () => {
    const card = '#screen [role="button"][aria-label^="Mathematics, Due"]';
    const tick = '#screen [role="checkbox"][aria-label="Mark as complete"]';
    const out = { tabsToCard: -1, opened: false, tickAfterCard: false, ticked: false };
    const focused = (selector) => page.evaluate((s) => !!document.activeElement?.matches(s), selector);
    // Tabs from the app bar's first button until `selector` has the focus; how many it took.
    const tabTo = async (selector) => {
      await page.waitForSelector(card, { state: 'attached', timeout: 20000 });
      await page.focus(named('Open menu'));
      for (let tabs = 1; tabs <= 200; ++tabs) {
        await page.keyboard.press('Tab');
        if (await focused(selector)) return tabs;
      }
      return -1;
    };
    // The focused element in the middle of the screen, clear of the floating tab bar, as a
    // keyboard user brings it into view before pressing a key.
    const centreFocused = async () => {
      await page.evaluate(() => document.activeElement?.scrollIntoView({ block: 'center' }));
      await settle();
    };
    out.tabsToCard = await tabTo(card);
    if (out.tabsToCard < 0) return out;
    await centreFocused();
    await page.keyboard.press('Enter');
    out.opened = await phone.hasText('Progress rate', 10000);
    await phone.go('/calendar-screen');
    if (await tabTo(card) < 0) return out;
    await page.keyboard.press('Tab');
    out.tickAfterCard = await focused(tick);
    if (!out.tickAfterCard) return out;
    await centreFocused();
    await page.keyboard.press(' ');
    out.ticked = await page.waitForSelector('#screen [role="checkbox"][aria-label="Completed"][aria-checked="true"]',
                                            { state: 'attached', timeout: 10000 }).then(() => true, () => false);
    await settle();
    await shoot('task_ticked');
    return out;
  };
  // A day of the month that holds tiles, by the keyboard alone: Tab from the app bar reaches the
  // day itself (not only its tiles), and Enter on it opens that day.
  const keyboardOnMonthDay = async () => {
    const out = { day: '', tabs: -1, opened: false };
    await settle();
    // A day's face, named by its date, with tiles of its own beside it in its cell (once the month
    // is drawn with its entries).
    out.day = await page.waitForFunction(() => {
      const date = /^[A-Z][a-z]+day, \d{1,2} [A-Z][a-z]+ \d{4}$/;
      const faces = [...document.querySelectorAll('#screen [role="button"][aria-label]')]
        .filter((el) => date.test(el.getAttribute('aria-label')));
      const full = faces.find((f) => [...(f.parentElement?.closest('[data-stack]')?.querySelectorAll('[role="button"]') || [])]
        .some((b) => b !== f && !f.contains(b)));
      return full ? full.getAttribute('aria-label') : '';
    }, null, { timeout: 10000 }).then((h) => h.jsonValue(), () => '');
    if (!out.day) return out;
    const face = `#screen [role="button"][aria-label="${out.day}"]`;
    await page.focus(named('Open menu'));
    for (let tabs = 1; tabs <= 200 && out.tabs < 0; ++tabs) {
      await page.keyboard.press('Tab');
      if (await page.evaluate((s) => !!document.activeElement?.matches(s), face)) out.tabs = tabs;
    }
    if (out.tabs < 0) return out;
    await page.evaluate(() => document.activeElement?.scrollIntoView({ block: 'center' }));
    await settle();
    await page.keyboard.press('Enter');
    const number = out.day.split(' ')[1];
    out.opened = await page.waitForFunction(([n, s]) => !document.querySelector(s) &&
                                              (document.querySelector('#screen').innerText || '').includes(`, ${n} `),
                                            [number, face], { timeout: 8000 }).then(() => true, () => false);
    return out;
  };
  // The start times ("HH:MM") of `subject`'s classes on `day` ("YYYY-MM-DD") on the backend.
  const storedStarts = async (day, subject) => {
    const answer = await fetch(`${backendUrl}/user-calendar/calendar?start_date=${day}T00:00:00.000&end_date=${day}T23:59:59.000`,
                               { headers: { Authorization: `Bearer ${token}` } });
    if (!answer.ok) return [`status ${answer.status}`];
    const body = await answer.json();
    return (body.data || [])
      .filter((e) => e.entity_type === 'CLASS' && e.subject && e.subject.name === subject && typeof e.start_time === 'string')
      .map((e) => e.start_time.slice(11, 16));
  };
  // storedStarts once it lists `start` (the App's update may still be on its way), or after 5 s.
  const storedWith = async (day, subject, start) => {
    const deadline = Date.now() + 5000;
    let starts = await storedStarts(day, subject);
    while (!starts.includes(start) && Date.now() < deadline) {
      await page.waitForTimeout(100);
      starts = await storedStarts(day, subject);
    }
    return starts;
  };

  await open();
  if (mode === 'walk') result.keyboard = await keyboardOnTask();
  // A day with a class: today or one of the next days.
  let tile = await classTile();
  let daysOn = 0;
  for (; daysOn < 7 && !tile; ++daysOn) {
    await tapLabel('Next');
    tile = await classTile();
  }
  result.classTime = tile ? tile.time : '';
  await shoot('day');
  if (mode === 'walk' && tile && backendUrl && token) {
    // The class, an hour later: dragged with the mouse as a person does.
    const subject = tile.subject;
    await classTile([subject], true);
    await settle();
    tile = await steadyTile(subject);
    const hour = await hourHeight();
    const from = tile.time;
    await dragTile(tile, hour, () => phone.shoot({ name: 'dragging' }, 'dragging', { settled: false }));
    let to = await tileTimeWhen(subject, from, false);
    if (startOf(to) === startOf(from)) {
      // Every new answer of the calendar's data scrolls today's grid back to the current hour; an
      // answer that a busy machine gave only while the class was held moved the grid under the
      // mouse. Once more, now that the data is in (the walk says it needed a second try).
      result.dragRetried = true;
      await classTile([subject], true);
      await settle();
      tile = await steadyTile(subject);
      await dragTile(tile, hour);
      to = await tileTimeWhen(subject, from, false);
    }
    const day = new Date();
    day.setDate(day.getDate() + daysOn);
    const iso = `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, '0')}-${String(day.getDate()).padStart(2, '0')}`;
    await settle();
    result.moved = { subject, day: iso, from: startOf(from), to: startOf(to), stored: await storedWith(iso, subject, startOf(to)) };
    await shoot('dropped');

    // Once more while the backend refuses the move: the class springs back.
    await classTile([subject], true);
    await settle();
    tile = await steadyTile(subject);
    if (tile) {
      const refuse = () => fetch(`${backendUrl}/__test/faults`, {
        method: 'POST', headers: { 'Content-Type': 'application/json' },
        // The move itself: a reload of the calendar in between takes no refusal meant for it.
        body: JSON.stringify({ path_prefix: '/user-calendar/', method: 'PATCH', status: 422, delay_ms: 1500, count: 1 }),
      });
      await dragTile(tile, hour, refuse);
      const shownAt = await tileTimeWhen(subject, tile.time, false, 3000);
      const backAt = await tileTimeWhen(subject, tile.time, true);
      result.refused = { shownAt: startOf(shownAt), backAt: startOf(backAt), was: startOf(tile.time) };
      await settle();
    }

    // An hour later again, with a finger.
    await classTile([subject], true);
    await settle();
    tile = await steadyTile(subject);
    if (tile) {
      await touchTile(tile, hour);
      const touchedTo = await tileTimeWhen(subject, tile.time, false);
      await settle();
      result.touched = { from: startOf(tile.time), to: startOf(touchedTo),
                         stored: await storedWith(iso, subject, startOf(touchedTo)) };
    }
  }
  await tapLabel('Open menu');
  await shoot('drawer');
  await tapLabel('Week');
  await shoot('week');
  await tapLabel('Open menu');
  await tapLabel('Month');
  await shoot('month');
  const title = async () => page.$eval(named('Pick a date'), (el) => el.innerText.trim());
  // Waits until the title is (or is no longer) `text`.
  const titleWhen = async (text, same) => {
    await page.waitForFunction(([t, s, picker]) => {
      const el = document.querySelector(picker);
      return el && ((el.innerText.trim() === t) === s);
    }, [text, same, named('Pick a date')], { timeout: 8000 }).catch(() => {});
    return title();
  };
  const first = await title();
  result.months.push(first);
  await tapLabel('Next');
  result.months.push(await titleWhen(first, false));
  await shoot('month_next');
  await tapLabel('Previous');
  result.months.push(await titleWhen(first, true));

  if (mode === 'walk') {
    // A day opened from the month: a cell's day number.
    const before = await phone.text();
    const cell = await page.evaluate(() => {
      const area = document.querySelector('#screen [data-pointer]');
      const el = [...area.querySelectorAll('*')].find((e) => e.children.length === 0 && (e.innerText || '').trim() === '15');
      if (!el) return null;
      const r = el.getBoundingClientRect(), a = area.getBoundingClientRect();
      return { id: area.id, fx: (r.x + r.width / 2 - a.x) / a.width, fy: (r.y + r.height / 2 - a.y) / a.height };
    });
    if (cell) {
      await send({ type: 'pointer', phase: 'down', pointer: 1, id: cell.id, fx: cell.fx, fy: cell.fy }, { settled: false });
      await send({ type: 'pointer', phase: 'up', pointer: 1, id: cell.id, fx: cell.fx, fy: cell.fy });
    }
    await page.waitForFunction(() => (document.querySelector('#screen').innerText || '').includes(', 15 '), null,
                               { timeout: 8000 }).catch(() => {});
    result.dayOpened = (await phone.text()).includes(', 15 ') && before !== (await phone.text());
    await shoot('day_opened');
    await tapLabel('Open menu');
    await settle();  // the drawer slides in before its entries are where a tap lands
    await tapLabel('Month');
    result.dayByKeyboard = await keyboardOnMonthDay();
  }
});
