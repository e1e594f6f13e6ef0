// Walks the focus timer of a signed-in student in headless Chromium (the host's data folder
// holds a one-minute focus session paused with 12 seconds left): starts it, reloads the page
// mid-session, waits for the end-of-interval banner over the phone and taps it, then opens the
// settings screen. Saves a PNG of the phone per step, suffixed with the theme.
//   node focus_walk.mjs <host url> <out dir> <theme name>
// Output (one JSON line): {"pausedAt", "running", "secondsBeforeReload", "secondsAfterReload",
// "continuedAfterReload", "banner", "breakAfterEnd", "bannerClosedByTap", "shots", "errors"}.
import { chromium } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInOnFirstOpen } from './sign_in.mjs';

const [url, outDir, theme] = process.argv.slice(2);
const signIn = signInOnFirstOpen();
if (!url || !outDir || !theme) {
  console.error('usage: node focus_walk.mjs <host url> <out dir> <theme name>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const result = { pausedAt: '', running: false, secondsBeforeReload: -1, secondsAfterReload: -1,
                 continuedAfterReload: false, banner: '', breakAfterEnd: false, bannerClosedByTap: false,
                 shots: [], errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));

  const open = async () => {
    await page.goto(url, { waitUntil: 'load' });
    await signIn(page);
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  };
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
  const hasLabel = (label) => page.evaluate((l) => !!document.querySelector(`#screen [aria-label="${l}"]`), label);
  const tapLabel = async (label) => {
    const id = await page.evaluate((l) => {
      const box = document.querySelector(`#screen [aria-label="${l}"]`);
      if (!box) return null;
      const tappable = box.matches('[data-tap]') ? box : box.querySelector('[data-tap]') || box.closest('[data-tap]');
      return tappable ? tappable.id : null;
    }, label);
    if (!id) throw new Error(`nothing tappable is labelled "${label}"`);
    await page.evaluate(async (target) => {
      await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                              body: JSON.stringify({ type: 'tap', id: target }) });
    }, id);
  };
  // The seconds the dial shows ("0:07" -> 7), -1 when none.
  const dialSeconds = async () => {
    const m = (await screenText()).match(/(?:^|\n)\s*(\d+):(\d\d)\s*(?:\n|$)/);
    return m ? Number(m[1]) * 60 + Number(m[2]) : -1;
  };
  const shoot = async (name) => {
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    result.shots.push(file);
  };

  await open();
  await go('/pomodoro-timer-screen');
  await waitForText('Make it happen', 20000);
  await waitForText('0:12');
  result.pausedAt = '0:12';
  await settle();
  await shoot('timer_paused');

  await tapLabel('Start timer');
  await page.waitForFunction(() => !!document.querySelector('#screen [aria-label="Pause timer"]'), null, { timeout: 10000 });
  result.running = true;
  await page.waitForFunction(() => /\n\s*0:(0\d|10)\s*\n/.test('\n' + (document.querySelector('#screen').innerText || '') + '\n'),
                             null, { timeout: 10000 });
  result.secondsBeforeReload = await dialSeconds();
  await shoot('timer_running');

  // The App runs in the host: a reload of the page finds the session where it was.
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
  await waitForText('Make it happen');
  await page.waitForFunction((before) => {
    const m = (document.querySelector('#screen').innerText || '').match(/(?:^|\n)\s*0:(\d\d)\s*(?:\n|$)/);
    return m && Number(m[1]) < before;
  }, result.secondsBeforeReload, { timeout: 10000 });
  result.secondsAfterReload = await dialSeconds();
  result.continuedAfterReload = result.secondsAfterReload >= 0 && result.secondsAfterReload < result.secondsBeforeReload &&
                                await hasLabel('Pause timer');

  await page.waitForSelector('#banners .banner', { timeout: 20000 });
  result.banner = await page.$eval('#banners .banner .banner-title', (el) => el.textContent || '');
  await waitForText('Take a break', 5000);
  result.breakAfterEnd = true;
  await shoot('timer_end_banner');
  await page.click('#banners .banner .banner-open');
  await page.waitForFunction(() => !document.querySelector('#banners .banner'), null, { timeout: 10000 });
  result.bannerClosedByTap = true;

  await tapLabel('Pause timer');
  await page.waitForFunction(() => !!document.querySelector('#screen [aria-label="Start timer"]'), null, { timeout: 10000 });
  await settle();
  await shoot('timer_break_paused');
  await go('/pomodoro-timer-setting-screen');
  await waitForText('Focus Time');
  await settle();
  await shoot('settings');
} catch (e) {
  result.errors.push(String(e && e.stack || e));
  try {
    result.debug = await browser.contexts()[0].pages()[0].evaluate(() => ({
      screen: (document.querySelector('#screen').innerText || '').slice(0, 300),
      prompts: document.querySelector('#prompts').innerHTML.slice(0, 300),
      banners: (document.querySelector('#banners') || {}).outerHTML || 'none' }));
  } catch {}
} finally {
  await browser.close();
  console.log(JSON.stringify(result));
}
