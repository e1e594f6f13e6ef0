// A parent's way into the portal in headless Chromium against plannora-backend (test hooks on):
// the sign-up's account step, the mailed code from the backend's outbox, why families, the
// connect-child step, the join-code screen, which a student accepts, and on through the linked
// step, the notifications question and "all set" to the portal's home; then the portal's tabs, the
// profile tab's "Log out", and in again with the e-mail and password. The parent says "Not Now" to
// notifications in the sign-up, so the home asks the system once ("Allow"); signed in again,
// with the permission given, nothing asks.
// "look" only opens the sign-up steps, the explainer, the sign-in screen's terms dialog, and,
// signed in, the parent onboarding, the profile tab, the linked-account screen and its link form, and
// saves their pictures (to set the two themes side by side).
//   node parent_portal_walk.mjs <host url> <backend url> <out dir> <theme name> <walk|look> <email>
// Output (one JSON line): {"signedUp", "verified", "whyFamilies", "connectStep", "joinCode", "linked",
// "notifications", "allSet", "home", "homeAsked", "portal",
// "profile", "signedOut", "signedIn", "askedAgain", "shots": [{"route", "file", "texts"}], "errors"}.
import { backendOf, openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, backendUrl, outDir, theme, mode, email } =
  walkArguments('parent_portal_walk.mjs', ['url', 'backendUrl', 'outDir', 'theme', 'mode', 'email']);
const password = 'Parent1!';
const result = { signedUp: false, verified: false, whyFamilies: false, connectStep: false, joinCode: false,
                 linked: false, notifications: false, allSet: false, home: false, homeAsked: false, portal: false,
                 profile: false, signedOut: false, signedIn: false, askedAgain: null, shots: [], errors: [] };
const backend = backendOf(backendUrl);

await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result });
  const { page, go, tap, fill, fillCode, shoot, waitForText } = phone;
  const shows = (text, timeout = 20000) => phone.hasText(text, timeout);
  // The system's permission questions on show (the device panel beside the phone).
  const permissionPrompts = () => page.$$eval('#prompts .prompt-permission', (all) => all.length);
  const signIn = async () => {
    await phone.signIn(email, password);
    return shows('Profile');
  };

  await phone.open();
  if (mode === 'look') {
    for (const [route, name, text] of [['/parent-signup-account-screen', 'account', 'Let’s set up your account'],
                                       ['/parent-signup-why-families-screen', 'why_families', 'WHY FAMILIES USE PLANNORA'],
                                       ['/parent-signup-all-set-screen', 'all_set', 'You’re all set'],
                                       ['/parent-portal-sign-in-screen', 'sign_in', 'Let’s get started']]) {
      await go(route);
      await waitForText(text);
      await shoot(route, name);
    }
    await go('/parent-onboarding-how-pnr-works');
    await waitForText('How PNR Works');
    await shoot('/parent-onboarding-how-pnr-works', 'how_pnr_works');
    await go('/parent-portal-sign-in-screen');
    await tap('Sign up with email');
    await waitForText('Terms of Use');
    await shoot('/parent-portal-sign-in-screen', 'terms');
    result.signedIn = await signIn();
    // The onboarding reads the signed-in parent's profile (its first name).
    await go('/parent-portal-onboarding-screen');
    await waitForText("What's your name?");
    await shoot('/parent-portal-onboarding-screen', 'onboarding');
    await go('/parent-portal-today-screen');
    await tap('Profile', { line: true });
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
    await fill('At least 8 characters', password);
    await shoot('/parent-signup-account-screen', 'account');
    await tap('Continue');
    await waitForText('Enter the 4-digit code');
    result.signedUp = true;
    await shoot('/parent-signup-verify-email-screen', 'verify');
    await fillCode(await backend.lastCode(email));
    await tap('Verify & continue');
    result.verified = await shows('WHY FAMILIES USE PLANNORA');
    result.whyFamilies = result.verified;
    await shoot('/parent-signup-why-families-screen', 'why_families');
    await tap('Continue');
    result.connectStep = await shows('Is your child with you right now?', 10000);
    if (result.connectStep) {
      await shoot('/parent-signup-connect-child-screen', 'connect_child');
      await tap('Yes, they’re here', { line: true });
      result.joinCode = await shows('Show this to your child', 10000);
      await shoot('/parent-signup-invite-qr-screen', 'join_code');
    }
    if (result.joinCode) {
      if (await shows('Show them this code', 5000)) await tap('Got it', { line: true });
      // The student accepts the code on their own phone (their account made on the backend).
      const joinUrl = await page.$eval('#screen img[alt^="Join code"]', (img) => img.getAttribute('alt'));
      const code = (joinUrl.match(/[A-Z0-9]{3}-?[A-Z0-9]{3}/) || [''])[0].replace('-', '');
      const studentEmail = email.replace('@', '+student@');
      const studentToken = await backend.account(studentEmail, password);
      await backend.call('POST', '/v2/parent-connect/accept', { code }, studentToken);
      // Steps 6 to 8 and home: each step's button leads on.
      result.linked = await shows('You’re linked.', 15000);
      await shoot('/parent-signup-linked-screen', 'linked');
      if (await shows('Only you can end this', 5000)) await tap('Finish', { line: true });
      await tap('Continue');
      result.notifications = await shows('Here’s when we’ll notify you', 10000);
      await shoot('/parent-signup-notifications-screen', 'notifications');
      await tap('Not Now');
      result.allSet = await shows('You’re all set', 10000);
      await shoot('/parent-signup-all-set-screen', 'all_set');
      await tap('Take me home');
      result.home = await shows('Maya', 15000);
      // "Not Now" asked nothing; the home asks the system once, after its first frame.
      result.homeAsked = await page.waitForSelector('#prompts .prompt-permission', { timeout: 10000 })
        .then(async () => (await permissionPrompts()) === 1, () => false);
      if (result.homeAsked) await page.click('#prompts .prompt-permission button:text-is("Allow")');
    }

    // The portal's home and its profile tab; out and in again.
    await go('/parent-portal-today-screen');
    result.portal = await shows('Follow-ups');
    await shoot('/parent-portal-today-screen', 'portal');
    await tap('Profile', { line: true });
    result.profile = await shows('Connected students');
    await shoot('/parent-portal-profile-screen', 'profile');
    await tap('Log out');
    result.signedOut = await page.waitForFunction(() => !(document.querySelector('#screen').innerText || '').includes('Log out'),
                                                  null, { timeout: 20000 }).then(() => true, () => false);
    result.signedIn = await signIn();
    await shoot('/parent-portal-today-screen', 'portal_again');
    // The permission given, the home sets notifications up without asking.
    await page.waitForTimeout(1500);
    result.askedAgain = (await permissionPrompts()) > 0;
  }
});
