// Opens plannora-host's page in Debian's Chromium and checks the round trip: the phone frame
// and the App's placeholder screen are shown, a tap POSTed to /input and a click on the page
// both reach the App, and the page patches the new screen in place.
//   node host_page.mjs <url>
// Output (one JSON line): {"screen", "widgets", "hasName", "backendLine", "afterPost",
// "afterClick", "sameNode", "iconFont", "errors"}; iconFont: the page's Material icon font
// loaded from the host.
import { chromium } from 'playwright-core';

const [url] = process.argv.slice(2);
if (!url) {
  console.error('usage: node host_page.mjs <url>');
  process.exit(2);
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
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
  const widgets = await page.$$eval('.widget h3', (els) => els.map((e) => e.textContent));
  const text = await page.$eval('#screen', (el) => el.textContent);
  const counter = page.locator('#screen span', { hasText: /^Taps: \d+$/ });
  // Mark the counter's DOM node: an in-place patch keeps it, a re-render would not.
  await counter.evaluate((el) => { el.plannoraMarker = 'kept'; });
  const buttonId = await counter.evaluate((el) => el.parentElement.id);

  const response = await fetch(new URL('/input', url), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ type: 'tap', id: buttonId }),
  });
  if (response.status !== 204) errors.push(`POST /input answered ${response.status}`);
  await page.waitForFunction(() => /Taps: 1\b/.test(document.querySelector('#screen').textContent),
                             null, { timeout: 10000 });
  const afterPost = await counter.textContent();
  const sameNode = await counter.evaluate((el) => el.plannoraMarker === 'kept');

  await counter.click();
  await page.waitForFunction(() => /Taps: 2\b/.test(document.querySelector('#screen').textContent),
                             null, { timeout: 10000 });
  const afterClick = await counter.textContent();

  console.log(JSON.stringify({
    screen, widgets,
    hasName: text.includes('Plannora'),
    backendLine: await page.locator('#screen span', { hasText: /^Backend: / }).textContent(),
    afterPost, afterClick, sameNode, iconFont, errors,
  }));
} finally {
  await browser.close();
}
