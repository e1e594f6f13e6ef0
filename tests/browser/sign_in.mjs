// Signs a student in the way a person does on a phone without a session: the splash screen
// sends them to the role question, "I’m a student" and "Bring my stuff back" open the sign-in
// screen, the e-mail and password are typed there and "Continue" lands on the dashboard, whose
// greeting ("Good morning", ...) shows. Where remote configuration sends the splash straight to
// the sign-in screen, the role question is skipped.
//   import { signInThroughScreen } from './sign_in.mjs';
//   const ok = await signInThroughScreen(page, email, password);   // the page shows the host
// Answers true once the dashboard shows; false (with the screen's text in `reason`) otherwise.

const screenText = (page) => page.$eval('#screen', (el) => el.innerText || '');

// Waits until one of `texts` shows; answers the one that did, or '' after `timeout` ms.
const waitForAny = async (page, texts, timeout) => {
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
};

// Waits until no new frame came for a moment (a page still sliding in may redraw its fields and
// drop what was typed into the old ones); a page that keeps animating is taken as it is.
const settle = async (page) => {
  try {
    await page.waitForFunction(() => {
      const now = Number(document.querySelector('#screen').dataset.version);
      const seen = window.plannoraSignInSettle || { version: -1, since: 0 };
      if (seen.version !== now) {
        window.plannoraSignInSettle = { version: now, since: performance.now() };
        return false;
      }
      return performance.now() - seen.since > 400;
    }, null, { timeout: 5000, polling: 50 });
  } catch (e) {
    if (e.name !== 'TimeoutError') throw e;
  }
};

// A tap on the smallest tappable element on top whose text holds `text`, sent as the page sends it.
const tap = async (page, text) => {
  const id = await page.evaluate((t) => {
    const onTop = (el) => {
      const r = el.getBoundingClientRect();
      if (r.width === 0 || r.height === 0) return false;
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return !!hit && (hit === el || el.contains(hit));
    };
    const hits = [...document.querySelectorAll('#screen [data-tap]')]
      .filter((el) => (el.innerText || '').includes(t) && onTop(el));
    hits.sort((a, b) => a.innerText.length - b.innerText.length);
    return hits.length ? hits[0].id : null;
  }, text);
  if (!id) throw new Error(`nothing to tap says "${text}"`);
  await page.evaluate(async (target) => {
    await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                            body: JSON.stringify({ type: 'tap', id: target }) });
  }, id);
};

export async function signInThroughScreen(page, email, password, result = {}) {
  const kRoles = "Who's this for?";
  const kSignIn = 'Welcome back!';
  const fail = async (why) => {
    result.reason = `${why}; the screen said: ${(await screenText(page)).slice(0, 300)}`;
    return false;
  };
  let seen = await waitForAny(page, [kRoles, kSignIn], 30000);
  if (seen === kRoles) {
    await tap(page, 'I’m a student');
    if (!await waitForAny(page, ['Have you used Plannora before?'], 15000)) return fail('no new-or-returning question');
    await tap(page, 'Bring my stuff back');
    seen = await waitForAny(page, [kSignIn], 15000);
  }
  if (seen !== kSignIn) return fail('no sign-in screen');
  await settle(page);
  const emailField = page.locator('#screen input[placeholder="you@example.com"]').first();
  const passwordField = page.locator('#screen input[placeholder="Enter your password"]').first();
  await emailField.fill(email);
  await passwordField.fill(password);
  await settle(page);
  // The App keeps what it was sent; a field drawn anew in between is typed into again.
  if (await emailField.inputValue() !== email) await emailField.fill(email);
  if (await passwordField.inputValue() !== password) await passwordField.fill(password);
  await settle(page);
  await tap(page, 'Continue');
  if (!await waitForAny(page, ['Good morning', 'Good afternoon', 'Good evening', 'Good night'], 30000))
    return fail('no dashboard after "Continue"');
  return true;
}

// For a walk that loads the App more than once: the answer, called after each load, signs in
// through the screen the first time and does nothing afterwards, when the App finds the session
// it kept. The e-mail and password come from $PLANNORA_SIGN_IN_EMAIL and
// $PLANNORA_SIGN_IN_PASSWORD (the C++ side's signInThroughScreen); without them the walk starts
// on the session its phone kept. Throws when the sign-in fails.
//   const signIn = signInOnFirstOpen();
//   await page.goto(url); await signIn(page);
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
