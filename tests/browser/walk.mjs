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
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from './chromium.mjs';

export { launchChromium };

// How long a screen must stay unchanged to count as settled, and the longest wait for it.
const SETTLED_MS = 400;
const SETTLE_TIMEOUT_MS = 20000;
// A tap's look-up tries this often, half a second apart (a page sliding in has no target yet).
const TAP_TRIES = 16;

// Runs `body(browser)` with a fresh Chromium, then prints `result` as one JSON line; an error
// thrown by the walk is kept in result.errors with what the screen showed.
export async function runWalk(result, body) {
  result.errors ??= [];
  const browser = await launchChromium();
  try {
    await body(browser);
  } catch (e) {
    result.errors.push(String(e));
    try {
      for (const context of browser.contexts())
        for (const page of context.pages())
          result.errors.push('screen: ' + (await page.$eval('#screen', (el) => el.innerText || '')).slice(0, 600));
    } catch {}
  } finally {
    console.log(JSON.stringify(result));
    await browser.close();
  }
}

// One phone: a page showing the host at `url`. Shots go to `outDir` as <file>_<theme>.png and are
// listed in result.shots with the screen's first texts; page errors go to result.errors.
export async function openPhone(browser, url, { name = 'phone', theme = 'light', outDir = '', result = { errors: [] },
                                                viewport = { width: 1280, height: 960 } } = {}) {
  const page = await browser.newPage({ viewport });
  result.errors ??= [];
  page.on('pageerror', (e) => result.errors.push(`${name}: ${e}`));
  if (outDir) mkdirSync(outDir, { recursive: true });

  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const settle = () => page.waitForFunction(([quiet]) => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > quiet;
  }, [SETTLED_MS], { timeout: SETTLE_TIMEOUT_MS, polling: 50 });
  const waitForText = (text, timeout = 20000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text,
                         { timeout, polling: 100 });
  const hasText = (text, timeout = 5000) => waitForText(text, timeout).then(() => true, () => false);
  // The id of the innermost tappable element that reads `text` (a whole line of it with `line`)
  // and that nothing covers at its centre; null when none.
  const findTappable = (text, line) => page.evaluate(([t, byLine]) => {
    const onTop = (el) => {
      const r = el.getBoundingClientRect();
      if (r.width === 0 || r.height === 0) return false;
      const at = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
      return !!at && (at === el || el.contains(at));
    };
    const hits = [...document.querySelectorAll('#screen [data-tap]')]
      .filter((el) => {
        const shown = el.innerText || '';
        const reads = byLine ? shown.split('\n').map((l) => l.trim()).includes(t) : shown.trim() === t;
        return reads && onTop(el);
      })
      .sort((a, b) => a.querySelectorAll('*').length - b.querySelectorAll('*').length);
    return hits.length ? hits[0].id : null;
  }, [text, line]);

  const p = {
    page, name, settle, waitForText, hasText,
    text: screenText,
    // Opens the page and waits for the phone's first screen and the device panel.
    open: async () => {
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
      await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
      await settle();
    },
    // Jumps to a route through the device panel's route menu.
    go: async (route) => {
      await page.selectOption('#route-menu', route);
      await page.click('#route-form button[type=submit]');
      await settle();
    },
    // Waits until one of `texts` shows; answers the one that did, or '' after `timeout` ms.
    waitForAny: async (texts, timeout = 20000) => {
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
    },
    // A tap as the page sends it, on the element with this id.
    tapId: async (id) => {
      await page.evaluate(async (target) => {
        await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                body: JSON.stringify({ type: 'tap', id: target }) });
      }, id);
      await settle();
    },
    // Taps the innermost tappable element whose text is `text` (or one of its lines, with
    // { line: true }), once the screen has settled.
    tap: async (text, { line = false } = {}) => {
      await settle();
      let id = null;
      for (let attempt = 0; attempt < TAP_TRIES && !id; ++attempt) {
        if (attempt > 0) await page.waitForTimeout(500);
        id = await findTappable(text, line);
      }
      if (!id) throw new Error(`${name}: nothing to tap reads "${text}"`);
      await p.tapId(id);
    },
    // Whether something tappable reads `text` now (no waiting beyond a settled screen).
    canTap: async (text, { line = false } = {}) => {
      await settle();
      return (await findTappable(text, line)) !== null;
    },
    // Taps the element that carries the accessible name `label` (a switch, an icon button).
    tapLabel: async (label) => {
      await settle();
      const id = await page.evaluate((l) => {
        const el = document.querySelector(`#screen [aria-label="${l}"]`);
        if (!el) return null;
        const tappable = el.matches('[data-tap]') ? el : el.querySelector('[data-tap]') || el.closest('[data-tap]');
        return tappable ? tappable.id : null;
      }, label);
      if (!id) throw new Error(`${name}: nothing to tap is labelled "${label}"`);
      await p.tapId(id);
    },
    // Clicks with the mouse where the page shows `locator` (what a finger does, with the page's
    // own hit testing).
    click: async (selector) => {
      await settle();
      await page.locator(selector).first().click();
      await settle();
    },
    // A switch's or check box's state by its accessible name; null when there is none.
    checked: (label) => page.evaluate((l) => {
      const el = document.querySelector(`#screen [aria-label="${l}"][aria-checked]`);
      return el ? el.getAttribute('aria-checked') === 'true' : null;
    }, label),
    // Types into the field whose placeholder is `placeholder`.
    fill: async (placeholder, value) => {
      await page.locator(`#screen input[placeholder="${placeholder}"]`).first().fill(value);
      await settle();
    },
    // Types a mailed code into the code field.
    fillCode: async (code) => {
      await page.locator('#screen input[type=password][inputmode=decimal]').first().fill(code);
      await settle();
    },
    // Saves the phone as <file>_<theme>.png in outDir and lists it in result.shots.
    shoot: async (route, file) => {
      await settle();
      const shot = `${file}_${theme}.png`;
      await page.locator('#phone').screenshot({ path: join(outDir, shot) });
      const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 14);
      (result.shots ??= []).push({ route, file: shot, texts });
    },
    // Signs in through the sign-in screen (reached through the route menu) with e-mail and password.
    signIn: async (email, password) => {
      await p.go('/login-screen');
      await waitForText('Welcome back!');
      await p.fill('Enter your email', email);
      await p.fill('Enter password', password);
      await p.tap('Continue');
    },
    // Answers the phone's prompt beside it (a permission, a share sheet) with its main button.
    answerPrompt: async (timeout = 10000) =>
      page.waitForSelector('.prompt button.primary', { timeout }).then(() => page.click('.prompt button.primary'), () => {}),
  };
  return p;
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
    // Makes and verifies an account as its own phone's sign-up would; answers its access token.
    account: async (email, password, { first = 'Maya', last = 'Lee', role = 'USER' } = {}) => {
      await b.call('POST', '/auth/signup', { type: 'email', first_name: first, last_name: last, email, password, role });
      const verified = await b.call('POST', '/auth/verify-otp/email', { otp: await b.lastCode(email), email });
      return verified.data.accessToken;
    },
  };
  return b;
}

// Reads the command line's arguments into an object keyed by `names` (in order); exits with the
// usage line when one is missing.
export function walkArguments(script, names) {
  const values = process.argv.slice(2);
  if (values.length < names.length || values.slice(0, names.length).some((v) => !v)) {
    console.error(`usage: node ${script} ${names.map((n) => `<${n}>`).join(' ')}`);
    process.exit(2);
  }
  return Object.fromEntries(names.map((n, i) => [n, values[i]]));
}
