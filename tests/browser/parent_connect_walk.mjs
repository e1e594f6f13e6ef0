// Two phones against one plannora-backend (test hooks on): a parent's and a student's.
// The parent signs in, opens the join-code screen and its QR code, and sends the code's link;
// the student's phone opens that link as an app link and accepts; the parent's screen moves to
// the linked step within one polling period (5 s) and the student shows among the connected
// students. The parent picks a colour for the student and switches an alert off, signs out and
// in again, and finds both kept. Each screen is shot into <out dir> in the given theme.
//   node parent_connect_walk.mjs <parent host> <student host> <backend> <out dir> <theme>
//        <parent email> <student email> <password>
// Output (one JSON line): {"qrShown", "qrImageSvg", "tourCard", "linkShared", "studentOpened", "acceptedInApp",
// "connectedAfterMs", "listed", "colourPicked", "alertSaved", "signedOutAndIn", "colourKept",
// "alertKept", "shots": [{"route", "file", "texts"}], "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

const [parentUrl, studentUrl, backendUrl, outDir, theme, parentEmail, studentEmail, password] = process.argv.slice(2);
if (!password) {
  console.error('usage: node parent_connect_walk.mjs <parent host> <student host> <backend> <out dir> <theme> <parent email> <student email> <password>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const browser = await launchChromium();
const result = { qrShown: false, qrImageSvg: false, tourCard: false, linkShared: false, studentOpened: false, acceptedInApp: false,
                 connectedAfterMs: -1, listed: false, colourPicked: false, alertSaved: false, signedOutAndIn: false,
                 colourKept: false, alertKept: false, shots: [], errors: [] };

// One phone's page and the moves a person makes on it.
async function phone(url, name) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(`${name}: ${e}`));
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 400;
  }, null, { timeout: 20000, polling: 50 });
  const p = {
    page, settle,
    open: async () => {
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
      await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
      await settle();
    },
    go: async (route) => {
      await page.selectOption('#route-menu', route);
      await page.click('#route-form button[type=submit]');
      await settle();
    },
    text: () => page.$eval('#screen', (el) => el.innerText || ''),
    waitForText: (text, timeout = 20000) =>
      page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout }),
    hasText: async (text, timeout = 5000) =>
      page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout })
        .then(() => true, () => false),
    tapId: async (id) => {
      await page.evaluate(async (target) => {
        await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                body: JSON.stringify({ type: 'tap', id: target }) });
      }, id);
      await settle();
    },
    // The innermost tappable element whose text (or one of its lines) is `text`.
    tap: async (text, line = false) => {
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
      if (!id) throw new Error(`${name}: nothing to tap reads "${text}"`);
      await p.tapId(id);
    },
    // The tappable element that carries the accessible name (a switch, an icon button).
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
    checked: (label) => page.evaluate((l) => {
      const el = document.querySelector(`#screen [aria-label="${l}"][aria-checked]`);
      return el ? el.getAttribute('aria-checked') === 'true' : null;
    }, label),
    fill: async (placeholder, value) => {
      await page.locator(`#screen input[placeholder="${placeholder}"]`).first().fill(value);
      await settle();
    },
    shoot: async (route, file) => {
      await settle();
      const name = `${file}_${theme}.png`;
      await page.locator('#phone').screenshot({ path: join(outDir, name) });
      const texts = (await p.text()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 14);
      result.shots.push({ route, file: name, texts });
    },
    signIn: async (email) => {
      await p.go('/login-screen');
      await p.waitForText('Welcome back!');
      await p.fill('Enter your email', email);
      await p.fill('Enter password', password);
      await p.tap('Continue');
    },
  };
  return p;
}

// The backend's own account set-up for the student (the parent's own sign-up is its own walk).
async function backend(method, path, body, token) {
  const answer = await fetch(`${backendUrl}${path}`, {
    method, headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
    body: body ? JSON.stringify(body) : undefined });
  return answer.json();
}
async function account(email, role) {
  await backend('POST', '/auth/signup', { type: 'email', first_name: role === 'PARENT' ? 'Pat' : 'Maya',
                                          last_name: role === 'PARENT' ? 'Parent' : 'Lee', email, password, role });
  const mails = (await backend('GET', `/__test/outbox?email=${encodeURIComponent(email)}`)).data || [];
  const verified = await backend('POST', '/auth/verify-otp/email', { otp: mails[mails.length - 1].code, email });
  return verified.data.accessToken;
}

const CONNECTED = '/parent-portal-profile-screen/parent-portal-connected-students-screen';
const ALERTS = '/parent-portal-profile-screen/parent-portal-alerts-reminders-screen';
try {
  await account(parentEmail, 'PARENT');
  const studentToken = await account(studentEmail, 'USER');

  const parent = await phone(parentUrl, 'parent');
  const student = await phone(studentUrl, 'student');
  await parent.open();
  await parent.signIn(parentEmail);
  await parent.waitForText('Today');
  // The portal asks for notifications once it is shown: the parent allows them.
  await parent.page.waitForSelector('.prompt button.primary', { timeout: 10000 }).then(
      () => parent.page.click('.prompt button.primary'), () => {});

  // The join code and its QR code.
  await parent.go('/parent-signup-invite-qr-screen');
  await parent.waitForText('Show this to your child');
  await parent.page.waitForSelector('#screen img[alt^="Join code"]', { timeout: 20000 });
  result.qrShown = true;
  result.qrImageSvg = await parent.page.$eval('#screen img[alt^="Join code"]',
                                              (img) => img.getAttribute('src').startsWith('data:image/svg+xml'));
  await parent.shoot('/parent-signup-invite-qr-screen', 'join_code');
  // The invite tour's first card stands over the code: read, and on.
  result.tourCard = await parent.hasText('Show them this code', 5000);
  if (result.tourCard) await parent.tap('Got it', true);

  // The link, as the share sheet carries it.
  await parent.tap('Send the link instead', true);
  await parent.page.waitForSelector('.prompt textarea', { timeout: 10000 });
  const shared = await parent.page.$eval('.prompt textarea', (t) => t.value);
  const link = (shared.match(/(pnrprod|https?):\/\/\S+/) || [])[0] || '';
  // The portal's notification question may still stand beside the share sheet: answer the sheet.
  await parent.page.click('.prompt:has(textarea) button.primary');
  result.linkShared = link.includes('parent_connect_code');
  await parent.waitForText('Link shared');

  // The student's phone opens it as an app link and accepts.
  await student.open();
  await student.signIn(studentEmail);
  await student.page.waitForSelector('#screen [aria-label="Home"]', { timeout: 20000 });
  await student.page.fill('#link-field', link);
  await student.page.click('#link-form button[type=submit]');
  await student.settle();
  result.studentOpened = await student.hasText('Pat', 10000);
  await student.shoot('/parent-connect-invite-screen', 'student_invite');
  let acceptedAt;
  if (await student.hasText('Accept', 3000)) {
    acceptedAt = Date.now();
    await student.tap('Accept', true);
    result.acceptedInApp = true;
  } else {
    // The student's invitation screen is not in this build: accept as that screen would.
    const token = new URL(link.replace(/^pnrprod:/, 'http:')).searchParams.get('token');
    acceptedAt = Date.now();
    await backend('POST', '/v2/parent-connect/accept', { code: token }, studentToken);
  }

  // The parent's screen follows by itself.
  await parent.page.waitForFunction(() => !(document.querySelector('#screen').innerText || '').includes('Show this to your child'),
                                    null, { timeout: 15000, polling: 100 });
  result.connectedAfterMs = Date.now() - acceptedAt;
  await parent.shoot('/parent-signup-linked-screen', 'linked');
  // The tour's last card ends it.
  if (await parent.hasText('Only you can end this', 5000)) await parent.tap('Finish', true);
  await parent.tap('Done', true);

  // The student among the connected students; a colour for her.
  await parent.go(CONNECTED);
  await parent.waitForText('Connected students');
  result.listed = await parent.hasText('Maya Lee', 10000);
  await parent.shoot(CONNECTED, 'connected_students');
  await parent.tap('Maya Lee', true);
  await parent.waitForText('APPEARANCE');
  await parent.tap('Colour', true);
  await parent.waitForText("Maya Lee's colour");
  await parent.tapLabel('Berry');
  await parent.shoot(CONNECTED, 'colour_sheet');
  result.colourPicked = await parent.hasText('Berry', 5000);
  await parent.page.keyboard.press('Escape');

  // An alert switched off, saved five seconds later.
  await parent.go(ALERTS);
  await parent.waitForText('Weekly digest');
  await parent.tapLabel('Weekly digest');
  // The switch follows the tap in a frame or two.
  result.alertSaved = await parent.page.waitForFunction(
      () => document.querySelector('#screen [aria-label="Weekly digest"][aria-checked]')?.getAttribute('aria-checked') === 'false',
      null, { timeout: 5000 }).then(() => true, () => false);
  await parent.shoot(ALERTS, 'alerts');
  await parent.page.waitForTimeout(6000);

  // Out and in again (through the portal's profile tab; the account's own profile screen
  // signs out the same way where the tab is not in this build).
  await parent.go('/parent-portal-profile-screen');
  if (!(await parent.hasText('Log out', 5000))) await parent.go('/profile-screen');
  await parent.waitForText('Log out');
  await parent.tap('Log out', true);
  await parent.page.waitForFunction(() => !(document.querySelector('#screen').innerText || '').includes('Log out'), null,
                                    { timeout: 20000 });
  await parent.signIn(parentEmail);
  await parent.waitForText('Today');
  result.signedOutAndIn = true;
  await parent.go(CONNECTED);
  await parent.waitForText('Maya Lee');
  await parent.tap('Maya Lee', true);
  await parent.waitForText('APPEARANCE');
  result.colourKept = await parent.hasText('Berry', 5000);
  await parent.shoot(CONNECTED, 'student_settings');
  await parent.go(ALERTS);
  await parent.waitForText('Weekly digest');
  result.alertKept = (await parent.checked('Weekly digest')) === false;
  await parent.shoot(ALERTS, 'alerts_after_sign_in');
  console.log(JSON.stringify(result));
} catch (e) {
  result.errors.push(String(e));
  try {
    for (const page of browser.contexts().flatMap((c) => c.pages()))
    {
      result.errors.push('screen: ' + (await page.$eval('#screen', (el) => el.innerText || '')).slice(0, 600));
      const prompts = await page.$$eval('.prompt', (els) => els.map((el) => el.innerText)).catch(() => []);
      if (prompts.length) result.errors.push('prompts: ' + prompts.join(' | ').slice(0, 300));
    }
  } catch {}
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
}
