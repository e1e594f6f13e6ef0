// A signed-in student goes through the account screens in headless Chromium; a PNG of the phone
// per screen is saved, suffixed with the theme.
//   node account_walk.mjs <host url> <out dir> <theme name> <walk|look|delete> [e-mail [password]]
// With a password the student first signs in through the sign-in screen; without one the host
// starts with a session already on the phone.
// walk:   the profile, its name edited and saved, the settings' dark-mode switch (the theme
//         changes, and back), an app icon picked (the home screen's launcher follows), then
//         sign-out (the launcher is back to the classic icon).
// look:   opens every account screen and saves its picture.
// delete: deletes the account with the given e-mail and lands on the sign-in screen.
// Output (one JSON line): {"shots": [{"route", "file", "texts"}], "nameEdited", "themeBefore",
// "themeAfter", "iconPicked", "signedOut", "iconBackToClassic", "deleted", "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode, email, password } =
  walkArguments('account_walk.mjs', ['url', 'outDir', 'theme', 'mode', 'email?', 'password?']);

const newFirstName = 'Robin';
const settings = '/activities-screen/settings-screen';

const result = { shots: [], nameEdited: false, themeBefore: '', themeAfter: '', iconPicked: false,
                 signedOut: false, iconBackToClassic: false, deleted: false, errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result, shotTexts: 12 });
  const { page, go, settle, shoot, tapLabel, waitForText } = phone;
  const tap = (text) => phone.tap(text, { line: true });
  // Opens `route` and waits for `text` on it.
  const visit = async (route, text) => {
    await go(route);
    await waitForText(text);
    await settle();
  };
  // The colour the App drew a text in (it follows the theme).
  const colourOf = (text) => page.evaluate((t) => {
    const el = [...document.querySelectorAll('#screen *')].find((e) => e.children.length === 0 && (e.textContent || '').trim() === t);
    return el ? getComputedStyle(el).color : '';
  }, text);
  // Waits until `text` is drawn in a colour other than `before` (or, with `same`, in `before`).
  const colourTurns = (text, before, same = false) => page.waitForFunction(([t, was, back]) => {
    const el = [...document.querySelectorAll('#screen *')]
      .find((e) => e.children.length === 0 && (e.textContent || '').trim() === t);
    return el && (getComputedStyle(el).color === was) === back;
  }, [text, before, same], { timeout: 15000 });
  const onSignIn = async () => {
    await page.waitForFunction(() => {
      const t = document.querySelector('#screen').innerText || '';
      return !t.includes('Log out') && !t.includes('Warning: Your account') && /Welcome back!|Sign in|Log in/i.test(t);
    }, null, { timeout: 20000 });
    return true;
  };

  await phone.open();
  if (password) {
    await phone.signInAsStudent(email, password);
    await shoot('/onboarding-sign-in-screen', 'signed_in');
  }
  if (mode === 'walk') {
    // The profile, its name edited and saved.
    await visit('/profile-screen', 'Custom App Icon');
    await shoot('/profile-screen', 'profile');
    await tapLabel('Edit profile');
    await waitForText('First Name');
    await phone.fill(null, newFirstName);
    await shoot('/profile-edit-screen', 'profile_edit');
    await tap('Save');
    await page.waitForFunction((n) => {
      const t = document.querySelector('#screen').innerText || '';
      return t.includes('Custom App Icon') && t.split('\n').some((line) => line.trim().startsWith(n + ' '));
    }, newFirstName, { timeout: 20000 });
    result.nameEdited = true;
    await shoot('/profile-screen', 'profile_renamed');

    // The dark-mode switch turns the theme, and back, so the rest of the walk is drawn in the
    // theme it started in.
    await visit(settings, 'Schedule Setup');
    result.themeBefore = await colourOf('Schedule Setup');
    await shoot(settings, 'settings');
    await tapLabel('Dark mode');
    await colourTurns('Schedule Setup', result.themeBefore);
    await settle();
    result.themeAfter = await colourOf('Schedule Setup');
    await shoot(settings, 'settings_switched_to_dark');
    await tapLabel('Dark mode');
    await colourTurns('Schedule Setup', result.themeBefore, true);
    await settle();

    // An app icon picked: the home screen's launcher follows.
    await visit('/change-icon-picker', 'App Icon');
    await tapLabel('Gold icon');
    await page.waitForSelector('#launcher[data-icon="gold"]', { timeout: 15000 });
    result.iconPicked = true;
    await shoot('/change-icon-picker', 'icon_picked_gold');

    // Signing out puts the classic launcher icon back.
    await visit('/profile-screen', 'Log out');
    await tap('Log out');
    result.signedOut = await onSignIn();
    await page.waitForSelector('#launcher[data-icon="classic"]', { timeout: 15000 });
    result.iconBackToClassic = true;
    await shoot('/onboarding-sign-in-screen', 'signed_out');
  } else if (mode === 'look') {
    const screens = [
      ['/profile-screen', 'profile', 'Custom App Icon'],
      [settings, 'settings', 'Schedule Setup'],
      [`${settings}/general-screen`, 'general', 'Schedule type'],
      [`${settings}/personalize-screen`, 'personalize', 'Date format you prefer'],
      [`${settings}/about-screen`, 'about', 'Legal'],
      [`${settings}/clear-account-data-screen`, 'clear_data', 'Are you sure'],
      ['/change-password-screen', 'change_password', 'Update password'],
      ['/change-email-screen', 'change_email', 'New Email'],
      ['/delete-account-screen', 'delete_account', 'Confirm email address'],
      ['/change-icon-picker', 'icon_picker', 'App Icon'],
    ];
    for (const [route, name, text] of screens) {
      await visit(route, text);
      await shoot(route, name);
    }
    await visit('/profile-screen', 'Custom App Icon');
    await tapLabel('Edit profile');
    await waitForText('First Name');
    await shoot('/profile-edit-screen', 'profile_edit');
  } else if (mode === 'delete') {
    await visit('/delete-account-screen', 'Confirm email address');
    await phone.fill(null, email || '');
    await shoot('/delete-account-screen', 'delete_account_filled');
    await tap('Delete Account');
    result.deleted = await onSignIn();
    await shoot('/onboarding-sign-in-screen', 'after_deletion');
  }
});
