// The moves every browser walk makes, in one place: a phone (one plannora-host page) and what a
// person does on it, and the backend calls a walk makes as another person's phone would.
//
//   import { runWalk, openPhone, backendOf } from './walk.mjs';
//   await runWalk(result, async (browser) => {
//     const parent = await openPhone(browser, url, { name: 'parent', theme, outDir, result });
//     await parent.open();
//     await parent.signIn('pat@example.com', 'Parent1!');
//     await parent.tap('Profile', { line: true });
//     await parent.shoot('/parent-portal-profile-screen', 'profile');
//   });
//
// A walk prints one JSON line, `result`, at the end: runWalk adds what went wrong to
// `result.errors` (with the screen's text at that moment) instead of stopping the line.
// Timing rules live here so that a mend reaches every walk: a tap waits for a settled screen
// first and retries its look-up while a page slides in; text waits poll the screen's text.
// Where a walk needs other timing (a longer quiet moment, a screen that may keep animating, more
// tries), it says so through the phone's options or a move's, never a copy of the move.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from './chromium.mjs';

export { launchChromium };

// The selector of what the App named `label` on the screen (with `more` added to each part): a
// control that shows a text its label does not hold is named "label, shown text".
export function named(label, more = '', scope = '#screen') {
  const quoted = (v) => v.replace(/\\/g, '\\\\').replace(/"/g, '\\"');
  return `${scope} [aria-label="${quoted(label)}"]${more}, ${scope} [aria-label^="${quoted(`${label}, `)}"]${more}`;
}

// How long a screen must stay unchanged to count as settled, and the longest wait for it.
const SETTLED_MS = 400;
const SETTLE_TIMEOUT_MS = 20000;
// The longest wait for the frame a jump through the route menu draws.
const ROUTE_FRAME_MS = 10000;
// A tap's look-up tries this often, half a second apart (a page sliding in has no target yet).
const TAP_TRIES = 16;

// Runs `body(browser)` with a fresh Chromium, then prints `result` as one JSON line; an error
// thrown by the walk is kept in result.errors with what the screen showed (unless
// `screenOnError` is false), and the phone as it failed is saved at `failedShot` when given.
// `onError(browser)` may add to the result first. With `pdfViewer`, the browser is one that shows
// PDF documents in the page (see launchChromium).
export async function runWalk(result, body, { onError, screenOnError = true, failedShot = '', pdfViewer = false } = {}) {
  result.errors ??= [];
  const browser = await launchChromium({ pdfViewer });
  try {
    await body(browser);
  } catch (e) {
    result.errors.push(String(e));
    try {
      if (failedShot) await browser.contexts()[0]?.pages()[0]?.locator('#phone').screenshot({ path: failedShot });
    } catch {}
    try {
      if (onError) await onError(browser);
      if (screenOnError)
        for (const context of browser.contexts())
          for (const page of context.pages())
            result.errors.push('screen: ' + (await page.$eval('#screen', (el) => el.innerText || '')).slice(0, 600));
    } catch {}
  } finally {
    console.log(JSON.stringify(result));
    await browser.close();
  }
}

// The texts of the screen, one a line, trimmed, without empty ones.
const linesOf = (text) => text.split('\n').map((t) => t.trim()).filter(Boolean);

// Waits until one of `texts` shows on `page`'s screen; answers the one that did, or '' after
// `timeout` ms.
async function waitForAnyOn(page, texts, timeout = 20000) {
  try {
    const handle = await page.waitForFunction((all) => {
      const now = document.querySelector('#screen')?.innerText || '';
      return all.find((t) => now.includes(t)) || false;
    }, texts, { timeout, polling: 100 });
    return await handle.jsonValue();
  } catch (e) {
    if (e.name !== 'TimeoutError') throw e;
    return '';
  }
}

// One phone: a page showing the host at `url` (`viewport`, `hasTouch` for a finger's touches).
// Page errors go to result.errors, each after `errorPrefix` (the phone's name), and console
// errors too with `consoleErrors`.
// Shots go to `outDir` as shotName(file, theme) (<file>_<theme>.png unless told) and are listed
// in result.shots as shotEntry makes them (what the walk says of the shot, its file and the
// screen's first `shotTexts` texts).
// Timing: a tap looks for its target `tapTries` times, half a second apart. A screen is settled
// after `quiet` ms without a new frame; `settleTimeout` is the longest wait for it, after which a
// `lenient` phone takes the screen as it is (one that keeps animating) and any other throws.
// With `awaitFrame`, an input first waits for the frame it causes (a busy host may take longer
// than the quiet moment to draw it); a jump through the route menu always does.
// `signInFromEnv`: open() signs in through the sign-in screen the first time, with
// $PLANNORA_SIGN_IN_EMAIL and $PLANNORA_SIGN_IN_PASSWORD (the C++ side's demo session); without
// them the phone starts on the session it kept.
export async function openPhone(browser, url, options = {}) {
  const { name = 'phone', result = { errors: [] }, viewport = { width: 1280, height: 960 }, consoleErrors = false,
          errorPrefix = `${name}: `, hasTouch = false } = options;
  const page = await browser.newPage({ viewport, hasTouch });
  result.errors ??= [];
  page.on('pageerror', (e) => result.errors.push(`${errorPrefix}${e}`));
  if (consoleErrors) page.on('console', (m) => { if (m.type() === 'error') result.errors.push(m.text()); });
  return phoneOf(page, url, options);
}

// The phone's moves on a page that is already open (openPhone's options; no error listeners).
export function phoneOf(page, url, { name = 'phone', theme = 'light', outDir = '', result = { errors: [] },
                                     quiet = SETTLED_MS, settleTimeout = SETTLE_TIMEOUT_MS, lenient = false,
                                     shotTexts = 14, shotName = (file, th) => `${file}_${th}.png`,
                                     shotEntry = (about, file, texts) => ({ ...about, file, texts }),
                                     signInFromEnv = false, tapTries = TAP_TRIES, awaitFrame = false } = {}) {
  if (outDir) mkdirSync(outDir, { recursive: true });
  const signInOnce = signInFromEnv ? signInOnFirstOpen() : async () => {};

  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  // Waits for a screen that stayed unchanged for `ms` (the phone's timing unless told); whether
  // it did (false: a lenient wait took a screen that kept changing as it was).
  const settle = async ({ ms = quiet, timeout = settleTimeout, lenient: quietly = lenient } = {}) => {
    try {
      await page.waitForFunction(([q]) => {
        const now = Number(document.querySelector('#screen').dataset.version);
        const seen = window.plannoraSettle || { version: -1, since: 0 };
        if (seen.version !== now) {
          window.plannoraSettle = { version: now, since: performance.now() };
          return false;
        }
        return performance.now() - seen.since > q;
      }, [ms], { timeout, polling: 50 });
      return true;
    } catch (e) {
      if (!quietly || e.name !== 'TimeoutError') throw e;
      return false;
    }
  };
  const version = () => page.$eval('#screen', (el) => Number(el.dataset.version || 0));
  // Whether a frame newer than `seen` came within `timeout` ms (what an input changed has reached
  // the page); never throws.
  const newerFrame = (seen, timeout = 3000) => page.waitForFunction(
    (v) => Number(document.querySelector('#screen').dataset.version) > v, seen, { timeout, polling: 50 })
    .then(() => true, () => false);
  const waitForText = (text, timeout = 20000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text,
                         { timeout, polling: 100 });
  const hasText = (text, timeout = 5000) => waitForText(text, timeout).then(() => true, () => false);
  const waitForGone = (text, timeout = 20000) =>
    page.waitForFunction((t) => !(document.querySelector('#screen').innerText || '').includes(t), text,
                         { timeout, polling: 100 });
  // The id of a tappable element on the screen; null when none. Either the one that reads
  // `text`: its whole text is `text`, or one of its lines is (`line`), or its text holds `text`
  // (`contains`; `orContains`: when none reads it whole); of several, the innermost (with
  // `contains`, the one with the least text), or the outermost (`outermost`). Or the one that the
  // elements matching `selector` are, hold or are held by: the first (the last with `outermost`).
  // Only what a finger can reach counts: by default one that nothing covers at its centre (for a
  // selector or a line, any: a row may lie below the fold, and the App scrolls to what it taps);
  // with `covered`, any; with `inFront`, one not on an inert page (pages under the one in front
  // stay in the document, inert); with `shown`, one in front that is drawn and not hidden (a box
  // that only passes its children on is shown through them).
  const locate = ({ text = null, selector = null, line = false, contains = false, orContains = false,
                    outermost = false, covered = line, inFront = false, shown = false } = {}) =>
    page.evaluate((o) => {
      const onTop = (el) => {
        const r = el.getBoundingClientRect();
        if (r.width === 0 || r.height === 0) return false;
        const at = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
        return !!at && (at === el || el.contains(at));
      };
      const drawn = (el) => !el.closest('[inert]') &&
        (el.checkVisibility({ visibilityProperty: true }) ||
         (getComputedStyle(el).display === 'contents' && [...el.children].some(drawn)));
      const reach = o.shown ? drawn : o.inFront ? (el) => !el.closest('[inert]')
        : o.covered || o.selector ? () => true : onTop;
      let hits;
      if (o.selector) {
        hits = [...document.querySelectorAll(o.selector)]
          .map((el) => (el.matches('[data-tap]') ? el : el.querySelector('[data-tap]') || el.closest('[data-tap]')))
          .filter((el) => el && reach(el));
      } else {
        const reads = (el, holding) => {
          const shownText = el.innerText || '';
          if (holding) return shownText.includes(o.text);
          return o.line ? shownText.split('\n').map((l) => l.trim()).includes(o.text) : shownText.trim() === o.text;
        };
        const reading = (holding) => {
          const found = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => reads(el, holding) && reach(el));
          if (holding) found.sort((a, b) => (a.innerText || '').length - (b.innerText || '').length);
          else found.sort((a, b) => a.querySelectorAll('*').length - b.querySelectorAll('*').length);
          return found;
        };
        hits = reading(o.contains);
        if (!hits.length && o.orContains) hits = reading(true);
      }
      return hits.length ? hits[o.outermost ? hits.length - 1 : 0].id : null;
    }, { text, selector, line, contains, orContains, outermost, covered, inFront, shown });
  const findTappable = (text, how = {}) => locate({ ...how, text });
  const findMatching = (selector, how = {}) => locate({ ...how, selector });
  // The selector of what the App labelled `label` on the screen.
  const labelled = (label) => named(label);
  // The middle of what a finger would press to reach `text` on the page in front: an element
  // labelled so, else the smallest tappable one whose text holds it; null when none.
  const spotOf = (text) => page.evaluate((t) => {
    const screen = document.querySelector('#screen .pl-screen').getBoundingClientRect();
    const firstBox = (el) => {
      // A label's own element may only group its content (display: contents): its first box.
      while (el && el.getBoundingClientRect().width === 0 && el.firstElementChild) el = el.firstElementChild;
      return el;
    };
    const onScreen = (el) => {
      const r = firstBox(el).getBoundingClientRect();
      const x = r.left + r.width / 2, y = r.top + r.height / 2;
      return r.width > 0 && x >= screen.left && x <= screen.right && y >= screen.top && y <= screen.bottom;
    };
    // (The hub keeps its neighbouring pages beside the one in front, inert.)
    const inFront = (el) => !el.closest('[inert]') && onScreen(el);
    const named = [...document.querySelectorAll(`#screen [aria-label="${CSS.escape(t)}"], #screen [aria-label^="${CSS.escape(`${t}, `)}"]`)]
      .filter(inFront);
    const all = [...document.querySelectorAll('#screen [data-tap]')].filter(inFront)
      .filter((el) => (el.innerText || '').trim().includes(t));
    const el = firstBox(named[0] || all.sort((a, b) => a.innerText.length - b.innerText.length)[0]);
    if (!el) return null;
    const r = el.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, text);

  const p = {
    page, name, theme, outDir, settle, version, newerFrame, waitForText, hasText, waitForGone, findTappable,
    text: screenText,
    lines: async () => linesOf(await screenText()),
    waitForAny: (texts, timeout = 20000) => waitForAnyOn(page, texts, timeout),
    // Opens the page and waits for the phone's first screen and the device panel (signing in
    // first where the phone was told to).
    open: async () => {
      await page.goto(url, { waitUntil: 'load' });
      await signInOnce(page);
      await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
      await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
      await settle();
    },
    // Jumps to a route through the device panel's route menu, and waits for the frame that
    // draws it before the screen counts as settled: a busy host may take longer than the quiet
    // moment to get the jump and draw it, and the screen before it would be read as the new one
    // (the next jump would then overtake it). A jump to the route shown draws nothing, and waits
    // the longest.
    go: async (route) => {
      const before = await version();
      await page.selectOption('#route-menu', route);
      await page.click('#route-form button[type=submit]');
      await newerFrame(before, ROUTE_FRAME_MS);
      await settle();
    },
    // Sends an input as the page sends it (a tap, text, a scroll), then waits for a settled
    // screen unless `settled` is false. With `redraws` (the phone's `awaitFrame`), for the frame
    // it caused first; an input that only asks the host page something (a file picker, a link to
    // open) changes no frame.
    send: async (body, { settled = true, redraws = awaitFrame } = {}) => {
      const before = redraws ? await version() : 0;
      await page.evaluate(async (b) => {
        await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(b) });
      }, body);
      if (redraws) await newerFrame(before);
      if (settled) await settle();
    },
    // Posts `body` to one of the host's own paths (its test hooks: the clock, the network).
    post: (path, body) => page.evaluate(async ([to, b]) => {
      const answer = await fetch(to, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(b) });
      if (!answer.ok) throw new Error(`${to} answered ${answer.status}`);
    }, [path, body]),
    // The id of the last shown element labelled `label` that takes taps; null when none. (A tab
    // shell keeps its other tabs' pages, and their dropdowns, in the page, hidden.)
    shownTapId: (label) => page.evaluate((selector) => {
      const shown = (el) => {
        const box = el.getBoundingClientRect();
        return box.width > 0 && box.height > 0 && getComputedStyle(el).visibility !== 'hidden';
      };
      const taps = [...document.querySelectorAll(selector)]
        .filter((el) => !el.closest('[inert]'))
        .map((el) => (el.matches('[data-tap]') ? el : el.querySelector('[data-tap]') || el.closest('[data-tap]')))
        .filter((el) => el && shown(el));
      return taps.length ? taps[taps.length - 1].id : null;
    }, named(label)),
    // Taps the shown element labelled `label` (see shownTapId) once the screen has settled.
    tapShownLabel: async (label) => {
      await settle();
      const id = await p.shownTapId(label);
      if (!id) throw new Error(`${name}: nothing shown is labelled "${label}"`);
      await p.tapId(id);
    },
    // Where a finger presses the calendar tile titled `title`: on its top line (a quick click in
    // the grid is a tap); with `scroll`, the tile is first scrolled into view. Null when none.
    tileSpot: (title, scroll) => page.evaluate(([t, sc]) => {
      const area = document.querySelector('#screen [data-pointer]');
      const tiles = area ? [...area.querySelectorAll('*')].filter((el) => !el.closest('[inert]') &&
        (el.innerText || '').split('\n')[0].trim() === t && el.getBoundingClientRect().height > 0) : [];
      tiles.sort((a, b) => a.querySelectorAll('*').length - b.querySelectorAll('*').length);
      if (!tiles[0]) return null;
      if (sc) tiles[0].scrollIntoView({ block: 'center' });
      const b = tiles[0].getBoundingClientRect();
      return { x: b.x + b.width / 2, y: b.y + Math.min(b.height / 2, 10) };
    }, [title, scroll]),
    // A click on the calendar tile titled `title`, as a person makes it: scrolled into view, then
    // the mouse pressed and released on its top line.
    tapTile: async (title) => {
      if (!await p.tileSpot(title, true)) throw new Error(`${name}: no calendar tile "${title}"`);
      await settle();
      const spot = await p.tileSpot(title, false);
      if (!spot) throw new Error(`${name}: the calendar tile "${title}" went away`);
      await page.mouse.click(spot.x, spot.y);
      await settle();
    },
    // A tap as the page sends it, on the element with this id (or this element handle).
    tapId: async (id, options) => {
      const target = typeof id === 'string' ? id : await id.evaluate((el) => el.id);
      await p.send({ type: 'tap', id: target }, options);
    },
    // Taps the tappable element that reads `text` (see locate for how it reads and whether a
    // finger reaches it), once the screen has settled; its look-up is tried `tries` times. With
    // `settled` false, the tap does not wait for the screen it brings (a toast that would be gone
    // by then). With `reveal`, one below the fold is first scrolled into its list's view, as a
    // finger brings it in (the host taps only what is on the phone's screen).
    tap: async (text, { tries = tapTries, reveal = false, settled = true, redraws = awaitFrame, ...how } = {}) => {
      await settle();
      let id = null;
      for (let attempt = 0; attempt < tries && !id; ++attempt) {
        if (attempt > 0) await page.waitForTimeout(500);
        id = await findTappable(text, how);
      }
      if (!id) throw new Error(`${name}: nothing to tap reads "${text}"`);
      if (reveal && await page.locator(`#${id}`).evaluate((el) => {
        const list = el.closest('[data-scroll="y"]');
        if (!list) return false;
        const r = el.getBoundingClientRect(), l = list.getBoundingClientRect();
        if (r.top >= l.top && r.bottom <= l.bottom) return false;
        el.scrollIntoView({ block: 'center' });
        return true;
      })) await settle();
      await p.tapId(id, { settled, redraws });
    },
    // Taps the spot where the last tappable row reading `text` shows: a drop-down's list lies in
    // an overlay above the screen, so the tap goes to the spot, as a finger's would. Waits up to
    // `timeout` ms for the row.
    pressRow: async (text, timeout = 0) => {
      if (timeout) await page.waitForFunction((m) => [...document.querySelectorAll('#screen [data-tap]')]
        .some((el) => (el.innerText || '').trim() === m), text, { timeout }).catch(() => {});
      const spot = await page.evaluate((t) => {
        const screenBox = document.querySelector('#screen').getBoundingClientRect();
        const rows = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').trim() === t);
        if (!rows.length) return null;
        const r = rows[rows.length - 1].getBoundingClientRect();
        return { x: r.left + r.width / 2 - screenBox.left, y: r.top + r.height / 2 - screenBox.top };
      }, text);
      if (!spot) throw new Error(`${name}: no row reads "${text}"`);
      await p.send({ type: 'tap', x: spot.x, y: spot.y });
    },
    // Opens the drop-down showing `shown` (a tap `how` it reads), waits for its list (it holds
    // the row `listed`) and taps the row `option` where it shows.
    choose: async (shown, listed, option, how = {}) => {
      await p.tap(shown, how);
      await page.waitForFunction((m) => [...document.querySelectorAll('#screen [data-tap]')]
        .some((el) => (el.innerText || '').trim() === m), listed, { timeout: 10000 });
      await settle();
      await p.pressRow(option, 10000);
    },
    // The tab bar's middle button (the new-entry hub's "+"): the small tappable element nearest
    // the middle of the screen's bottom; its id and middle, or null.
    addButton: () => page.evaluate(() => {
      const r = document.querySelector('#screen').getBoundingClientRect();
      const x = r.left + r.width / 2;
      let best = null;
      let bestDistance = 1e9;
      for (const el of document.querySelectorAll('#screen [data-tap]')) {
        const b = el.getBoundingClientRect();
        if (b.width === 0 || b.width > 120 || b.bottom < r.bottom - 130) continue;
        const d = Math.abs(b.left + b.width / 2 - x) + Math.abs(b.top + b.height / 2 - (r.bottom - 50));
        if (d < bestDistance) { best = { id: el.id, x: b.left + b.width / 2, y: b.top + b.height / 2 }; bestDistance = d; }
      }
      return best;
    }),
    // Whether something tappable reads `text` now (no waiting beyond a settled screen).
    canTap: async (text, how = {}) => {
      await settle();
      return (await findTappable(text, how)) !== null;
    },
    // Taps the element that carries the accessible name `label` (a switch, an icon button); of
    // several, the first (the last with `outermost`: sheets lie above the tabs).
    tapLabel: (label, how = {}) => p.tapMatching(labelled(label), how),
    // Taps the tappable element the first element matching `selector` is, holds or is held by.
    tapMatching: async (selector, { tries = tapTries, ...how } = {}) => {
      await settle();
      let id = null;
      for (let attempt = 0; attempt < tries && !id; ++attempt) {
        if (attempt > 0) await page.waitForTimeout(500);
        id = await findMatching(selector, how);
      }
      if (!id) throw new Error(`${name}: nothing to tap: ${selector}`);
      await p.tapId(id);
    },
    // Taps, as a finger presses it, on the spot of the text `text` that is only part of what
    // takes the tap (one segment of a switch); the last such text drawn on the page in front.
    tapPart: async (text) => {
      await settle();
      const spot = await page.evaluate((l) => {
        const drawn = (el) => !el.closest('[inert]') &&
          (el.checkVisibility({ visibilityProperty: true }) ||
           (getComputedStyle(el).display === 'contents' && [...el.children].some(drawn)));
        const hits = [...document.querySelectorAll('#screen span, #screen div')]
          .filter((el) => (el.innerText || '').trim() === l && drawn(el) && el.closest('[data-tap]'));
        if (!hits.length) return null;
        const label = hits[hits.length - 1], tappable = label.closest('[data-tap]');
        const t = label.getBoundingClientRect(), b = tappable.getBoundingClientRect();
        return { id: tappable.id, fx: (t.left + t.width / 2 - b.left) / b.width, fy: (t.top + t.height / 2 - b.top) / b.height };
      }, text);
      if (!spot) throw new Error(`${name}: no label to tap: ${text}`);
      await p.send({ type: 'tap', ...spot });
    },
    // Whether an element labelled `label` shows within `timeout` ms.
    hasLabel: (label, timeout = 20000) =>
      page.waitForSelector(labelled(label), { timeout }).then(() => true, () => false),
    // Presses with the mouse in the middle of what shows `text` on the page in front (see
    // spotOf): whatever covers it there (the floating tab bar) takes the press instead.
    press: async (text) => {
      const spot = await spotOf(text);
      if (!spot) throw new Error(`${name}: nothing tappable shows "${text}"`);
      await page.mouse.click(spot.x, spot.y);
    },
    // Clicks with the mouse where the page shows what `selector` matches (what a finger does,
    // with the page's own hit testing).
    click: async (selector) => {
      await settle();
      await page.locator(selector).first().click();
      await settle();
    },
    // A switch's or check box's state by its accessible name; null when there is none.
    checked: (label) => page.evaluate((sel) => {
      const el = document.querySelector(sel);
      return el ? el.getAttribute('aria-checked') === 'true' : null;
    }, named(label, '[aria-checked]')),
    // Types into the field whose placeholder is `placeholder` (the screen's first field when null).
    fill: async (placeholder, value) => {
      const field = placeholder === null ? '#screen input' : `#screen input[placeholder="${placeholder}"]`;
      await page.locator(field).first().fill(value);
      await settle();
    },
    // Sends text to the screen's last field as the page does.
    type: async (text) => {
      const id = await page.$$eval('#screen input, #screen textarea', (els) => (els.length ? els[els.length - 1].id : null));
      if (!id) throw new Error(`${name}: no text field to type into`);
      await p.send({ type: 'text', id, text });
    },
    // Types a mailed code into the code field.
    fillCode: async (code) => {
      await page.locator('#screen input[type=password][inputmode=decimal]').first().fill(code);
      await settle();
    },
    // Scrolls every vertical scroll view of the screen to `y`.
    scrollTo: async (y) => {
      const ids = await page.$$eval('#screen [data-scroll="y"]', (els) => els.map((el) => el.id));
      for (const id of ids) await p.send({ type: 'scroll', id, x: 0, y }, { settled: false });
      await page.waitForTimeout(300);
      await settle();
    },
    // Saves the phone (or, with `of`, another part of the page) as shotName(file, theme) in
    // outDir and lists it in result.shots with `what` (a route, or an object of fields such as
    // { step }); once the screen has settled, unless `settled` is false (a drag still held).
    shoot: async (what, file, { of = '#phone', settled = true } = {}) => {
      if (settled) await settle();
      const shot = shotName(file, theme);
      await page.locator(of).screenshot({ path: join(outDir, shot) });
      const texts = linesOf(await screenText()).slice(0, shotTexts);
      const about = typeof what === 'string' ? { route: what } : what || {};
      (result.shots ??= []).push(shotEntry(about, shot, texts));
    },
    // Signs in through the sign-in screen (reached through the route menu) with e-mail and password.
    signIn: async (email, password) => {
      await p.go('/login-screen');
      await waitForText('Welcome back!');
      await p.fill('Enter your email', email);
      await p.fill('Enter password', password);
      await p.tap('Continue');
    },
    // Signs a student in from a phone without a session (see signInThroughScreen); throws when
    // the dashboard does not show.
    signInAsStudent: async (email, password) => {
      const why = {};
      if (!await signInThroughScreen(page, email, password, why)) throw new Error(`sign-in failed: ${why.reason}`);
    },
    // Answers the phone's prompt beside it (a permission, a share sheet) with its main button.
    answerPrompt: async (timeout = 10000) =>
      page.waitForSelector('.prompt button.primary', { timeout }).then(() => page.click('.prompt button.primary'), () => {}),
  };
  return p;
}

// Signs a student in the way a person does on a phone without a session: the splash screen
// sends them to the role question, "I’m a student" and "Bring my stuff back" open the sign-in
// screen, the e-mail and password are typed there and "Continue" lands on the dashboard, whose
// greeting ("Good morning", ...) shows. Where remote configuration sends the splash straight to
// the sign-in screen, the role question is skipped. Answers true once the dashboard shows; false
// (with the screen's text in `result.reason`) otherwise.
export async function signInThroughScreen(page, email, password, result = {}) {
  // The phone's moves with this step's own timing: a short quiet moment that may not come
  // (a page that keeps animating is taken as it is), and no settling after a tap.
  const phone = phoneOf(page, page.url(), { settleTimeout: 5000, lenient: true });
  const tap = async (text) => {
    const id = await phone.findTappable(text, { contains: true });
    if (!id) throw new Error(`nothing to tap says "${text}"`);
    await phone.send({ type: 'tap', id }, { settled: false });
  };
  const kRoles = "Who's this for?";
  const kSignIn = 'Welcome back!';
  const fail = async (why) => {
    result.reason = `${why}; the screen said: ${(await phone.text()).slice(0, 300)}`;
    return false;
  };
  let seen = await phone.waitForAny([kRoles, kSignIn], 30000);
  if (seen === kRoles) {
    await tap('I’m a student');
    if (!await phone.waitForAny(['Have you used Plannora before?'], 15000)) return fail('no new-or-returning question');
    await tap('Bring my stuff back');
    seen = await phone.waitForAny([kSignIn], 15000);
  }
  if (seen !== kSignIn) return fail('no sign-in screen');
  await phone.settle();
  const emailField = page.locator('#screen input[placeholder="you@example.com"]').first();
  const passwordField = page.locator('#screen input[placeholder="Enter your password"]').first();
  await emailField.fill(email);
  await passwordField.fill(password);
  await phone.settle();
  // The App keeps what it was sent; a field drawn anew in between is typed into again.
  if (await emailField.inputValue() !== email) await emailField.fill(email);
  if (await passwordField.inputValue() !== password) await passwordField.fill(password);
  await phone.settle();
  await tap('Continue');
  if (!await phone.waitForAny(['Good morning', 'Good afternoon', 'Good evening', 'Good night'], 30000))
    return fail('no dashboard after "Continue"');
  return true;
}

// For a walk that loads the App more than once: the answer, called after each load, signs in
// through the screen the first time and does nothing afterwards, when the App finds the session
// it kept. The e-mail and password come from $PLANNORA_SIGN_IN_EMAIL and
// $PLANNORA_SIGN_IN_PASSWORD (the C++ side's signInThroughScreen); without them the walk starts
// on the session its phone kept. Throws when the sign-in fails.
export function signInOnFirstOpen(email = process.env.PLANNORA_SIGN_IN_EMAIL,
                                  password = process.env.PLANNORA_SIGN_IN_PASSWORD) {
  let done = !email;
  return async (page) => {
    if (done) return;
    const result = {};
    const started = Date.now();
    if (!await signInThroughScreen(page, email, password, result)) throw new Error(`sign-in failed: ${result.reason}`);
    // For the test's log: what signing in adds to the walk.
    console.error(`signed in through the sign-in screen in ${Date.now() - started} ms`);
    done = true;
  };
}

// The backend as another phone (or the walk's own set-up) calls it.
export function backendOf(backendUrl) {
  const b = {
    url: backendUrl,
    call: async (method, path, body, token) => {
      const answer = await fetch(`${backendUrl}${path}`, {
        method, headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
        body: body ? JSON.stringify(body) : undefined });
      return answer.json();
    },
    // The last code the backend "mailed" to `email` (test hooks on), or ''.
    lastCode: async (email) => {
      const mails = (await b.call('GET', `/__test/outbox?email=${encodeURIComponent(email)}`)).data || [];
      return mails.length ? mails[mails.length - 1].code : '';
    },
    // The link of the last mail to `email` ("pnrprod://open?type=<type>&token=..."); throws when none.
    lastLink: async (email, type) => {
      const mails = (await b.call('GET', `/__test/outbox?email=${encodeURIComponent(email)}`)).data || [];
      const found = mails.length
        ? new RegExp(`pnrprod://open\\?type=${type}&token=[A-Za-z0-9_-]+`).exec(mails[mails.length - 1].body) : null;
      if (!found) throw new Error(`no ${type} link mailed to ${email}`);
      return found[0];
    },
    // Makes and verifies an account as its own phone's sign-up would; answers its access token.
    account: async (email, password, { first = 'Maya', last = 'Lee', role = 'USER' } = {}) => {
      await b.call('POST', '/auth/signup', { type: 'email', first_name: first, last_name: last, email, password, role });
      const verified = await b.call('POST', '/auth/verify-otp/email', { otp: await b.lastCode(email), email });
      return verified.data.accessToken;
    },
  };
  return b;
}

// Reads the command line's arguments into an object keyed by `names` (in order); a name ending
// in "?" may be left out (and those after it). Exits with the usage line when one is missing.
export function walkArguments(script, names) {
  const values = process.argv.slice(2);
  const keys = names.map((n) => n.replace(/\?$/, ''));
  const needed = names.filter((n) => !n.endsWith('?')).length;
  if (values.length < needed || values.slice(0, needed).some((v) => !v)) {
    console.error(`usage: node ${script} ${names.map((n) => (n.endsWith('?') ? `[${keys[names.indexOf(n)]}]` : `<${n}>`)).join(' ')}`);
    process.exit(2);
  }
  return Object.fromEntries(keys.map((n, i) => [n, values[i]]));
}
