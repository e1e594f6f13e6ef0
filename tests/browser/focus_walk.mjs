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
import { join } from 'node:path';
import { named, openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, voiceSentence } = walkArguments('focus_walk.mjs', ['url', 'outDir', 'theme', 'voiceSentence?']);

const result = { pausedAt: '', running: false, secondsBeforeReload: -1, secondsAfterReload: -1,
                 continuedAfterReload: false, banner: '', breakAfterEnd: false, breakRunning: false,
                 bannerClosedByTap: false, breakPaused: false, voiceReply: '', settings: false,
                 shots: [], errors: [] };
let phone;
await runWalk(result, async (browser) => {
  // A running timer redraws every second: a screen that does not go quiet is taken as it is. A
  // jump waits for the frame drawn after it. Shots are listed by their file names.
  phone = await openPhone(browser, url, { theme, outDir, result, quiet: 300, lenient: true, awaitFrame: true,
                                          signInFromEnv: true, shotEntry: (about, file) => file });
  const { page, settle, go } = phone;
  const waitForText = (text, timeout = 15000) => phone.waitForText(text, timeout);
  const waitForLabel = (label, timeout = 10000) => page.waitForSelector(named(label), { state: 'attached', timeout });
  const hasLabel = (label) => page.evaluate((selector) => !!document.querySelector(selector), named(label));
  // A real mouse click at the centre of what is labelled `label`, on a settled screen.
  const clickLabel = async (label) => {
    await settle();
    await phone.press(label);
  };
  // Moves the App's clock ahead (the host's test hook: is the host run with --test-hooks?) and
  // waits for the frame that follows.
  const advance = async (seconds) => {
    const before = await phone.version();
    await phone.post('/__test/advance-clock', { seconds });
    await phone.newerFrame(before, 20000);
  };
  // The seconds the dial shows ("0:07" -> 7), -1 when none.
  const dialSeconds = async () => {
    const m = (await phone.text()).match(/(?:^|\n)\s*(\d+):(\d\d)\s*(?:\n|$)/);
    return m ? Number(m[1]) * 60 + Number(m[2]) : -1;
  };
  const waitForDialBelow = (limit) => page.waitForFunction((max) => {
    const m = (document.querySelector('#screen').innerText || '').match(/(?:^|\n)\s*(\d+):(\d\d)\s*(?:\n|$)/);
    return !!m && Number(m[1]) * 60 + Number(m[2]) < max;
  }, limit, { timeout: 10000, polling: 50 });
  const shoot = (name) => phone.shoot(null, name);

  await phone.open();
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
  await phone.open();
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
  await page.waitForSelector('#banners .banner', { state: 'detached', timeout: 10000 });
  result.bannerClosedByTap = true;

  await clickLabel('Pause timer');
  await waitForLabel('Start timer');
  result.breakPaused = (await phone.text()).includes('Take a break');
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
}, {
  screenOnError: false,
  onError: async () => {
    result.debug = await phone.page.evaluate(() => ({
      screen: (document.querySelector('#screen').innerText || '').slice(0, 300),
      prompts: document.querySelector('#prompts').innerHTML.slice(0, 300),
      banners: (document.querySelector('#banners') || {}).outerHTML || 'none' }));
  },
});
