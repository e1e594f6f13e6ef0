// The export screen's drop-downs and the document viewer in Chromium (the whole browser: the
// headless shell has no PDF viewer), on a host and a backend that listen on ports of their own:
// on Export Schedule as PDF every drop-down met is opened, scrolled to its end and its LAST
// option chosen where it shows (Year, Month; then in weekly mode Start day and Week); the export
// opens the viewer beside the phone, and the PDF is drawn there, not the viewer's "This browser
// cannot show the document here". Then a subject added in the App carries its picture: a task of
// that subject (added through the backend, as another phone would) opens on its details, whose
// header picture loads from the backend the host runs against.
//   node export_lists_walk.mjs <host url> <out dir> <theme name> <backend url> <access token>
// Output (one JSON line): {"lists": [{"title", "shown", "options", "last", "chosen"}], "exported",
// "documentUrl", "preview": {"shown", "note", "policyViolations"}, "subject", "picture": {"src",
// "loaded"}, "shots", "errors"}.
import { join } from 'node:path';
import { backendOf, openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, backendUrl, token } =
  walkArguments('export_lists_walk.mjs', ['url', 'outDir', 'theme', 'backendUrl', 'token']);
const kMonths = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October',
                 'November', 'December'];
const kDays = ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday'];
const subjectName = 'Photography';
const taskTitle = 'Develop the darkroom prints';

const result = { lists: [], exported: false, documentUrl: '', preview: null, subject: false, picture: null,
                 shots: [], errors: [] };

await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result });
  const { page, settle, shoot, waitForText } = phone;
  const policyViolations = [];
  page.on('console', (m) => {
    if (/Content Security Policy/i.test(m.text())) policyViolations.push(m.text());
  });
  const lines = () => phone.lines();

  // The ids of the vertical scroll views on the screen now.
  const scrollers = () => page.$$eval('#screen [data-scroll="y"]', (els) => els.map((el) => el.id));
  // Opens the drop-down that shows `shown` (the line right under its title `title`), scrolls its
  // list to the end, and chooses its last option where it shows, as a finger would. Records what
  // the list held and whether the drop-down shows the last option afterwards.
  const chooseLast = async (title, shown) => {
    const entry = { title, shown, options: [], last: '', chosen: false };
    result.lists.push(entry);
    const before = new Set(await scrollers());
    await phone.tap(shown, { line: true });
    // The list is the scroll view that opened with it.
    const list = await page.waitForFunction((seen) => {
      const opened = [...document.querySelectorAll('#screen [data-scroll="y"]')]
        .find((el) => !seen.includes(el.id) && el.querySelector('[data-tap]'));
      return opened ? opened.id : false;
    }, [...before], { timeout: 10000, polling: 100 }).then((h) => h.jsonValue());
    await settle();
    entry.options = await page.$eval(`#${list}`, (el) =>
      [...el.querySelectorAll('[data-tap]')].map((row) => (row.innerText || '').trim()).filter(Boolean));
    entry.last = entry.options[entry.options.length - 1] || '';
    await phone.send({ type: 'scroll', id: list, x: 0, y: 1e6 }, { settled: false });
    await page.waitForTimeout(300);
    await settle();
    await shoot({ list: title }, `export_list_${title.toLowerCase().replace(/\W+/g, '_')}`);
    // The last row where it shows: its middle must be on the list's own box and not covered.
    const spot = await page.$eval(`#${list}`, (el, last) => {
      const rows = [...el.querySelectorAll('[data-tap]')].filter((row) => (row.innerText || '').trim() === last);
      const row = rows[rows.length - 1];
      if (!row) return null;
      const r = row.getBoundingClientRect(), box = el.getBoundingClientRect();
      const x = r.left + r.width / 2, y = r.top + r.height / 2;
      if (y < box.top || y > box.bottom) return null;
      const top = document.elementFromPoint(x, y);
      if (!top || !(row === top || row.contains(top))) return null;
      const screen = document.querySelector('#screen').getBoundingClientRect();
      return { x: x - screen.left, y: y - screen.top };
    }, entry.last);
    if (!spot) throw new Error(`the last option of ${title} ("${entry.last}") is not where a finger reaches it`);
    await phone.send({ type: 'tap', x: spot.x, y: spot.y });
    await page.waitForFunction((id) => !document.getElementById(id), list, { timeout: 10000, polling: 100 })
      .catch(() => {});
    await settle();
    const now = await lines();
    entry.chosen = now[now.indexOf(title) + 1] === entry.last;
    return entry.last;
  };
  // The line under the drop-down's title: what it shows.
  const showing = async (title) => {
    const now = await lines();
    const at = now.indexOf(title);
    return at < 0 ? '' : now[at + 1] || '';
  };

  await phone.open();
  await waitForText('tasks done', 30000);
  await phone.go('/activities-screen/settings-screen');
  await waitForText('Export Schedule as PDF');
  await phone.tap('Export Schedule as PDF', { line: true });
  await waitForText('Export as PDF');
  await shoot('/activities-screen/settings-screen/export-pdf-screen', 'export_monthly');

  await chooseLast('Year', await showing('Year'));
  await chooseLast('Month', await showing('Month'));
  await phone.tapLabel('Weekly');
  await waitForText('Start day');
  await chooseLast('Start day', await showing('Start day'));
  await chooseLast('Week', await showing('Week'));
  await shoot('/activities-screen/settings-screen/export-pdf-screen', 'export_weekly_last');

  // The export, seen in the viewer beside the phone.
  await phone.tap('Export');
  const dialog = await page.waitForSelector('#prompts .prompt-open-file', { timeout: 30000 }).catch(() => null);
  result.exported = Boolean(dialog);
  if (dialog) {
    result.documentUrl = await dialog.$eval('a[data-document-download]', (a) => a.getAttribute('href'));
    // The viewer's frame holds the document once the browser's PDF viewer took it; a refused
    // document leaves the fallback text drawn instead.
    const shown = await page.waitForFunction(() => {
      const object = document.querySelector('#prompts .prompt-open-file object');
      return !!object && !!object.contentDocument;
    }, null, { timeout: 15000, polling: 100 }).then(() => true, () => false);
    await page.waitForTimeout(1500);  // the viewer draws the first page
    const note = await dialog.$eval('object .note', (p) => p.checkVisibility()).catch(() => false);
    result.preview = { shown: shown && !note, note, pdfViewer: await page.evaluate(() => navigator.pdfViewerEnabled),
                       policyViolations };
    await page.screenshot({ path: join(outDir, `export_preview_${theme}.png`) });
    await dialog.$eval('button.primary', (b) => b.click());
  }
  await waitForText('Done');
  await phone.tap('Done');
  await waitForText('Export Schedule as PDF');

  // A new subject's picture, on the details of a task of that subject.
  await phone.go('/activities-screen/settings-screen/manage-subject-screen');
  await waitForText('Manage Subjects');
  await phone.tapLabel('Add subject');
  await waitForText('New subject');
  await phone.type(subjectName);
  await phone.tap('Save');
  result.subject = await phone.hasText(subjectName, 15000);
  const backend = backendOf(backendUrl);
  const subjects = (await backend.call('GET', '/user-subject/', null, token)).data || [];
  const subject = subjects.find((s) => s.name === subjectName);
  if (!subject) throw new Error(`the backend has no subject ${subjectName}`);
  const tomorrow = new Date(Date.now() + 24 * 3600 * 1000);
  const day = `${tomorrow.getFullYear()}-${String(tomorrow.getMonth() + 1).padStart(2, '0')}-` +
              `${String(tomorrow.getDate()).padStart(2, '0')}`;
  const added = await backend.call('POST', '/user-schedule', {
    entity_type: 'TASK', type: 'ONCE', subject_id: subject.id, due_date: `${day}T12:00:00.000`, task_has_time: true,
    meta_data: { title: taskTitle } }, token);
  if (!added.success) throw new Error(`the task was not added: ${JSON.stringify(added)}`);
  await phone.go('/activities-screen/tasks-screen');
  await waitForText(taskTitle);
  await phone.tap(taskTitle, { contains: true });
  await waitForText('Subtasks');
  await settle();
  // The header's picture: the one wide image at the top of the details. A picture that does
  // not load gives way to the App's drawn placeholder (a data: address).
  const header = () => page.evaluate(() => {
    const img = [...document.querySelectorAll('#screen img')]
      .filter((i) => !i.closest('[inert]') && i.getBoundingClientRect().width > 200)[0];
    return img ? { src: img.getAttribute('src'), loaded: img.complete && img.naturalWidth > 0 } : null;
  });
  await page.waitForFunction(() => [...document.querySelectorAll('#screen img')]
    .some((i) => i.getBoundingClientRect().width > 200 && i.complete && i.naturalWidth > 0 &&
                 !i.getAttribute('src').startsWith('data:')), null, { timeout: 15000, polling: 200 }).catch(() => {});
  result.picture = (await header()) ?? { src: '', loaded: false };
  await shoot('/task-details', 'task_details_picture');
}, { pdfViewer: true });
