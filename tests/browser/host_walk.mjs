// A person's first minute with the app as the run command starts it (demo backend + host),
// in Debian's Chromium: the splash screen, then the first screen it decides on; a web link typed
// in the device panel's link field reopens the app on the splash screen (every web link with a
// host goes there first); the connectivity switch turned off shows the app's offline banner,
// turned on again hides it.
//   node host_walk.mjs <plannora-host> <data dir> <backend url> <out dir>
// The script starts the host itself once the browser is up, so the page usually opens while the
// splash screen is still on.
// Output (one JSON line): {"splash", "first", "afterLink", "offline", "online", "errors"}; each
// step's value is the screen's texts when that step held (or what was shown when it did not);
// PNGs of each step in <out dir>.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { join } from 'node:path';
import { phoneOf, runWalk, walkArguments } from './walk.mjs';

const { hostBinary, dataDir, backendUrl, outDir } =
  walkArguments('host_walk.mjs', ['hostBinary', 'dataDir', 'backendUrl', 'outDir']);

const kSplash = 'Your whole school life, finally in order.';
const kOffline = 'You\u2019re offline';

const result = { errors: [] };
await runWalk(result, async (browser) => {
  let host = null;
  try {
    // The page first, then the host (the page goes to it once it listens).
    const page = await browser.newPage({ viewport: { width: 1400, height: 960 } });
    page.on('pageerror', (e) => result.errors.push(String(e)));
    host = spawn(hostBinary, ['--port', '0', '--data-dir', dataDir, '--backend', backendUrl],
                 { stdio: ['ignore', 'pipe', 'inherit'] });
    let printed = '';
    host.stdout.setEncoding('utf8');
    while (!/listening on 127\.0\.0\.1:\d+/.test(printed)) {
      const [chunk] = await Promise.race([once(host.stdout, 'data'), once(host, 'exit').then(() => {
        throw new Error('plannora-host ended before listening');
      })]);
      printed += chunk;
    }
    const url = `http://127.0.0.1:${printed.match(/listening on 127\.0\.0\.1:(\d+)/)[1]}/`;
    const phone = phoneOf(page, url, { outDir, result });
    // Every text the screen showed, kept from the page's first frame: a splash that lasts less than
    // one polling interval is still seen.
    await page.addInitScript(() => {
      window.__shown = '';
      const keep = () => {
        const el = document.querySelector('#screen');
        if (el) window.__shown += '\n' + (el.innerText || '').replace(/'/g, '\u2019');
      };
      new MutationObserver(keep).observe(document, { subtree: true, childList: true, characterData: true });
    });
    const forget = () => page.evaluate(() => { window.__shown = ''; });
    const wasShown = (text, timeout) => page.waitForFunction((t) => window.__shown.includes(t), text,
      { timeout, polling: 50 }).then(() => true, () => false);
    const screenHas = (text, timeout) => page.waitForFunction(
      (t) => (document.querySelector('#screen').innerText || '').replace(/'/g, '\u2019').includes(t), text,
      { timeout, polling: 50 }).then(() => true, () => false);
    const screenLacks = (text, timeout) => page.waitForFunction(
      (t) => !(document.querySelector('#screen').innerText || '').replace(/'/g, '\u2019').includes(t), text,
      { timeout, polling: 50 }).then(() => true, () => false);
    const step = async (name, held) => {
      result[name] = { held, texts: await phone.lines() };
      await page.locator('#phone').screenshot({ path: join(outDir, `${name}.png`) });
    };

    await page.goto(url, { waitUntil: 'load' });
    // On a busy machine the app may have decided before the page's first frame: the splash is then
    // not seen at start ("splash" does not hold) and the link step below is the one that shows it.
    await step('splash', await wasShown(kSplash, 5000));
    await step('first', await screenLacks(kSplash, 20000));

    await forget();
    await page.fill('#link-field', 'https://plannora.app/verify_email?token=walk-token');
    await page.click('#link-form button[type=submit]');
    const reopened = await wasShown(kSplash, 10000);
    await step('afterLink', reopened && await screenLacks(kSplash, 20000));

    await page.click('#online-switch');
    await step('offline', await screenHas(kOffline, 10000));
    await page.click('#online-switch');
    await step('online', await screenLacks(kOffline, 10000));
  } finally {
    host?.kill('SIGTERM');
  }
}, { screenOnError: false });
