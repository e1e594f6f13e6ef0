// Walks the PDF export in headless Chromium as a signed-in student: from the settings' "Export
// Schedule as PDF" row to the screen, weekly mode (start day and week), back to monthly with
// the given year and month chosen, Export; the saved file opens in the document viewer beside the
// phone; "Done" returns to the settings. Saves PNGs of the phone, suffixed with the theme.
//   node export_walk.mjs <host url> <out dir> <theme name> <walk|look> <year> <month name>
// The year and month are ones the lists show without scrolling (their first rows).
// "look" only opens the screen in both modes and shoots them.
// Output (one JSON line): {"shots": [{"file", "texts"}], "opened", "weekly", "exported",
// "documentUrl", "documentName", "toast", "done", "errors"}.
import { launchChromium } from './chromium.mjs';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { signInOnFirstOpen } from './sign_in.mjs';

const [url, outDir, theme, mode, yearName, monthName] = process.argv.slice(2);
const signIn = signInOnFirstOpen();
if (!url || !outDir || !theme || !mode || !yearName || !monthName) {
  console.error('usage: node export_walk.mjs <host url> <out dir> <theme name> <walk|look> <year> <month name>');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const browser = await launchChromium();
const result = { shots: [], opened: false, weekly: false, exported: false, documentUrl: '', documentName: '',
                 toast: '', done: false, errors: [] };
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  page.on('pageerror', (e) => result.errors.push(String(e)));

  const screenText = () => page.$eval('#screen', (el) => el.innerText || '');
  const waitForText = (text, timeout = 20000) =>
    page.waitForFunction((t) => (document.querySelector('#screen').innerText || '').includes(t), text, { timeout })
      .then(() => true, () => false);
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 500;
  }, null, { timeout: 20000, polling: 50 });
  const tapId = async (id) => {
    await page.evaluate(async (target) => {
      await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                              body: JSON.stringify({ type: 'tap', id: target }) });
    }, id);
    await settle();
  };
  // The smallest tappable element with a line reading `text` (the last one: overlays lie above).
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
      const boxes = [...document.querySelectorAll(`#screen [aria-label="${l}"]`)];
      const box = boxes[boxes.length - 1];
      if (!box) return null;
      const tappable = box.matches('[data-tap]') ? box : box.querySelector('[data-tap]') || box.closest('[data-tap]');
      return tappable ? tappable.id : null;
    }, label);
    if (!id) throw new Error(`nothing tappable is labelled "${label}"`);
    await tapId(id);
  };
  // Taps the row of an open drop-down list where it shows (the list lies in an overlay above
  // the screen, so the tap goes to the spot, as a finger's would).
  const chooseOpen = async (option) => {
    await page.waitForFunction((m) => [...document.querySelectorAll('#screen [data-tap]')]
      .some((el) => (el.innerText || '').trim() === m), option, { timeout: 10000 }).catch(() => {});
    const spot = await page.evaluate((m) => {
      const screenBox = document.querySelector('#screen').getBoundingClientRect();
      const rows = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').trim() === m);
      if (!rows.length) return null;
      const r = rows[rows.length - 1].getBoundingClientRect();
      return { x: r.left + r.width / 2 - screenBox.left, y: r.top + r.height / 2 - screenBox.top };
    }, option);
    if (!spot) throw new Error(`no row reads "${option}"`);
    await page.evaluate(async (p) => {
      await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                              body: JSON.stringify({ type: 'tap', x: p.x, y: p.y }) });
    }, spot);
    await settle();
  };
  // Opens the drop-down showing `shown`, waits for its list (it holds `listed`), taps `option`,
  // and waits for the list to close.
  const choose = async (shown, listed, option) => {
    await tapText(shown);
    await page.waitForFunction((m) => [...document.querySelectorAll('#screen [data-tap]')]
      .some((el) => (el.innerText || '').trim() === m), listed, { timeout: 10000 });
    await settle();
    await chooseOpen(option);
    await page.waitForTimeout(400);
    await settle();
  };
  const shoot = async (name) => {
    const file = `${name}_${theme}.png`;
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const texts = (await screenText()).split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 20);
    result.shots.push({ file, texts });
  };

  await page.goto(url, { waitUntil: 'load' });
  await signIn(page);
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
  await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  await waitForText('tasks done', 30000);
  await settle();
  await page.selectOption('#route-menu', '/activities-screen/settings-screen');
  await page.click('#route-form button[type=submit]');
  await waitForText('Export Schedule as PDF');
  await settle();
  await tapText('Export Schedule as PDF');
  result.opened = await waitForText('Export as PDF');
  await settle();
  await shoot('export_monthly');

  await tapLabel('Weekly');
  result.weekly = await waitForText('Start day') && (await screenText()).includes('Week');
  await shoot('export_weekly');
  await tapLabel('Monthly');
  await settle();

  if (mode === 'walk') {
    const thisYear = (await screenText()).split('\n').map((t) => t.trim()).find((t) => /^\d{4}$/.test(t));
    if (thisYear !== yearName) await choose(thisYear, String(Number(thisYear) - 1), yearName);
    await choose('January', 'February', monthName);
    await waitForText(monthName);
    await tapText('Export');
    const dialog = await page.waitForSelector('#prompts .prompt-open-file', { timeout: 30000 }).catch(() => null);
    result.exported = Boolean(dialog);
    if (dialog) {
      result.documentUrl = await dialog.$eval('a[data-document-download]', (a) => a.getAttribute('href'));
      result.documentName = await dialog.$eval('h3', (h) => h.textContent);
    }
    await waitForText('Done');
    result.toast = (await screenText()).split('\n').map((t) => t.trim()).find((t) => t.startsWith('Saved ')) || '';
    await shoot('export_done');
    await page.screenshot({ path: join(outDir, `export_viewer_${theme}.png`) });
    if (dialog) await dialog.$eval('button.primary', (b) => b.click());
    await tapText('Done');
    result.done = await waitForText('Export Schedule as PDF') && !(await screenText()).includes('Export as PDF');
  }
} catch (e) {
  result.errors.push(String(e));
} finally {
  await browser.close();
}
console.log(JSON.stringify(result));
