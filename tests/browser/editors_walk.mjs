// Opens the entry edit screens through the host page's route menu and saves one PNG of the phone
// per screen into <out dir>, named "<theme>_<route>.png".
//   node editors_walk.mjs <host url> <out dir> <theme>
// Output (one JSON line): {"shots": [{"route", "file", "texts"}], "errors": [page errors]}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInOnFirstOpen } from './sign_in.mjs';

const [url, outDir, theme] = process.argv.slice(2);
const signIn = signInOnFirstOpen();
if (!url || !outDir || !theme) {
  console.error('usage: node editors_walk.mjs <host url> <out dir> <theme>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const routes = ['/update-holiday-edit-screen', '/update-exam-screen', '/update-task-screen', '/update-xtra-screen'];

const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url, { waitUntil: 'load' });
  await signIn(page);
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
  await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  const shots = [];
  for (const route of routes) {
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
    const title = route.includes('exam') ? 'Update Exam' : route.includes('task') ? 'Update Task'
      : route.includes('xtra') ? 'Update Activity' : 'Update ';
    await page.waitForFunction((t) => document.querySelector('#screen').innerText.includes(t), title,
                               { timeout: 10000 });
    await page.waitForTimeout(600);  // the page transition ends
    const texts = await page.$eval('#screen', (el) =>
      (el.innerText || '').split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 10));
    const file = `${theme}_${route.replace(/^\//, '')}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    shots.push({ route, file, texts });
  }
  console.log(JSON.stringify({ shots, errors }));
} finally {
  await browser.close();
}
