// The way into an account in headless Chromium against plannora-backend (test hooks on):
// sign up with e-mail, read the mailed code from the backend's outbox, verify it and land on the
// home tab; sign out from the profile and in again with the e-mail and password; sign in with the
// Google stand-in through the device panel's account chooser; reset the password by code and sign
// in with the new one.
// "look" only opens each sign-in screen and saves its picture (for the dark theme), with what a
// screen reader finds there: the name of every field ("fields": {route: [{name, value}]}) and,
// with the forgot-password page pushed over the sign-in page, whether the covered page is still
// read ("coveredRead", "topRead").
// "links" signs up through the backend and opens the links of the mails instead of typing their
// codes: the verification link lands verified on the home tab ("linkVerified", "verified"), the
// password-reset link opens the new-password page ("reset").
//   node auth_walk.mjs <host url> <backend url> <out dir> <theme name> <walk|look|links> <email> <google email>
// Output (one JSON line): {"signedUp", "verified", "signedOut", "signedIn", "google", "reset", "signedInAfterReset",
// "shots": [{"route", "file", "texts"}], "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { screenReader } from './screen_reader.mjs';

const [url, backendUrl, outDir, theme, mode, email, googleEmail] = process.argv.slice(2);
if (!url || !backendUrl || !outDir || !theme || !mode || !email || !googleEmail) {
  console.error('usage: node auth_walk.mjs <host url> <backend url> <out dir> <theme> <walk|look> <email> <google email>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const password = 'Walk1ng!';
const newPassword = 'Fresh2day#';

const browser = await launchChromium();
const result = { signedUp: false, verified: false, signedOut: false, signedIn: false, google: false, reset: false,
                 signedInAfterReset: false, shots: [], errors: [] };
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
  const waitForHome = (timeout = 20000) =>
    page.waitForSelector('#screen [aria-label="Home"]', { timeout }).then(() => true, () => false);
  // A tap on the innermost tappable element of the App's screen whose whole text is `text`.
  // `line`: the element's text need only hold `text` as one of its lines (a row with an icon).
  const tap = async (text, line = false) => {
    await settle();  // ids of a screen still being drawn may be replaced
    // A toast may lie over the target for a moment: look again until it has gone.
    let id = null;
    for (let attempt = 0; attempt < 16 && !id; ++attempt) {
      if (attempt > 0) await page.waitForTimeout(500);
      id = await findTap(text, line);
    }
    if (!id) throw new Error(`nothing to tap reads "${text}"`);
    await page.evaluate(async (target) => {
      await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                              body: JSON.stringify({ type: 'tap', id: target }) });
    }, id);
    await settle();
  };
  const findTap = async (text, line) => {
    return page.evaluate(([t, byLine]) => {
      // Only what is on top where it is drawn: pages under the current one stay in the document.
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
          // A row may lie below the fold (the App scrolls to what it taps); its page is alone.
          return reads && (byLine || onTop(el));
        })
        .sort((a, b) => a.querySelectorAll('*').length - b.querySelectorAll('*').length);
      return hits.length ? hits[0].id : null;
    }, [text, line]);
  };
  const fill = async (placeholder, value) => {
    await page.locator(`#screen input[placeholder="${placeholder}"]`).first().fill(value);
    await settle();
  };
  // The code field: its one input is masked and numeric.
  const fillCode = async (code) => {
    await page.locator('#screen input[type=password][inputmode=decimal]').first().fill(code);
    await settle();
  };
  // The link of the last mail to `to` ("pnrprod://open?type=<type>&token=...").
  const lastLink = async (to, type) => {
    const answer = await fetch(`${backendUrl}/__test/outbox?email=${encodeURIComponent(to)}`);
    const mails = (await answer.json()).data || [];
    const found = mails.length ? new RegExp(`pnrprod://open\\?type=${type}&token=[A-Za-z0-9_-]+`).exec(mails[mails.length - 1].body) : null;
    if (!found) throw new Error(`no ${type} link mailed to ${to}`);
    return found[0];
  };
  // Opens a link on the phone, as a tap on it in the mail does (the device panel's link field).
  const openLink = async (link) => {
    await page.fill('#link-field', link);
    await page.click('#link-form button[type=submit]');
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
  const signIn = async (address, secret) => {
    await go('/login-screen');
    await waitForText('Welcome back!');
    await fill('Enter your email', address);
    await fill('Enter password', secret);
    await tap('Continue');
    return waitForHome();
  };

  await open();
  if (mode === 'look') {
    const reader = await screenReader(page);
    result.fields = {};
    for (const [route, name, text] of [['/get-started-screen', 'get_started', 'Get Started'],
                                       ['/login-screen', 'login', 'Welcome back!'],
                                       ['/register-screen', 'register', 'Enter your information to create your account.'],
                                       ['/forgot-screen', 'forgot', 'Forgot your password?'],
                                       ['/account-already-exists-screen', 'account_exists', 'Oops!'],
                                       ['/password-reset-success-screen', 'reset_done', 'Password updated']]) {
      await go(route);
      await waitForText(text);
      await shoot(route, name);
      result.fields[route] = await reader.fields();
    }
    // The second step of the sign-up asks for the password.
    await go('/register-screen');
    await waitForText('Enter your information to create your account.');
    await fill('Enter your name', 'Walk Student');
    await fill('Enter your email', email);
    await tap('Continue');
    await page.waitForSelector('#screen input[placeholder="Re-type Password"]', { timeout: 20000 });
    await settle();
    result.fields['/register-screen (password)'] = await reader.fields();
    // A page pushed over the sign-in page: the covered page says nothing any more.
    await go('/login-screen');
    await waitForText('Welcome back!');
    await tap('Forgot Password?');
    await waitForText('Forgot your password?');
    await settle();
    result.topRead = await reader.reads('Forgot your password?');
    result.coveredRead = await reader.reads('Welcome back!') || await reader.reads('Sign up');
    await shoot('/forgot-screen', 'forgot_over_login');
  } else if (mode === 'links') {
    // Signed up elsewhere (the same request the sign-up screen sends); the phone only opens links.
    const signUp = await fetch(`${backendUrl}/auth/signup`, {
      method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ first_name: 'Link', last_name: 'Walker', email, password, role: 'USER' }) });
    result.signedUp = signUp.ok;
    await openLink(await lastLink(email, 'verify_email'));
    result.linkVerified = await waitForText('All set!', 30000).then(() => true, () => false);
    await shoot('/email-verified-screen', 'verified_by_link');
    await tap('Get started');
    result.verified = await waitForHome();
    await shoot('/home-screen', 'home_after_link');

    await fetch(`${backendUrl}/auth/forget-password-link?email=${encodeURIComponent(email)}`);
    await openLink(await lastLink(email, 'password_reset'));
    await waitForText('Choose a new password', 30000);
    await fill('New password', newPassword);
    await fill('Confirm new password', newPassword);
    await shoot('/forgot-password-reset-screen', 'new_password_by_link');
    await tap('Update password');
    await waitForText('Password updated');
    result.reset = true;
    await shoot('/password-reset-success-screen', 'reset_done_by_link');
  } else {
    // Sign up, step one then step two.
    await go('/register-screen');
    await waitForText('Enter your information to create your account.');
    await shoot('/register-screen', 'register');
    await fill('Enter your name', 'Walk Student');
    await fill('Enter your email', email);
    await tap('Continue');
    await page.waitForSelector('#screen input[placeholder="Re-type Password"]', { timeout: 20000 });
    await fill('Enter password', password);
    await fill('Re-type Password', password);
    await shoot('/register-screen', 'register_password');
    await tap('Continue');
    await waitForText('A verification code has been sent to');
    result.signedUp = true;
    await shoot('/register-verify-otp-screen', 'code');

    // The code from the outbox, then the home tab.
    const code = await lastCode(email);
    await fillCode(code);
    await shoot('/register-verify-otp-screen', 'code_typed');
    await tap('Continue');
    result.verified = await waitForHome();
    await shoot('/home-screen', 'home_after_sign_up');

    // Out through the profile's "Log out", then in again with the e-mail and password.
    await go('/profile-screen');
    await waitForText('Log out');
    await tap('Log out', true);
    await page.waitForFunction(() => {
      const t = document.querySelector('#screen').innerText || '';
      return !t.includes('Log out') && t.includes('right where you left them');
    }, null, { timeout: 20000 });
    result.signedOut = true;
    result.signedIn = await signIn(email, password);

    // Google: the panel's account chooser.
    await go('/login-screen');
    await waitForText('Welcome back!');
    await shoot('/login-screen', 'login');
    await tap('Google');
    await page.waitForSelector('.prompt-sign-in', { timeout: 10000 });
    await page.fill('.prompt-sign-in [data-field=email]', googleEmail);
    await page.fill('.prompt-sign-in [data-field=name]', 'Gia Google');
    await page.screenshot({ path: join(outDir, `google_chooser_${theme}.png`) });
    await page.click('.prompt-sign-in button.primary');
    result.google = await waitForHome();
    await shoot('/home-screen', 'home_after_google');

    // The password reset by code.
    await go('/forgot-screen');
    await waitForText('Forgot your password?');
    await fill('Enter your email', email);
    await shoot('/forgot-screen', 'forgot');
    await tap('Send code');
    await waitForText('Enter your code');
    await shoot('/forgot-verify-otp-screen', 'reset_code');
    const resetCode = await lastCode(email);
    await fillCode(resetCode);
    await tap('Verify code');
    await waitForText('Choose a new password');
    await fill('New password', newPassword);
    await fill('Confirm new password', newPassword);
    await shoot('/forgot-password-reset-screen', 'new_password');
    await tap('Update password');
    await waitForText('Password updated');
    result.reset = true;
    await shoot('/password-reset-success-screen', 'reset_done');
    result.signedInAfterReset = await signIn(email, newPassword);
    await shoot('/home-screen', 'home_after_reset');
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
