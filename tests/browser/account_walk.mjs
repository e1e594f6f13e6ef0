// Walks the account screens of a signed-in student in headless Chromium and saves a PNG of the
// phone per screen, suffixed with the theme.
//   node account_walk.mjs <host url> <out dir> <theme name> <walk|look|delete> [e-mail [password]]
// With a password the student first signs in through the sign-in screen (sign_in.mjs); without
// one the host starts with a session already on the phone.
// walk:   the profile, its name edited and saved, the settings' dark-mode switch (the theme
//         changes, and back), an app icon picked (the home screen's launcher follows), then
//         sign-out (the launcher is back to the classic icon).
// look:   opens every account screen and saves its picture.
// delete: deletes the account with the given e-mail and lands on the sign-in screen.
// Output (one JSON line): {"shots": [{"route", "file", "texts"}], "nameEdited", "themeBefore",
// "themeAfter", "iconPicked", "signedOut", "iconBackToClassic", "deleted", "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInThroughScreen } from './sign_in.mjs';

const [url, outDir, theme, mode, email, password] = process.argv.slice(2);
if (!url || !outDir || !theme || !mode) {
  console.error('usage: node account_walk.mjs <host url> <out dir> <theme name> <walk|look|delete> [e-mail [password]]');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const newFirstName = 'Robin';

const browser = await launchChromium();
const result = { shots: [], nameEdited: false, themeBefore: '', themeAfter: '', iconPicked: false,
                 signedOut: false, iconBackToClassic: false, deleted: false, errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));

  const open = async () => {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  };
  // A frame is settled once no newer one arrived for a moment.
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 400;
  }, null, { timeout: 20000, polling: 50 });
  const go = async (route) => {
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
    await settle();
  };
  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const waitForText = (text, timeout = 15000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout });
  // A tap as the page sends it, on the smallest tappable element with a line `text` (or, with
  // a label, on the tappable part of the element the App labelled so).
  const tapId = (id) => page.evaluate(async (target) => {
    await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                            body: JSON.stringify({ type: 'tap', id: target }) });
  }, id);
  const tapText = async (text) => {
    const id = await page.evaluate((t) => {
      const hits = [...document.querySelectorAll('#screen [data-tap]')]
        .filter((el) => (el.innerText || '').split('\n').map((line) => line.trim()).includes(t))
        .sort((a, b) => a.innerHTML.length - b.innerHTML.length);
      return hits.length ? hits[0].id : null;
    }, text);
    if (!id) throw new Error(`nothing tappable reads "${text}"`);
    await tapId(id);
  };
  const tapLabel = async (label) => {
    const id = await page.evaluate((l) => {
      const box = document.querySelector(`#screen [aria-label="${l}"]`);
      if (!box) return null;
      const tappable = box.matches('[data-tap]') ? box : box.querySelector('[data-tap]') || box.closest('[data-tap]');
      return tappable ? tappable.id : null;
    }, label);
    if (!id) throw new Error(`nothing tappable is labelled "${label}"`);
    await tapId(id);
  };
  // The colour the App drew a text in (it follows the theme).
  const colourOf = (text) => page.evaluate((t) => {
    const el = [...document.querySelectorAll('#screen *')].find((e) => e.children.length === 0 && (e.textContent || '').trim() === t);
    return el ? getComputedStyle(el).color : '';
  }, text);
  const shoot = async (route, name) => {
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 12);
    result.shots.push({ route, file, texts });
  };
  const onSignIn = async () => {
    await page.waitForFunction(() => {
      const t = document.querySelector('#screen').innerText || '';
      return !t.includes('Log out') && !t.includes('Warning: Your account') && /Welcome back!|Sign in|Log in/i.test(t);
    }, null, { timeout: 20000 });
    return true;
  };

  await open();
  if (password) {
    const signIn = {};
    if (!await signInThroughScreen(page, email, password, signIn)) throw new Error(`sign-in failed: ${signIn.reason}`);
    await settle();
    await shoot('/onboarding-sign-in-screen', 'signed_in');
  }
  if (mode === 'walk') {
    await go('/profile-screen');
    await waitForText('Custom App Icon', 20000);
    await settle();
    await shoot('/profile-screen', 'profile');

    await tapLabel('Edit profile');
    await waitForText('First Name');
    await settle();
    await page.locator('#screen input').first().fill(newFirstName);
    await settle();
    await shoot('/profile-edit-screen', 'profile_edit');
    await tapText('Save');
    await page.waitForFunction((n) => {
      const t = document.querySelector('#screen').innerText || '';
      return t.includes('Custom App Icon') && t.split('\n').some((line) => line.trim().startsWith(n + ' '));
    }, newFirstName, { timeout: 20000 });
    result.nameEdited = true;
    await settle();
    await shoot('/profile-screen', 'profile_renamed');

    await go('/activities-screen/settings-screen');
    await waitForText('Schedule Setup');
    await settle();
    result.themeBefore = await colourOf('Schedule Setup');
    await shoot('/activities-screen/settings-screen', 'settings');
    await tapLabel('Dark mode');
    await page.waitForFunction((before) => {
      const el = [...document.querySelectorAll('#screen *')]
        .find((e) => e.children.length === 0 && (e.textContent || '').trim() === 'Schedule Setup');
      return el && getComputedStyle(el).color !== before;
    }, result.themeBefore, { timeout: 15000 });
    await settle();
    result.themeAfter = await colourOf('Schedule Setup');
    await shoot('/activities-screen/settings-screen', 'settings_switched_to_dark');
    // And back, so the rest of the walk is drawn in the theme it started in.
    await tapLabel('Dark mode');
    await page.waitForFunction((before) => {
      const el = [...document.querySelectorAll('#screen *')]
        .find((e) => e.children.length === 0 && (e.textContent || '').trim() === 'Schedule Setup');
      return el && getComputedStyle(el).color === before;
    }, result.themeBefore, { timeout: 15000 });
    await settle();

    await go('/change-icon-picker');
    await waitForText('App Icon');
    await settle();
    await tapLabel('Gold icon');
    await page.waitForSelector('#launcher[data-icon="gold"]', { timeout: 15000 });
    result.iconPicked = true;
    await settle();
    await shoot('/change-icon-picker', 'icon_picked_gold');

    await go('/profile-screen');
    await waitForText('Log out', 20000);
    await settle();
    await tapText('Log out');
    result.signedOut = await onSignIn();
    // Signing out puts the classic launcher icon back.
    await page.waitForSelector('#launcher[data-icon="classic"]', { timeout: 15000 });
    result.iconBackToClassic = true;
    await settle();
    await shoot('/onboarding-sign-in-screen', 'signed_out');
  } else if (mode === 'look') {
    const screens = [
      ['/profile-screen', 'profile', 'Custom App Icon'],
      ['/activities-screen/settings-screen', 'settings', 'Schedule Setup'],
      ['/activities-screen/settings-screen/general-screen', 'general', 'Schedule type'],
      ['/activities-screen/settings-screen/personalize-screen', 'personalize', 'Date format you prefer'],
      ['/activities-screen/settings-screen/about-screen', 'about', 'Legal'],
      ['/activities-screen/settings-screen/clear-account-data-screen', 'clear_data', 'Are you sure'],
      ['/change-password-screen', 'change_password', 'Update password'],
      ['/change-email-screen', 'change_email', 'New Email'],
      ['/delete-account-screen', 'delete_account', 'Confirm email address'],
      ['/change-icon-picker', 'icon_picker', 'App Icon'],
    ];
    for (const [route, name, text] of screens) {
      await go(route);
      await waitForText(text, 20000);
      await settle();
      await shoot(route, name);
    }
    await go('/profile-screen');
    await waitForText('Custom App Icon', 20000);
    await tapLabel('Edit profile');
    await waitForText('First Name');
    await settle();
    await shoot('/profile-edit-screen', 'profile_edit');
  } else if (mode === 'delete') {
    await go('/delete-account-screen');
    await waitForText('Confirm email address');
    await settle();
    await page.locator('#screen input').first().fill(email || '');
    await settle();
    await shoot('/delete-account-screen', 'delete_account_filled');
    await tapText('Delete Account');
    result.deleted = await onSignIn();
    await settle();
    await shoot('/onboarding-sign-in-screen', 'after_deletion');
  }
  console.log(JSON.stringify(result));
} catch (e) {
  result.errors.push(String(e));
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
}
