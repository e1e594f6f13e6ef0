// Walks the welcome wizard in headless Chromium as the demo student, who first signs in through
// the sign-in screen (sign_in.mjs); the wizard is opened through the host page's route menu: the name (typed), what they study (High School), the ways to get the
// schedule in, the school-year set-up, the class form, the review of sample classes and the
// success screen; then the parent's slides. Saves a PNG of the phone per page, suffixed with the theme.
//   node welcome_walk.mjs <host url> <out dir> <theme name> <e-mail> <password>
// Output (one JSON line): {"shots": [{"step", "file", "texts"}], "reached": {step: bool},
// "errors": [page errors]}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInThroughScreen } from './sign_in.mjs';

const [url, outDir, theme, email, password] = process.argv.slice(2);
if (!url || !outDir || !theme || !email || !password) {
  console.error('usage: node welcome_walk.mjs <host url> <out dir> <theme name> <e-mail> <password>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const browser = await launchChromium();
const result = { shots: [], reached: {}, errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));

  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const waitForText = async (text, timeout = 20000) => {
    try {
      await page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text,
                                 { timeout, polling: 100 });
      return true;
    } catch (e) {
      if (e.name !== 'TimeoutError') throw e;
      return false;
    }
  };
  const settle = async () => {
    try {
      await page.waitForFunction(() => {
        const now = Number(document.querySelector('#screen').dataset.version);
        const seen = window.plannoraSettle || { version: -1, since: 0 };
        if (seen.version !== now) {
          window.plannoraSettle = { version: now, since: performance.now() };
          return false;
        }
        return performance.now() - seen.since > 400;
      }, null, { timeout: 3000, polling: 50 });
    } catch (e) {
      if (e.name !== 'TimeoutError') throw e;
    }
  };
  const send = (body) => page.evaluate(async (b) => {
    await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(b) });
  }, body);
  const shoot = async (step) => {
    await settle();
    const file = `${step}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 16);
    result.shots.push({ step, file, texts });
  };
  // A tap on the smallest tappable element on top whose text holds `text`.
  const tap = async (text) => {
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
    await send({ type: 'tap', id });
    await settle();
  };
  const type = async (text) => {
    const id = await page.$$eval('#screen input, #screen textarea', (els) => (els.length ? els[els.length - 1].id : null));
    if (!id) throw new Error('no text field to type into');
    await send({ type: 'text', id, text });
    await settle();
  };
  const openRoute = async (route) => {
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
    await settle();
  };
  const step = async (name, text) => {
    result.reached[name] = await waitForText(text);
    await shoot(name);
  };

  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
  const signIn = {};
  if (!await signInThroughScreen(page, email, password, signIn)) throw new Error(`sign-in failed: ${signIn.reason}`);
  await waitForText('tasks done', 30000);
  await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });

  await openRoute('/app-onboarding-screen');
  await step('welcome_name', 'What’s your name?');
  await type('Ada');
  await tap('Continue');
  await step('welcome_study', 'What are you');
  await tap('High School');
  await tap('Continue');
  await step('welcome_schedule', 'Scan with AI');
  await tap('Type it in');
  await step('welcome_setup', 'Schedule type');
  await tap('Weekly rotation');
  await step('welcome_setup_rotation', 'Number of weeks');
  await openRoute('/onboarding-manual-entry');
  await step('welcome_class_form', 'CLASS NAME');
  await openRoute('/onboarding-review-classes');
  await step('welcome_review', 'Found 4 classes');
  await openRoute('/welcome-onboarding-loading-screen');
  await step('welcome_success', 'You’re all set!');
  await tap('Let’s get started');
  await step('welcome_walkthrough', 'Want a Quick Walkthrough?');
  // The parent's "how it works" slides, fed by remote configuration's built-in three.
  await openRoute('/onboarding-slides-screen');
  await step('parent_slides', 'Stay Connected with Family Connect');
  console.log(JSON.stringify(result));
} catch (e) {
  result.errors.push(String(e));
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
}
