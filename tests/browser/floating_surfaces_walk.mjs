// What floats over the student's pages, in the theme the phone was given: the schedule's pop-up
// menu, the duration pop-up sheet of the schedule settings, the "Added by" tag on the details of
// a task the parent added with the tip of its "Subtasks" info mark, and the "Session Expired"
// dialog (the backend refuses a request and then the token refresh). Each is shot, and for each
// of its texts the walk reads the colour drawn and the colour of the first opaque box behind it,
// with their contrast ratio; so too for the sheet's drag handle. The menu's items are counted in
// lines as the page draws them.
//   node floating_surfaces_walk.mjs <host url> <backend url> <out dir> <theme> <e-mail> <password> <parent's task>
// Output (one JSON line): {"shots": [...], "readings": [{"step", "text", "fg", "bg", "ratio"}],
// "menuLines": {item: lines}, "tipInside" (the tip lies within the screen's width), "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, backendUrl, outDir, theme, email, password, parentTask } =
  walkArguments('floating_surfaces_walk.mjs', ['url', 'backendUrl', 'outDir', 'theme', 'email', 'password', 'parentTask']);

const result = { shots: [], readings: [], menuLines: {}, errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result, awaitFrame: true, settleTimeout: 40000 });
  const { page, go, settle, waitForText, waitForGone } = phone;

  // The colour arithmetic of the readings below, put in the page once per page load (a function
  // run in the page takes none of the walk's own along).
  const installColours = () => page.evaluate(() => {
    const lum = ({ r, g, b }) => {
      const lin = (c) => { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
      return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    window.plannoraColours ??= {
      rgba: (css) => {
        const m = /rgba?\(([^)]+)\)/.exec(css);
        if (!m) return null;
        const [r, g, b, a = 1] = m[1].split(/[ ,/]+/).filter(Boolean).map(Number);
        return { r, g, b, a };
      },
      // `top` laid over the opaque `under`.
      over: (top, under) => ({ r: top.r * top.a + under.r * (1 - top.a), g: top.g * top.a + under.g * (1 - top.a),
                               b: top.b * top.a + under.b * (1 - top.a), a: 1 }),
      contrast: (x, y) => {
        const [hi, lo] = [lum(x), lum(y)].sort((a, b) => b - a);
        return Math.round(((hi + 0.05) / (lo + 0.05)) * 100) / 100;
      },
      hex: ({ r, g, b }) => '#' + [r, g, b].map((c) => Math.round(c).toString(16).padStart(2, '0')).join(''),
    };
  });
  // The drawn colour of the element in front that shows `text` as its own words (or of the
  // element after it, with `next`), and of the first box behind it with an opaque background;
  // the text's colour laid over that box.
  const read = async (text, next = false) => (await installColours(), page.evaluate(([wanted, after]) => {
    const { rgba, over, contrast, hex } = window.plannoraColours;
    const own = (el) => [...el.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
    const shown = [...document.querySelectorAll('#screen *')]
      .filter((el) => own(el) === wanted && !el.closest('[inert]') && el.checkVisibility({ visibilityProperty: true }));
    const el = after ? shown[shown.length - 1]?.nextElementSibling : shown[shown.length - 1];
    if (!el) return null;
    const fg = rgba(getComputedStyle(el).color);
    // The first opaque box behind, with any translucent boxes between laid over it (a tip's
    // bubble is a see-through grey).
    let bg = null;
    const veils = [];
    for (let box = el; box && !bg; box = box.parentElement) {
      const c = rgba(getComputedStyle(box).backgroundColor);
      if (c && c.a >= 0.99) bg = c;
      else if (c && c.a > 0) veils.push(c);
    }
    bg ??= { r: 255, g: 255, b: 255, a: 1 };
    for (const veil of veils.reverse()) bg = over(veil, bg);
    const drawn = over(fg, bg);
    return { fg: hex(drawn), bg: hex(bg), ratio: contrast(drawn, bg), shows: el.textContent.trim() };
  }, [text, next]));
  // How many lines the element in front that shows `text` as its own words takes on the page.
  const linesOf = (text) => page.evaluate((wanted) => {
    const own = (el) => [...el.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
    const shown = [...document.querySelectorAll('#screen *')]
      .filter((el) => own(el) === wanted && !el.closest('[inert]') && el.checkVisibility({ visibilityProperty: true }));
    const el = shown[shown.length - 1];
    if (!el) return 0;
    const range = document.createRange();
    range.selectNodeContents(el);
    return new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;
  }, text);
  // The sheet's drag handle (the small bar at its top, `width` x `height`): its colour and the
  // surface's, with their contrast ratio, as a text's reading is made.
  const readBar = async (width, height) => (await installColours(), page.evaluate(([w, h]) => {
    const { rgba, over, contrast, hex } = window.plannoraColours;
    const bars = [...document.querySelectorAll('#screen *')].filter((el) => {
      const r = el.getBoundingClientRect();
      return !el.closest('[inert]') && Math.abs(r.width - w) < 1 && Math.abs(r.height - h) < 1 &&
        (rgba(getComputedStyle(el).backgroundColor)?.a ?? 0) > 0;
    });
    const bar = bars[bars.length - 1];
    if (!bar) return null;
    const fg = rgba(getComputedStyle(bar).backgroundColor);
    let bg = null;
    for (let box = bar.parentElement; box && !bg; box = box.parentElement) {
      const c = rgba(getComputedStyle(box).backgroundColor);
      if (c && c.a >= 0.99) bg = c;
    }
    bg ??= { r: 255, g: 255, b: 255, a: 1 };
    const drawn = over(fg, bg);
    return { fg: hex(drawn), bg: hex(bg), ratio: contrast(drawn, bg) };
  }, [width, height]));
  // Shoots the phone and reads each text (a text ending in " >" reads the element after it).
  // With `busy`, the page behind may keep drawing (a list still loading): a short, lenient wait.
  const shootAndRead = async (step, texts, { busy = false } = {}) => {
    await settle(busy ? { timeout: 5000, lenient: true } : {});
    await phone.shoot({ step }, step, { settled: !busy });
    for (const text of texts) {
      const next = text.endsWith(' >');
      const wanted = next ? text.slice(0, -2) : text;
      const reading = await read(wanted, next);
      if (!reading) throw new Error(`${step}: "${text}" is not on the screen`);
      result.readings.push({ step, text, ...reading });
    }
  };

  await phone.open();
  await phone.signIn(email, password);
  await phone.waitForAny(['Home', 'Today', 'Profile', 'Calendar'], 30000);
  await settle();

  // The schedule's pop-up menu.
  await go('/activities-screen/schedule-screen');
  await phone.tapLabel('Show menu');
  await waitForText('Manage Subjects');
  await shootAndRead('pop_up_menu', ['Schedule Set up', 'Manage Subjects', 'Manage Academic Years']);
  // The menu is as wide as its longest item: each reads on one line.
  for (const text of ['Schedule Set up', 'Manage Subjects', 'Manage Academic Years'])
    result.menuLines[text] = await linesOf(text);

  // The duration pop-up sheet of the schedule settings, the menu's first item.
  await phone.tap('Schedule Set up', { line: true });
  await waitForText('Duration*');
  await phone.tap('minutes', { contains: true });
  await waitForText('120 minutes');
  await shootAndRead('pop_up_sheet', ['120 minutes']);
  const handle = await readBar(50, 8);
  if (!handle) throw new Error('pop_up_sheet: the sheet shows no drag handle');
  result.readings.push({ step: 'pop_up_sheet', text: 'drag handle', ...handle });
  await phone.pressRow('15 minutes', 10000);
  await waitForGone('120 minutes');

  // The details of the task the parent added, with its "Added by" tag (the name after it).
  await go('/activities-screen/tasks-screen');
  await waitForText(parentTask);
  await phone.tap(parentTask, { contains: true, covered: true });
  await waitForText('Added by ');
  await shootAndRead('task_added_by_parent', ['Added by', 'Added by >', 'FAMILY CONNECT']);

  // The info mark beside "Subtasks": a tap shows its tip for a moment (a second and a half), so
  // the tip is read and shot as soon as it shows, without waiting for the screen to settle.
  const subtasksTip = 'Break this task into smaller steps to manage larger assignments and track your progress.';
  const mark = await phone.shownTapId(subtasksTip);
  if (!mark) throw new Error('task details: no Subtasks info mark to tap');
  await phone.tapId(mark, { settled: false });
  await waitForText(subtasksTip, 5000);
  const tip = await read(subtasksTip);
  if (!tip) throw new Error('subtasks_tip: the tip went before it was read');
  result.readings.push({ step: 'subtasks_tip', text: subtasksTip, ...tip });
  // The tip wraps inside the screen rather than running past its edges.
  result.tipInside = await page.evaluate((wanted) => {
    const own = (el) => [...el.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
    const el = [...document.querySelectorAll('#screen *')].filter((e) => own(e) === wanted && !e.closest('[inert]')).pop();
    if (!el) return false;
    const r = el.getBoundingClientRect();
    const screen = document.querySelector('#screen').getBoundingClientRect();
    return r.left >= screen.left && r.right <= screen.right;
  }, subtasksTip);
  await phone.shoot({ step: 'subtasks_tip' }, 'subtasks_tip', { settled: false });

  // The session ends: the next requests are refused, and so is the token refresh they lead to.
  // (Several: a list the App still holds may ask for nothing, and a request that no refresh
  // follows may take the first refusal.)
  const arm = (body) => fetch(`${backendUrl}/__test/faults`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
  await arm({ path_prefix: '/auth/refresh-token', status: 401, count: 20 });
  await arm({ path_prefix: '/', status: 401, count: 20 });
  // (The list behind the dialog keeps drawing its loading shimmer: the screen never settles.)
  await go('/activities-screen/exam-screen').catch((e) => { if (e.name !== 'TimeoutError') throw e; });
  await waitForText('Session Expired', 30000);
  await shootAndRead('session_expired', ['Session Expired', 'Your session has expired. Please login again to continue.', 'OK'],
                     { busy: true });
  // OK signs the student out (tapped without waiting for the busy screen to settle).
  const ok = await phone.findTappable('OK', { line: true });
  if (!ok) throw new Error('the dialog has no OK to tap');
  await phone.tapId(ok, { settled: false });
  await waitForGone('Session Expired');
});
