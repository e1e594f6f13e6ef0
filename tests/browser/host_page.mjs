// Opens plannora-host's page in Debian's Chromium and checks the round trip with the real App:
// the phone frame shows the App's first pages; the recommended-update dialog (the host starts
// with build 120 while the server recommends 125) closes on a tap POSTed to /input, and the
// page patches the screen in place; after the server requires build 121, the page going to the
// background and back brings the required-update dialog, whose "Update Now" clicked on the page
// opens the store prompt beside the phone and leaves the dialog up.
//   node host_page.mjs <url> <data dir>
// Output (one JSON line): {"screen", "widgets", "firstPage", "afterPost", "sameNode",
// "afterClick", "storePrompt", "iconFont", "patchedAsWhole", "errors"}; iconFont: the page's
// Material icon font loaded from the host; patchedAsWhole: after each step, the screen the page
// patched together equals the host's whole screen.
import { launchChromium } from './chromium.mjs';
import { writeFileSync } from 'node:fs';

const [url, dataDir] = process.argv.slice(2);
if (!url || !dataDir) {
  console.error('usage: node host_page.mjs <url> <data dir>');
  process.exit(2);
}

const screenText = () => document.querySelector('#screen').textContent;
const post = async (body) => {
  const response = await fetch(new URL('/input', url), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  return response.status;
};

// Whether the page, once it shows the host's latest frame, holds that frame's screen exactly
// (attributes in any order; what the user typed into fields is not in the markup).
const showsTheWholeScreen = (page) => page.waitForFunction(async () => {
  const latest = await (await fetch('/screen')).json();
  const shown = document.querySelector('#screen');
  if (String(latest.version) !== shown.dataset.version) return false;
  const box = document.createElement('div');
  box.innerHTML = latest.html;
  return box.firstElementChild.isEqualNode(shown.firstElementChild);
}, null, { timeout: 10000, polling: 100 }).then(() => true, () => false);

const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 10000 });

  const screen = await page.$eval('#screen', (el) => {
    const r = el.getBoundingClientRect();
    return { width: Math.round(r.width), height: Math.round(r.height) };
  });
  const iconFont = await page.evaluate(async () => {
    try {
      return (await document.fonts.load("24px 'MaterialIcons'", '\ue5c5')).length > 0;
    } catch {
      return false;
    }
  });
  // The widget programs run once each at start; on a busy machine that takes a while.
  await page.waitForSelector('#home .widget-group', { timeout: 60000 });
  const widgets = await page.$$eval('#home .widget-group', (els) => els.map((e) => e.id.replace(/^widget-/, '')));

  // The splash screen decides: nobody is signed in, so onboarding; then the update dialog (the
  // version check waits for the App's start, which on a busy machine takes a while too).
  await page.waitForFunction(() => document.querySelector('#screen').textContent.includes('Update Available'),
                             null, { timeout: 60000 })
    .catch(async (e) => {
      throw new Error(`${e.message}; the screen shows ${JSON.stringify(await page.$eval('#screen', (el) => el.textContent))}`);
    });
  const firstPage = (await page.$eval('#screen', (el) => el.textContent)).includes("Who's this for?");
  // Mark a node of the page under the dialog: an in-place patch keeps it, a re-render would not.
  const title = page.locator('#screen span', { hasText: /^Who's this for\?$/ });
  await title.evaluate((el) => { el.plannoraMarker = 'kept'; });

  const later = page.locator('#screen [data-tap]', { hasText: /^Later$/ }).last();
  const status = await post({ type: 'tap', id: await later.evaluate((el) => el.id) });
  if (status !== 204) errors.push(`POST /input answered ${status}`);
  await page.waitForFunction(() => !document.querySelector('#screen').textContent.includes('Update Available'),
                             null, { timeout: 10000 });
  const afterPost = await page.$eval('#screen', (el) => el.textContent);
  const patchedAsWhole = [await showsTheWholeScreen(page)];
  const sameNode = await title.evaluate((el) => el.plannoraMarker === 'kept');

  // The server now requires a newer build; the app checks again when it comes back.
  writeFileSync(`${dataDir}/remote_config.json`, '{"APPLICATION_FORCE_UPDATE_VERSION_IOS": 121}');
  await post({ type: 'lifecycle', state: 'paused' });
  await post({ type: 'lifecycle', state: 'resumed' });
  await page.waitForFunction(() => document.querySelector('#screen').textContent.includes('Update Required'),
                             null, { timeout: 10000 });
  await page.locator('#screen [data-tap]', { hasText: /^Update Now$/ }).last().click();
  await page.waitForFunction(() => document.getElementById('prompts').textContent.trim() !== '',
                             null, { timeout: 10000 });
  const storePrompt = await page.$eval('#prompts', (el) => el.textContent.trim());
  const afterClick = await page.$eval('#screen', (el) => el.textContent);
  patchedAsWhole.push(await showsTheWholeScreen(page));

  console.log(JSON.stringify({
    screen, widgets, firstPage,
    afterPost, sameNode, afterClick, storePrompt, iconFont, patchedAsWhole, errors,
  }));
} finally {
  await browser.close();
}
