// Walks the school-year screens in headless Chromium as a signed-in student, through the host
// page's route menu. "walk": a new year (dates picked, a day rotation on Mon and Wed, saved),
// two terms added from its form, a subject with a colour, a calendar feed subscribed from the
// feed form and its event found in the calendar, a data-export archive chosen in the host's
// file picker and uploaded, its task found in the task list, then the given month exported as a
// PDF from the settings (the export year and month are ones its lists show without scrolling).
// "look": the same screens opened and shot without changing anything. PNGs of the phone are suffixed with the theme.
//   node years_walk.mjs <host url> <out dir> <theme name> <walk|look> <feed url> <archive path> <today's day>
//                       <export year> <export month name>
// With $PLANNORA_SIGN_IN_EMAIL and $PLANNORA_SIGN_IN_PASSWORD it signs in through the sign-in
// screen first; without them it starts on the session the phone kept. The host runs with its test
// hooks: toasts are sent on their way by moving the App's clock, never waited out.
// Output (one JSON line): {"shots": [{"step", "file", "ms" (since the start), "texts"}], "reached": {step: bool},
// "guideUrl" (the address "Check this guide" asked to open), "documentUrl" (where the document viewer
// beside the phone serves the exported PDF), "pictures" ({step: [names of pictures that drew nothing]}),
// "widths" ({text: the share of the screen's width its widest tappable row takes}), "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode, feedUrl, archive, today: todayArg, yearName, monthName } =
  walkArguments('years_walk.mjs', ['url', 'outDir', 'theme', 'mode', 'feedUrl', 'archive', 'today', 'yearName', 'monthName']);

const months = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October',
                'November', 'December'];
const weekdays = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];
const today = Number(todayArg);

const result = { shots: [], reached: {}, guideUrl: '', documentUrl: '', pictures: {}, widths: {}, errors: [] };
const started = performance.now();
await runWalk(result, async (browser) => {
  // Quiet: no new frame for a moment (animations draw a frame each tick); a screen that keeps
  // animating is taken as it is after 3 s. An input waits for the frame it caused first.
  const phone = await openPhone(browser, url, { theme, outDir, result, quiet: 250, settleTimeout: 3000, lenient: true,
                                                awaitFrame: true, shotTexts: 24, tapTries: 10, signInFromEnv: true });
  const { page, settle, go, type: typeLast } = phone;
  const waitForText = (text, timeout = 15000) => phone.hasText(text, timeout);
  // Moves the App's clock on (a toast's time runs out).
  const advanceClock = async (seconds) => {
    const before = await phone.version();
    await phone.post('/__test/advance-clock', { seconds });
    await phone.newerFrame(before, 1500);
    await settle();
  };
  const shoot = async (step) => {
    await settle();
    // Pictures still loading would shoot as blanks; one that failed to load is noted.
    await page.waitForFunction(() => [...document.querySelectorAll('#screen img')].every((img) => img.complete),
                               null, { timeout: 5000, polling: 50 }).catch(() => {});
    const blank = await page.$$eval('#screen img', (imgs) => imgs
      .filter((img) => { const r = img.getBoundingClientRect(); return r.width > 0 && r.height > 0 && !img.naturalWidth; })
      .map((img) => (img.getAttribute('src') || '').split('/').pop()));
    if (blank.length) result.pictures[step] = blank;
    await phone.shoot({ step, ms: Math.round(performance.now() - started) }, step);
  };
  // The smallest tappable element on top whose text holds `text` (exactly, when `exact`); waits
  // a moment for one (a toast going, a sheet sliding in).
  const tap = (text, exact = false, redraws = true) => phone.tap(text, { contains: !exact, redraws, settled: true });
  // (The last one labelled so.)
  const tapLabel = (label) => phone.tapLabel(label, { outermost: true });
  const choose = (shown, listed, option) => phone.choose(shown, listed, option, { contains: true });
  // Types into the `index`-th text field of the screen (counting from the last when negative).
  const type = async (text, index = -1) => {
    if (index === -1) return typeLast(text);
    const id = await page.$$eval('#screen input, #screen textarea',
                                 (els, i) => { const el = els[i < 0 ? els.length + i : i]; return el ? el.id : null; }, index);
    if (!id) throw new Error('no text field to type into');
    await phone.send({ type: 'text', id, text });
  };
  // Waits until a date picker's "next month" arrow is (or is no longer) on top.
  const pickerShown = (shown) => page.waitForFunction((want) => [...document.querySelectorAll('#screen [data-tap]')]
    .some((el) => {
      if ((el.innerText || '').trim() !== '\u203a') return false;
      const r = el.getBoundingClientRect();
      const hit = r.width && r.height && document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return !!hit && (hit === el || el.contains(hit));
    }) === want, shown, { timeout: 5000, polling: 100 }).catch(() => {});
  // In the date picker that a tap opens: forward to the month, tap the day, then "OK".
  const pickDay = async ([monthsAhead, day]) => {
    const now = new Date();
    const target = new Date(now.getFullYear(), now.getMonth() + monthsAhead, day);
    const header = `${months[target.getMonth()]} ${target.getFullYear()}`;
    // The picker's "next month" arrow, on top (a term row of the form behind shows one too).
    await pickerShown(true);
    for (let i = 0; i < 12 && !(await phone.text()).includes(header); ++i) await tap('\u203a', true);
    // The picker's title names the day chosen ("Tue, Dec 15"); tapping that day again changes nothing.
    const title = `${weekdays[target.getDay()]}, ${months[target.getMonth()].slice(0, 3)} ${target.getDate()}`;
    if (!(await phone.text()).includes(title)) await tap(String(target.getDate()), true);
    await tap('OK', true);
    // Gone, before the next field is tapped (a closing picker still takes taps).
    await pickerShown(false);
    await settle();
    // The field shows the day picked ("Wed, 28 Apr 2027"), or the walk says where it went wrong.
    const shown = `${weekdays[target.getDay()]}, ${target.getDate()} ${months[target.getMonth()].slice(0, 3)} ${target.getFullYear()}`;
    if (!(await waitForText(shown, 3000))) throw new Error(`picked ${shown} but the form shows: ${(await phone.text()).slice(0, 300)}`);
  };
  // A toast's time runs out at once; waits until it has gone.
  const toastGone = async (text) => {
    if (!(await phone.text()).includes(text)) return;
    await advanceClock(3);
    await phone.waitForGone(text, 3000).catch(() => {});
    await settle();
  };
  // How much of the screen's width the widest tappable element showing `text` takes (0 to 1).
  const widthShare = (text) => page.evaluate((t) => {
    const screenWidth = document.querySelector('#screen').getBoundingClientRect().width;
    const widths = [...document.querySelectorAll('#screen [data-tap]')]
      .filter((el) => (el.innerText || '').includes(t)).map((el) => el.getBoundingClientRect().width);
    return widths.length && screenWidth ? Math.round((Math.max(...widths) / screenWidth) * 100) / 100 : 0;
  }, text);
  const step = async (name, text) => {
    result.reached[name] = await waitForText(text);
    await shoot(name);
  };

  await phone.open();
  await phone.waitForText('tasks done', 30000);

  await go('/manage_academic_year');
  await step('years_list', 'Add New Academic Year');
  result.widths['Add New Academic Year'] = await widthShare('Add New Academic Year');
  if (mode === 'walk') {
    await tap('Add New Academic Year');
    await step('year_new', 'New Academic Year');
    // An empty date field reads "Select date": the start's first, then the end's.
    await tap('Select date', true);
    await pickDay([0, today]);
    await tap('Select date', true);
    await pickDay([2, 28]);
    await tap('Day Rotation', true);
    // The form scrolls the rotation's fields into view, then shows them.
    result.reached.rotation = await waitForText('Number of days');
    await settle();
    await tap('Mon', true);
    await tap('Wed', true);
    await shoot('year_rotation');
    await tap('Save', true);
    await step('yearSaved', 'Edit Academic Year');
    for (const [name, from, to] of [['Autumn', [0, today], [1, 10]], ['Spring', [1, 11], [2, 20]]]) {
      await toastGone('Created');
      await tap('Add New Term');
      await waitForText('Term Name');
      await shoot(`term_sheet_${name.toLowerCase()}`);
      await type(name, 0);
      await tap('Select date', true);
      await pickDay(from);
      await tap('Select date', true);
      await pickDay(to);
      await shoot(`term_${name.toLowerCase()}`);
      await tap('Save', true);
      result.reached[name === 'Autumn' ? 'termOne' : 'termTwo'] = await waitForText(`${name} : `);
    }
    await shoot('year_terms');
  } else {
    await tap(' - ');
    await step('year_edit', 'Edit Academic Year');
  }

  await go('/activities-screen/settings-screen/manage-subject-screen');
  await step('subjects', 'Manage Subjects');
  if (mode === 'walk') {
    await tapLabel('Add subject');
    await waitForText('New subject');
    await type('Geology');
    await tapLabel('Colour #14B8A6');
    await shoot('subject_new');
    await tap('Save', true);
    result.reached.subject = await waitForText('Geology');
    await shoot('subject_added');
  }

  await go('/i-cal-screen');
  await settle();
  await shoot('feeds');
  if ((await phone.text()).includes('Add iCal')) {
    result.widths['Add iCal'] = await widthShare('Add iCal');
    await tap('Add iCal', true);
  }
  await step('feed_setup', 'Setup iCal');
  if (mode === 'walk') {
    await tap('Setup iCal', true);
    await waitForText('2. Paste the link here');
    // The guide opens the help centre's article: the host asks before the address leaves the app.
    await tap('Check this guide', true, false);
    const asked = await page.waitForSelector('#prompts .prompt-open-url', { timeout: 10000 }).catch(() => null);
    result.guideUrl = asked ? await asked.$eval('.uri', (p) => p.textContent) : '';
    if (asked) await asked.$$eval('button', (buttons) => buttons.find((b) => b.textContent === 'Cancel')?.click());
    await type('School timetable', 0);
    await type(feedUrl, 1);
    await shoot('feed_form');
    await tap('Save', true);
    result.reached.feed = await waitForText('Your calendar is connected', 20000);
    await shoot('feed_added');
    await tap('Done', true);
    await go('/calendar-screen');
    await step('feedInCalendar', 'Study group');
  }

  await go('/profile-screen/import-csv-screen');
  await step('import_guide', 'Import Data');
  await tap('Next', true);
  await step('import_file', 'Browse files');
  if (mode === 'walk') {
    await tap('Browse files', true, false);
    const picker = await page.waitForSelector('#prompts .prompt-file input[type=file]', { timeout: 10000 });
    await picker.setInputFiles(archive);
    await page.click('#prompts .prompt-file button.primary');
    await waitForText('export.zip');
    await shoot('import_chosen');
    await tap('Upload', true);
    // The answer: the page that thanks, or the toast that says why not (it goes after a while).
    const answered = await page.waitForFunction(() => {
      const now = document.querySelector('#screen').innerText || '';
      return ['Your data has successfully been uploaded!', 'Upload failed'].find((t) => now.includes(t)) || false;
    }, null, { timeout: 20000, polling: 100 }).then((h) => h.jsonValue(), () => '');
    result.reached.archive = answered === 'Your data has successfully been uploaded!';
    if (!result.reached.archive) result.errors.push(`the upload answered "${answered}": ${(await phone.text()).slice(0, 300)}`);
    await shoot('archive');
    await go('/activities-screen/tasks-screen');
    await step('archiveTask', 'Star chart');

    // The month of the archive's other task, exported from the settings.
    await go('/activities-screen/settings-screen');
    await tap('Export Schedule as PDF');
    await waitForText('Export as PDF');
    await settle();
    const thisYear = (await phone.lines()).find((t) => /^\d{4}$/.test(t));
    if (thisYear !== yearName) await choose(thisYear, String(Number(thisYear) - 1), yearName);
    await choose('January', 'February', monthName);
    await waitForText(monthName);
    await shoot('export_month');
    await tap('Export', true);
    const dialog = await page.waitForSelector('#prompts .prompt-open-file', { timeout: 30000 }).catch(() => null);
    result.reached.exported = Boolean(dialog);
    if (dialog) {
      result.documentUrl = await dialog.$eval('a[data-document-download]', (a) => a.getAttribute('href'));
      await dialog.$eval('button.primary', (b) => b.click());
    }
    await shoot('exported');
  }
});
