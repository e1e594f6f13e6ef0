// Looks at the rating prompt in headless Chromium: a signed-in student who has added a task opens
// the app and the prompt comes up over the home screen.
//   node rating_look.mjs <host url> <out dir> <theme name>
// 1. The prompt: its title, the five pictures, "Submit" and "Not Now" (shot).
// 2. "Submit" with no picture chosen: the toast "Please select emoji first", the prompt stays.
// 3. A low rating chosen and submitted: the apology with "Talk to Support" (shot).
// Output (one JSON line): {"prompt", "faces", "toast", "stayed", "apology", "titleColour",
// "dialogColour", "shots", "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

const [url, outDir, theme] = process.argv.slice(2);
if (!url || !outDir || !theme) {
  console.error('usage: node rating_look.mjs <host url> <out dir> <theme name>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const faces = ['Extremely dissatisfied', 'Dissatisfied', 'Neutral', 'Happy', 'Very happy'];
const browser = await launchChromium();
const result = { prompt: false, faces: 0, toast: false, stayed: false, apology: false, titleColour: '',
                 dialogColour: '', shots: [], errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));

  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 400;
  }, null, { timeout: 20000, polling: 50 });
  const waitForText = (text, timeout = 30000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout });
  const tapId = (id) => page.evaluate(async (target) => {
    await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                            body: JSON.stringify({ type: 'tap', id: target }) });
  }, id);
  const tapText = async (text) => {
    const id = await page.evaluate((t) => {
      const hits = [...document.querySelectorAll('#screen [data-tap]')]
        .filter((el) => (el.innerText || '').split('\n').map((line) => line.trim()).includes(t))
        .sort((a, b) => a.innerHTML.length - b.innerHTML.length);
      return hits.length ? hits[0].id : null;
    }, text);
    if (!id) throw new Error(`nothing tappable reads "${text}"`);
    await tapId(id);
  };
  const tapLabel = async (label) => {
    const id = await page.evaluate((l) => {
      const box = document.querySelector(`#screen [aria-label="${l}"]`);
      if (!box) return null;
      const tappable = box.matches('[data-tap]') ? box : box.querySelector('[data-tap]') || box.closest('[data-tap]');
      return tappable ? tappable.id : null;
    }, label);
    if (!id) throw new Error(`nothing tappable is labelled "${label}"`);
    await tapId(id);
  };
  const shoot = async (name) => {
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    result.shots.push({ file });
  };
  // The colour a text of the prompt is drawn in, and the prompt's own background.
  const colours = (text) => page.evaluate((t) => {
    const el = [...document.querySelectorAll('#screen *')].find((e) => e.childElementCount === 0 && (e.textContent || '').includes(t));
    if (!el) return ['', ''];
    let box = el;
    while (box && getComputedStyle(box).backgroundColor === 'rgba(0, 0, 0, 0)') box = box.parentElement;
    return [getComputedStyle(el).color, box ? getComputedStyle(box).backgroundColor : ''];
  }, text);

  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });

  await waitForText('How happy are you');
  await settle();
  result.prompt = true;
  result.faces = await page.evaluate((names) => names.filter((n) => document.querySelector(`#screen [aria-label="${n}"]`)).length, faces);
  [result.titleColour, result.dialogColour] = await colours('How happy are you');
  await shoot('rating_prompt');

  await tapText('Submit');
  result.toast = await waitForText('Please select emoji first', 5000).then(() => true, () => false);
  result.stayed = (await page.$eval('#screen', (el) => el.innerText || '')).includes('How happy are you');

  await tapLabel('Dissatisfied');
  await settle();
  await tapText('Submit');
  await waitForText('We apologize for the poor experience');
  await settle();
  result.apology = (await page.$eval('#screen', (el) => el.innerText || '')).includes('Talk to Support');
  await shoot('rating_apology');
} catch (e) {
  result.errors.push(String(e && e.stack || e));
} finally {
  await browser.close();
}
console.log(JSON.stringify(result));
