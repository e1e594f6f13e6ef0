// Family connect on two phones in headless Chromium: the student's phone opens a parent's join
// code typed into the device panel's link field as an app link, accepts the invitation, finds the
// parent on the family-connect screen (after its one-time introduction) and removes them; the
// parent's phone is shot beside it. The parent-portal introduction and the "Invite a parent"
// screen are shot too. PNGs of the phones, suffixed with the theme.
//   node family_connect_walk.mjs <student host url> <parent host url> <out dir> <theme> <join code> <parent name>
// Output (one JSON line): {"shots": [...], "opened", "accepted", "listed", "removed", "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

const [studentUrl, parentUrl, outDir, theme, code, parentName] = process.argv.slice(2);
if (!studentUrl || !parentUrl || !outDir || !theme || !code || !parentName) {
  console.error('usage: node family_connect_walk.mjs <student url> <parent url> <out dir> <theme> <join code> <parent name>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const firstName = parentName.split(' ')[0];

const browser = await launchChromium();
const result = { shots: [], opened: false, accepted: false, listed: false, removed: false, errors: [] };

// The helpers of one phone's page.
function phone(page, label) {
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 400;
  }, null, { timeout: 20000, polling: 50 });
  const waitForText = (text, timeout = 20000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout });
  const tapId = (id) => page.evaluate(async (target) => {
    await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                            body: JSON.stringify({ type: 'tap', id: target }) });
  }, id);
  // A finger taps what it sees: something below the fold is scrolled into its list's view first
  // (the host taps only what is on the phone's screen).
  const tapText = async (text) => {
    const found = await page.evaluate((t) => {
      const hits = [...document.querySelectorAll('#screen [data-tap]')]
        .filter((el) => (el.innerText || '').split('\n').map((line) => line.trim()).includes(t))
        .sort((a, b) => a.innerHTML.length - b.innerHTML.length);
      if (!hits.length) return null;
      const el = hits[0];
      const list = el.closest('[data-scroll="y"]');
      let scrolled = false;
      if (list) {
        const r = el.getBoundingClientRect(), l = list.getBoundingClientRect();
        if (r.top < l.top || r.bottom > l.bottom) {
          el.scrollIntoView({ block: 'center' });
          scrolled = true;
        }
      }
      return { id: el.id, scrolled };
    }, text);
    if (!found) throw new Error(`${label}: nothing tappable reads "${text}"`);
    if (found.scrolled) await settle();
    await tapId(found.id);
  };
  const tapLabel = async (name) => {
    const id = await page.evaluate((l) => {
      const box = document.querySelector(`#screen [aria-label="${l}"]`);
      if (!box) return null;
      const tappable = box.matches('[data-tap]') ? box : box.querySelector('[data-tap]') || box.closest('[data-tap]');
      return tappable ? tappable.id : null;
    }, name);
    if (!id) throw new Error(`${label}: nothing tappable is labelled "${name}"`);
    await tapId(id);
  };
  const go = async (route) => {
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
    await settle();
  };
  const shoot = async (name) => {
    const file = `${label}_${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await page.$eval('#screen', (el) => el.innerText || '')).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 14);
    result.shots.push({ file, texts });
  };
  const open = async (url) => {
    page.on('pageerror', (e) => result.errors.push(`${label}: ${e}`));
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  };
  return { settle, waitForText, tapText, tapLabel, go, shoot, open };
}

try {
  const studentPage = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  const parentPage = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  const student = phone(studentPage, 'student');
  const parent = phone(parentPage, 'parent');
  await student.open(studentUrl);
  await parent.open(parentUrl);
  await student.settle();
  await parent.settle();
  await parent.shoot('before');

  // The join code as an app link, typed into the device panel.
  await studentPage.fill('#link-field', `pnrprod://open?type=parent_connect_code&token=${code}`);
  await studentPage.click('#link-form button[type=submit]');
  await student.waitForText(`${firstName} wants to connect`, 30000);
  result.opened = true;
  await student.settle();
  await student.shoot('invitation');

  await student.tapLabel('Accept');
  await student.waitForText(`Connected to ${parentName}`);
  result.accepted = true;
  await student.shoot('accepted');
  await parent.settle();
  await parent.shoot('after_accept');

  await student.go('/family-connect-screen');
  await student.waitForText('What is Family Connect?');
  await student.settle();
  await student.shoot('family_intro');
  await student.tapText('Got it');
  await student.waitForText('Connected today');
  await student.settle();
  result.listed = (await studentPage.$eval('#screen', (el) => el.innerText || '')).includes(parentName);
  await student.shoot('family_connected');

  await student.tapLabel(`Remove ${parentName}`);
  await student.waitForText(`Remove ${firstName}?`);
  await student.settle();
  await student.shoot('remove_sheet');
  await student.tapText('Remove');
  await student.waitForText('No pending invites');
  result.removed = true;
  await student.settle();
  await student.shoot('family_empty');

  await student.go('/parent-portal/intro');
  await student.waitForText('How it works');
  await student.settle();
  await student.shoot('portal_intro');
  // (A tap sent while a frame replaces the button, or a toast's last frames, can be lost.)
  for (let tries = 0; ; ++tries) {
    await student.tapText('Invite a parent');
    try {
      await student.waitForText('Send this to your parent', 5000);
      break;
    } catch (e) {
      if (tries >= 2) throw e;
    }
  }
  await student.settle();
  await student.shoot('invite_parent');
} catch (e) {
  result.errors.push(String(e));
} finally {
  await browser.close();
}
console.log(JSON.stringify(result));
