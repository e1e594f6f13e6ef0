// Walks the PDF export in headless Chromium as a signed-in student: from the settings' "Export
// Schedule as PDF" row to the screen, weekly mode (start day and week), back to monthly with
// the given year and month chosen, Export; the saved file opens in the document viewer beside the
// phone; "Done" returns to the settings. Saves PNGs of the phone, suffixed with the theme.
//   node export_walk.mjs <host url> <out dir> <theme name> <walk|look> <year> <month name>
// The year and month are ones the lists show without scrolling (their first rows).
// "look" only opens the screen in both modes and shoots them.
// Output (one JSON line): {"shots": [{"file", "texts"}], "opened", "weekly", "exported",
// "documentUrl", "documentName", "toast", "done", "errors"}.
import { join } from 'node:path';
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode, yearName, monthName } =
  walkArguments('export_walk.mjs', ['url', 'outDir', 'theme', 'mode', 'yearName', 'monthName']);

const result = { shots: [], opened: false, weekly: false, exported: false, documentUrl: '', documentName: '',
                 toast: '', done: false, errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result, quiet: 500, shotTexts: 20, signInFromEnv: true });
  const { page, settle } = phone;
  const waitForText = (text, timeout = 20000) => phone.hasText(text, timeout);
  const tap = (text) => phone.tap(text, { line: true });
  // (The last one labelled so: overlays lie above.)
  const tapLabel = (label) => phone.tapLabel(label, { outermost: true });
  const shoot = (name) => phone.shoot(null, name);
  // Chooses `option` in the drop-down showing `shown` (its list holds `listed`), and waits for
  // the list to close.
  const choose = async (shown, listed, option) => {
    await phone.choose(shown, listed, option, { line: true });
    await page.waitForTimeout(400);
    await settle();
  };

  // From the settings' row to the export screen, in both modes.
  await phone.open();
  await waitForText('tasks done', 30000);
  await phone.go('/activities-screen/settings-screen');
  await waitForText('Export Schedule as PDF');
  await tap('Export Schedule as PDF');
  result.opened = await waitForText('Export as PDF');
  await shoot('export_monthly');

  await tapLabel('Weekly');
  result.weekly = await waitForText('Start day') && (await phone.text()).includes('Week');
  await shoot('export_weekly');
  await tapLabel('Monthly');

  // The year and month chosen, exported, seen in the viewer, and done.
  if (mode === 'walk') {
    const thisYear = (await phone.lines()).find((t) => /^\d{4}$/.test(t));
    if (thisYear !== yearName) await choose(thisYear, String(Number(thisYear) - 1), yearName);
    await choose('January', 'February', monthName);
    await waitForText(monthName);
    await tap('Export');
    const dialog = await page.waitForSelector('#prompts .prompt-open-file', { timeout: 30000 }).catch(() => null);
    result.exported = Boolean(dialog);
    if (dialog) {
      result.documentUrl = await dialog.$eval('a[data-document-download]', (a) => a.getAttribute('href'));
      result.documentName = await dialog.$eval('h3', (h) => h.textContent);
    }
    await waitForText('Done');
    result.toast = (await phone.lines()).find((t) => t.startsWith('Saved ')) || '';
    await shoot('export_done');
    await page.screenshot({ path: join(outDir, `export_viewer_${theme}.png`) });
    if (dialog) await dialog.$eval('button.primary', (b) => b.click());
    await tap('Done');
    result.done = await waitForText('Export Schedule as PDF') && !(await phone.text()).includes('Export as PDF');
  }
});
