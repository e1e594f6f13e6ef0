// Walks the focus timer of a signed-in student in headless Chromium (the host's data folder
// holds a focus session paused with ten minutes left; the host runs with its test hooks, so
// the walk moves the App's clock ahead instead of waiting): starts the session, moves on a
// minute, reloads the page mid-session and sees it go on, jumps past the end and sees
// the end-of-interval banner over the phone and the break running, taps the banner, pauses the
// break, optionally asks Vexa through the device panel's voice shortcut and reads the reply,
// then opens the settings screen. Saves a PNG of the phone per step, suffixed with the theme.
//   node focus_walk.mjs <host url> <out dir> <theme name> [<sentence for Vexa>]
// Output (one JSON line): {"pausedAt", "running", "secondsBeforeReload", "secondsAfterReload",
// "continuedAfterReload", "banner", "breakAfterEnd", "breakRunning", "bannerClosedByTap",
// "breakPaused", "voiceReply", "settings", "shots", "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInOnFirstOpen } from './sign_in.mjs';

const [url, outDir, theme, voiceSentence] = process.argv.slice(2);
const signIn = signInOnFirstOpen();
if (!url || !outDir || !theme) {
  console.error('usage: node focus_walk.mjs <host url> <out dir> <theme name> [<sentence for Vexa>]');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const browser = await launchChromium();
const result = { pausedAt: '', running: false, secondsBeforeReload: -1, secondsAfterReload: -1,
                 continuedAfterReload: false, banner: '', breakAfterEnd: false, breakRunning: false,
                 bannerClosedByTap: false, breakPaused: false, voiceReply: '', settings: false,
                 shots: [], errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));

  const version = () => page.$eval('#screen', (el) => Number(el.dataset.version || 0));
  // Waits for a frame drawn after `since` (a frame number), then for the screen to stop changing
  // for a moment (a running timer redraws every second; that is taken as it is).
  const newerFrame = (since) =>
    page.waitForFunction((v) => Number(document.querySelector('#screen').dataset.version) > v, since,
                         { timeout: 20000, polling: 50 });
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 300;
  }, null, { timeout: 20000, polling: 50 }).catch((e) => { if (e.name !== 'TimeoutError') throw e; });
  const open = async () => {
    await page.goto(url, { waitUntil: 'load' });
    await signIn(page);
    await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
    await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  };
  const go = async (route) => {
    const before = await version();
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
    await newerFrame(before);
    await settle();
  };
  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const waitForText = (text, timeout = 15000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout });
  const waitForLabel = (label, timeout = 10000) =>
    page.waitForFunction((l) => !!document.querySelector(`#screen [aria-label="${l}"]`), label, { timeout });
  const hasLabel = (label) => page.evaluate((l) => !!document.querySelector(`#screen [aria-label="${l}"]`), label);
  // A real mouse click at the centre of what is labelled `label`, found on the newest frame.
  const clickLabel = async (label) => {
    await settle();
    const at = await page.evaluate((l) => {
      const box = document.querySelector(`#screen [aria-label="${l}"]`);
      if (!box) return null;
      const target = box.matches('[data-tap]') ? box : box.querySelector('[data-tap]') || box;
      const r = target.getBoundingClientRect();
      const x = r.left + r.width / 2;
      const y = r.top + r.height / 2;
      const hit = document.elementFromPoint(x, y);
      return { x, y, onTop: !!hit && (hit === target || target.contains(hit)) };
    }, label);
    if (!at) throw new Error(`nothing is labelled "${label}"`);
    if (!at.onTop) throw new Error(`"${label}" is covered`);
    await page.mouse.click(at.x, at.y);
  };
  // Moves the App's clock ahead (the host's test hook) and waits for the frame that follows.
  const advance = async (seconds) => {
    const before = await version();
    const status = await page.evaluate(async (s) => {
      const r = await fetch('/__test/advance-clock', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                                        body: JSON.stringify({ seconds: s }) });
      return r.status;
    }, seconds);
    if (status !== 204) throw new Error(`the clock hook answered ${status} (is the host run with --test-hooks?)`);
    await newerFrame(before);
  };
  // The seconds the dial shows ("0:07" -> 7), -1 when none.
  const dialSeconds = async () => {
    const m = (await screenText()).match(/(?:^|\n)\s*(\d+):(\d\d)\s*(?:\n|$)/);
    return m ? Number(m[1]) * 60 + Number(m[2]) : -1;
  };
  const waitForDialBelow = (limit) => page.waitForFunction((max) => {
    const m = (document.querySelector('#screen').innerText || '').match(/(?:^|\n)\s*(\d+):(\d\d)\s*(?:\n|$)/);
    return !!m && Number(m[1]) * 60 + Number(m[2]) < max;
  }, limit, { timeout: 10000, polling: 50 });
  const shoot = async (name) => {
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    result.shots.push(file);
  };

  await open();
  await go('/pomodoro-timer-screen');
  await waitForText('Make it happen', 20000);
  await waitForText('10:00');
  result.pausedAt = '10:00';
  await shoot('timer_paused');

  await clickLabel('Start timer');
  await waitForLabel('Pause timer');
  result.running = true;
  await advance(60);
  await waitForDialBelow(9 * 60 + 1);
  result.secondsBeforeReload = await dialSeconds();
  await shoot('timer_running');

  // The App runs in the host: a reload of the page finds the session where it was, and it goes
  // on counting.
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
  await waitForText('Make it happen');
  await advance(60);
  await waitForDialBelow(result.secondsBeforeReload - 30);
  result.secondsAfterReload = await dialSeconds();
  result.continuedAfterReload = result.secondsAfterReload > 0 && result.secondsAfterReload < result.secondsBeforeReload &&
                                await hasLabel('Pause timer');

  // Past the end: the end notification shows as a banner and the break starts on its own.
  await advance(result.secondsAfterReload + 1);
  await page.waitForSelector('#banners .banner', { timeout: 10000 });
  result.banner = await page.$eval('#banners .banner .banner-title', (el) => el.textContent || '');
  await waitForText('Take a break', 5000);
  result.breakAfterEnd = true;
  await waitForLabel('Pause timer', 5000);
  result.breakRunning = true;
  await shoot('timer_end_banner');
  await page.click('#banners .banner .banner-open');
  await page.waitForFunction(() => !document.querySelector('#banners .banner'), null, { timeout: 10000 });
  result.bannerClosedByTap = true;

  await clickLabel('Pause timer');
  await waitForLabel('Start timer');
  result.breakPaused = (await screenText()).includes('Take a break');
  await settle();
  await shoot('timer_break_paused');

  // The voice shortcut, as the phone's assistant hands it over: typed into the device panel,
  // carried out by the App's background worker, the reply shown beside the phone.
  if (voiceSentence) {
    await page.fill('#voice-field', voiceSentence);
    await page.click('#voice-form button[type=submit]');
    const reply = await page.waitForFunction(() => {
      const text = (document.querySelector('#voice-reply').textContent || '').trim();
      return text && !text.startsWith('Asking') ? text : false;
    }, null, { timeout: 90000, polling: 100 });
    result.voiceReply = await reply.jsonValue();
    await page.locator('#voice-form').screenshot({ path: join(outDir, `voice_reply_${theme}.png`) });
    result.shots.push(`voice_reply_${theme}.png`);
  }

  await go('/pomodoro-timer-setting-screen');
  await waitForText('Focus Time');
  result.settings = true;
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
