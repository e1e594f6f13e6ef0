// A parent's way into the portal in headless Chromium against plannora-backend (test hooks on):
// the sign-up's account step, the mailed code from the backend's outbox, why families, the
// connect-child step, the join-code screen, which a student accepts, and on through the linked
// step, the notifications question and "all set" to the portal's home; then the portal's tabs, the
// profile tab's "Log out", and in again with the e-mail and password.
// "look" only opens the sign-up steps, the parent onboarding, the explainer, the sign-in screen's
// terms dialog, and, signed in, the profile tab, the linked-account screen and its link form, and
// saves their pictures (to set the two themes side by side).
//   node parent_portal_walk.mjs <host url> <backend url> <out dir> <theme name> <walk|look> <email>
// Output (one JSON line): {"signedUp", "verified", "whyFamilies", "connectStep", "joinCode", "linked",
// "notifications", "allSet", "home", "portal",
// "profile", "signedOut", "signedIn", "shots": [{"route", "file", "texts"}], "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

const [url, backendUrl, outDir, theme, mode, email] = process.argv.slice(2);
if (!url || !backendUrl || !outDir || !theme || !mode || !email) {
  console.error('usage: node parent_portal_walk.mjs <host url> <backend url> <out dir> <theme> <walk|look> <email>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const password = 'Parent1!';

const browser = await launchChromium();
const result = { signedUp: false, verified: false, whyFamilies: false, connectStep: false, joinCode: false,
                 linked: false, notifications: false, allSet: false, home: false, portal: false, profile: false, signedOut: false, signedIn: false, shots: [], errors: [] };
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
  const open = async () => {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
    await settle();
  };
  const go = async (route) => {
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
    await settle();
  };
  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const waitForText = (text, timeout = 20000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout });
  const shows = (text, timeout = 20000) => waitForText(text, timeout).then(() => true, () => false);
  const tap = async (text, line = false) => {
    await settle();
    let id = null;
    for (let attempt = 0; attempt < 16 && !id; ++attempt) {
      if (attempt > 0) await page.waitForTimeout(500);
      id = await page.evaluate(([t, byLine]) => {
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
            return reads && (byLine || onTop(el));
          })
          .sort((a, b) => a.querySelectorAll('*').length - b.querySelectorAll('*').length);
        return hits.length ? hits[0].id : null;
      }, [text, line]);
    }
    if (!id) throw new Error(`nothing to tap reads "${text}"`);
    await page.evaluate(async (target) => {
      await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                              body: JSON.stringify({ type: 'tap', id: target }) });
    }, id);
    await settle();
  };
  const fill = async (placeholder, value) => {
    await page.locator(`#screen input[placeholder="${placeholder}"]`).first().fill(value);
    await settle();
  };
  const fillCode = async (code) => {
    await page.locator('#screen input[type=password][inputmode=decimal]').first().fill(code);
    await settle();
  };
  const backend = async (method, path, body, token) => {
    const answer = await fetch(`${backendUrl}${path}`, {
      method, headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
      body: body ? JSON.stringify(body) : undefined });
    return answer.json();
  };
  const lastCode = async (to) => {
    const answer = await fetch(`${backendUrl}/__test/outbox?email=${encodeURIComponent(to)}`);
    const mails = (await answer.json()).data || [];
    return mails.length ? mails[mails.length - 1].code : '';
  };
  const shoot = async (route, name) => {
    await settle();
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 14);
    result.shots.push({ route, file, texts });
  };
  const signIn = async () => {
    await go('/login-screen');
    await waitForText('Welcome back!');
    await fill('Enter your email', email);
    await fill('Enter password', password);
    await tap('Continue');
    return shows('Profile');
  };

  await open();
  if (mode === 'look') {
    for (const [route, name, text] of [['/parent-signup-account-screen', 'account', 'Let’s set up your account'],
                                       ['/parent-signup-why-families-screen', 'why_families', 'WHY FAMILIES USE PLANNORA'],
                                       ['/parent-signup-all-set-screen', 'all_set', 'You’re all set'],
                                       ['/parent-portal-sign-in-screen', 'sign_in', 'Let’s get started']]) {
      await go(route);
      await waitForText(text);
      await shoot(route, name);
    }
    for (const [route, name, text] of [['/parent-portal-onboarding-screen', 'onboarding', "What's your name?"],
                                       ['/parent-onboarding-how-pnr-works', 'how_pnr_works', 'How PNR Works']]) {
      await go(route);
      await waitForText(text);
      await shoot(route, name);
    }
    await go('/parent-portal-sign-in-screen');
    await tap('Sign up with email');
    await waitForText('Terms of Use');
    await shoot('/parent-portal-sign-in-screen', 'terms');
    result.signedIn = await signIn();
    await tap('Profile', true);
    result.profile = await shows('Connected students');
    await shoot('/parent-portal-profile-screen', 'profile');
    const linked = '/parent-portal-schedule-screen/parent-portal-linked-account-screen';
    await go(linked);
    await waitForText('Linked Accounts');
    await shoot(linked, 'linked_accounts');
    // The walk linked a student to this parent: the form opens from the list's own button.
    if (await shows('Link a Student Account Now', 3000)) {
      await tap('Link a Student Account Now');
      await waitForText('Add child ID');
      await shoot(linked, 'link_form');
    }
  } else {
    await go('/parent-signup-account-screen');
    await waitForText('Let’s set up your account');
    await fill('Jordan Lee', 'Pat Parent');
    await fill('jordan@example.com', email);
    await fill('Password', password);
    await shoot('/parent-signup-account-screen', 'account');
    await tap('Continue');
    await waitForText('Enter the 4-digit code');
    result.signedUp = true;
    await shoot('/parent-signup-verify-email-screen', 'verify');
    await fillCode(await lastCode(email));
    await tap('Verify & continue');
    result.verified = await shows('WHY FAMILIES USE PLANNORA');
    result.whyFamilies = result.verified;
    await shoot('/parent-signup-why-families-screen', 'why_families');
    await tap('Continue');
    result.connectStep = await shows('Is your child with you right now?', 10000);
    if (result.connectStep) {
      await shoot('/parent-signup-connect-child-screen', 'connect_child');
      await tap('Yes, they’re here', true);
      result.joinCode = await shows('Show this to your child', 10000);
      await shoot('/parent-signup-invite-qr-screen', 'join_code');
    }
    if (result.joinCode) {
      if (await shows('Show them this code', 5000)) await tap('Got it', true);
      // The student accepts the code on their own phone (their account made on the backend).
      const joinUrl = await page.$eval('#screen img[alt^="Join code"]', (img) => img.getAttribute('alt'));
      const code = (joinUrl.match(/[A-Z0-9]{3}-?[A-Z0-9]{3}/) || [''])[0].replace('-', '');
      const studentEmail = email.replace('@', '+student@');
      await backend('POST', '/auth/signup', { type: 'email', first_name: 'Maya', last_name: 'Lee', email: studentEmail,
                                              password, role: 'USER' });
      const verified = await backend('POST', '/auth/verify-otp/email', { otp: await lastCode(studentEmail), email: studentEmail });
      await backend('POST', '/v2/parent-connect/accept', { code }, verified.data.accessToken);
      // Steps 6 to 8 and home: each step's button leads on.
      result.linked = await shows('You’re linked.', 15000);
      await shoot('/parent-signup-linked-screen', 'linked');
      if (await shows('Only you can end this', 5000)) await tap('Finish', true);
      await tap('Continue');
      result.notifications = await shows('Here’s when we’ll notify you', 10000);
      await shoot('/parent-signup-notifications-screen', 'notifications');
      await tap('Not Now');
      result.allSet = await shows('You’re all set', 10000);
      await shoot('/parent-signup-all-set-screen', 'all_set');
      await tap('Take me home');
      result.home = await shows('Maya', 15000);
    }

    // The portal's home and its profile tab; out and in again.
    await go('/parent-portal-today-screen');
    result.portal = await shows('Follow-ups');
    await shoot('/parent-portal-today-screen', 'portal');
    await tap('Profile', true);
    result.profile = await shows('Connected students');
    await shoot('/parent-portal-profile-screen', 'profile');
    await tap('Log out');
    result.signedOut = await page.waitForFunction(() => !(document.querySelector('#screen').innerText || '').includes('Log out'),
                                                  null, { timeout: 20000 }).then(() => true, () => false);
    result.signedIn = await signIn();
    await shoot('/parent-portal-today-screen', 'portal_again');
  }
  console.log(JSON.stringify(result));
} catch (e) {
  result.errors.push(String(e));
  try {
    const page = browser.contexts()[0]?.pages()[0];
    if (page) result.errors.push('screen: ' + (await page.$eval('#screen', (el) => el.innerText || '')).slice(0, 600));
  } catch {}
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
}
