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
import { join } from 'node:path';
import { screenReader } from './screen_reader.mjs';
import { backendOf, openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, backendUrl, outDir, theme, mode, email, googleEmail } =
  walkArguments('auth_walk.mjs', ['url', 'backendUrl', 'outDir', 'theme', 'mode', 'email', 'googleEmail']);

const password = 'Walk1ng!';
const newPassword = 'Fresh2day#';
const backend = backendOf(backendUrl);

const result = { signedUp: false, verified: false, signedOut: false, signedIn: false, google: false, reset: false,
                 signedInAfterReset: false, shots: [], errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result });
  const { page, go, settle, tap, fill, fillCode, shoot, waitForText } = phone;
  const waitForHome = (timeout = 20000) =>
    page.waitForSelector('#screen [aria-label="Home"]', { timeout }).then(() => true, () => false);
  // Opens a link on the phone, as a tap on it in the mail does (the device panel's link field).
  const openLink = async (link) => {
    await page.fill('#link-field', link);
    await page.click('#link-form button[type=submit]');
  };
  const signIn = async (address, secret) => {
    await phone.signIn(address, secret);
    return waitForHome();
  };

  await phone.open();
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
    await openLink(await backend.lastLink(email, 'verify_email'));
    result.linkVerified = await phone.hasText('All set!', 30000);
    await shoot('/email-verified-screen', 'verified_by_link');
    await tap('Get started');
    result.verified = await waitForHome();
    await shoot('/home-screen', 'home_after_link');

    await fetch(`${backendUrl}/auth/forget-password-link?email=${encodeURIComponent(email)}`);
    await openLink(await backend.lastLink(email, 'password_reset'));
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
    const code = await backend.lastCode(email);
    await fillCode(code);
    await shoot('/register-verify-otp-screen', 'code_typed');
    await tap('Continue');
    result.verified = await waitForHome();
    await shoot('/home-screen', 'home_after_sign_up');

    // Out through the profile's "Log out", then in again with the e-mail and password.
    await go('/profile-screen');
    await waitForText('Log out');
    await tap('Log out', { line: true });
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
    const resetCode = await backend.lastCode(email);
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
});
