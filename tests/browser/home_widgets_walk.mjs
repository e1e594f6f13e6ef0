// The home screen beside the phone in headless Chromium, signed in as the demo student: waits
// until the App's dashboard has written the widget documents and the widget programs show
// them, reads every widget in every size, taps the current-class widget's class (its link
// opens in the App) and saves PNGs of the home screen, suffixed with the theme.
//   node home_widgets_walk.mjs <host url> <out dir> <theme name> <class subject>
// Output (one JSON line): {"widgets": {id: text}, "schemes": {id: "light"|"dark"}, "shots",
// "opened", "errors"}.
import { chromium } from 'playwright-core';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

const [url, outDir, theme, subject] = process.argv.slice(2);
if (!url || !outDir || !theme || !subject) {
  console.error('usage: node home_widgets_walk.mjs <host url> <out dir> <theme name> <class subject>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const result = { widgets: {}, schemes: {}, shots: [], opened: false, errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1400 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
  // The dashboard writes the documents after its first load; the page asks the host every 5 s.
  await page.waitForFunction((s) => {
    const slot = document.querySelector('[data-widget-id="lessonwidgets-current-medium"]');
    return slot && slot.innerText.includes(s);
  }, subject, { timeout: 60000, polling: 250 });
  await page.waitForFunction(() => document.fonts.status === 'loaded', null, { timeout: 10000 });

  for (const slot of await page.$$('[data-widget-id]')) {
    const id = await slot.getAttribute('data-widget-id');
    result.widgets[id] = await slot.evaluate((el) => el.innerText);
    result.schemes[id] = await slot.evaluate((el) => el.querySelector('[data-role="widget"]')?.dataset.scheme ?? '');
  }
  const home = page.locator('#home');
  const file = `home-widgets-${theme}.png`;
  await home.screenshot({ path: join(outDir, file) });
  result.shots.push({ file });

  // The now zone of the medium current-class widget opens the class in the App.
  await page.locator('[data-widget-id="lessonwidgets-current-medium"] [data-role="link"]').first().click();
  await page.waitForFunction((s) => !(document.querySelector('#screen').innerText || '').includes('tasks done') ||
                             (document.querySelector('#screen').innerText || '').includes(s), subject,
                             { timeout: 15000 }).then(() => { result.opened = true; }).catch(() => {});
  const after = `home-widgets-${theme}-after-tap.png`;
  await page.screenshot({ path: join(outDir, after) });
  result.shots.push({ file: after });
} catch (e) {
  result.errors.push(String(e));
} finally {
  await browser.close();
}
console.log(JSON.stringify(result));
