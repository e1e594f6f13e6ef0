// The demo parent adds to the demo student's planner in headless Chromium, and the student sees it.
//   node parent_create_walk.mjs <host url> <out dir> <theme name> parent <email> <password>
//     signs the parent in, and from the schedule tab's add button adds a task due tomorrow, an
//     event tomorrow with a place and a weekly class in a room; the schedule shows the event at once.
//   node parent_create_walk.mjs <host url> <out dir> <theme name> student <email> <password> [<day>]
//     signs the student in; on a weekday today's dashboard shows the class; the calendar of <day>
//     (YYYY-MM-DD: the parent's tomorrow, which the parent's run prints; default tomorrow)
//     shows the task, the event and the class (by its room), and the event's details show the
//     parent who added it and its place.
// Every step's screen is shot into <out dir> as <step>_<theme>.png.
// Output (one JSON line): {"signedIn", "day" (the parent's tomorrow), "task", "event", "class", "schedule",
// "calendar", "missing" (what the calendar did not show), "dashboard" (null at the weekend), "details",
// "detailsRetried" (the first tap on the event missed), "place", "shots": [{"file", "texts"}], "errors"}.
// A failed walk adds what the screen showed to the errors, and its picture as failed_<role>.
import { named, openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, role, email, password, day } =
  walkArguments('parent_create_walk.mjs', ['url', 'outDir', 'theme', 'role', 'email', 'password', 'day?']);
const names = { task: `Practice set 9 ${theme}`, event: `Track practice ${theme}`, klass: `Algebra II ${theme}` };
// The class is every weekday and tomorrow (so that tomorrow's calendar has it on a Friday too);
// the student's time grid titles a class by its subject, so its room tells it apart.
const room = `Rm 4 ${theme}`;
const shortDay = (d) => d.toLocaleDateString('en-GB', { weekday: 'short' });
const tomorrowDay = shortDay(new Date(Date.now() + 86400000));
const weekdays = ['Mon', 'Tue', 'Wed', 'Thu', 'Fri'];
const classDays = weekdays.includes(tomorrowDay) ? weekdays : [...weekdays, tomorrowDay];

const result = { signedIn: false, task: false, event: false, class: false, schedule: false, calendar: false,
                 dashboard: null, details: false, shots: [], errors: [] };
let phone;
await runWalk(result, async (browser) => {
  phone = await openPhone(browser, url, { theme, outDir, result, shotTexts: 20 });
  const { page, go, settle } = phone;
  const shows = (text, timeout = 20000) => phone.hasText(text, timeout);
  // Only the page in front counts: a covered page is inert.
  const tap = (text) => phone.tap(text, { inFront: true, outermost: true });
  const tapNamed = (selector, tries) => phone.tapMatching(selector, { inFront: true, outermost: true, tries });
  // A button by its accessible name, once it is there (for up to 20 s).
  const tapButton = (label) => tapNamed(named(label), 40);
  const type = async (placeholder, text) => {
    await page.locator(`#screen :not([inert]) input[placeholder="${placeholder}"]`).last().fill(text);
    await settle();
  };
  const shoot = (name) => phone.shoot(null, name);
  // From the schedule tab: the add button, the kind, the (only) student, then the form.
  let toured = false;
  const schedule = async () => {
    await go('/parent-portal-schedule-screen');
    // The schedule offers its tour once, after its first load; it is not what this walk is about.
    if (!toured && await shows('How to read this calendar', 10000)) {
      await tap('Skip');
      await phone.waitForGone('How to read this calendar', 10000);
      await settle();
    }
    toured = true;
  };
  const openForm = async (kind, title, shotPrefix) => {
    await schedule();
    await tapNamed('#screen [aria-label="Add"]');
    if (!await shows('Add something new')) throw new Error('no add-options sheet');
    if (shotPrefix) await shoot(`${shotPrefix}_options`);
    await tapNamed(named(kind));
    if (!await shows("Who's this for?")) throw new Error('no child selector');
    if (shotPrefix) await shoot(`${shotPrefix}_selector`);
    await tap('Continue');
    if (!await shows(title)) throw new Error(`no form "${title}"`);
    await page.waitForFunction(() => !document.querySelector('#screen [aria-label="Loading subjects"]'), null, { timeout: 20000 });
    await settle();
  };
  const pickSubject = async (shotName) => {
    await tapNamed(named('Subject'));
    if (!await shows('Select Subject')) throw new Error('no subject sheet');
    await shoot(shotName);
    await tapNamed('#screen [role=button][aria-label="Mathematics"]');
    await tap('Done');
  };

  await phone.open();
  await phone.signIn(email, password);

  if (role === 'parent') {
    const next = new Date(Date.now() + 86400000);
    result.day = `${next.getFullYear()}-${String(next.getMonth() + 1).padStart(2, '0')}-${String(next.getDate()).padStart(2, '0')}`;
    result.signedIn = await shows('Profile');
    // A task due tomorrow at 23:00 (the form's default).
    await openForm('New task', 'New task', 'task');
    await shoot('task_form');
    await type('e.g. Practice set 9', names.task);
    await pickSubject('task_subjects');
    await shoot('task_filled');
    await tap('Save');
    result.task = await shows('Task added to ');
    await shoot('task_saved');

    // An event tomorrow, 4:30-6 PM, at a place.
    await openForm('New event', 'New event', '');
    await type('e.g. Track practice', names.event);
    await type('e.g. Field B', 'Field B');
    await shoot('event_filled');
    await tap('Save');
    result.event = await shows('Event added to ');

    // A weekly class at the student's default time, in a room.
    await openForm('Log a class', 'Log a class', '');
    await type('e.g. Algebra II', names.klass);
    await type('e.g. Rm 301', room);
    await pickSubject('class_subjects');
    for (const day of classDays) await tapButton(day);
    await shoot('class_filled');
    await tap('Save');
    result.class = await shows('Class added to ');
    await shoot('class_saved');

    // The schedule shows tomorrow's event at once.
    await schedule();
    await tapNamed('#screen [aria-label="Next day"]');
    result.schedule = await shows(names.event);
    await shoot('schedule_tomorrow');
  } else {
    result.signedIn = await shows('Good ', 30000);
    // Today's dashboard has the class on a weekday (a class is shown as "<subject>: <name>").
    if (weekdays.includes(shortDay(new Date()))) result.dashboard = await shows(names.klass);
    await shoot('student_dashboard');
    // The parent's tomorrow in the week strip: the task, event and class all fall on it (a run
    // that passes midnight between the two sign-ins looks at the same day, now today).
    await go('/calendar-screen');
    const tomorrow = (day ? new Date(`${day}T12:00:00`) : new Date(Date.now() + 86400000))
      .toLocaleDateString('en-GB', { weekday: 'long', day: 'numeric', month: 'long' }).replace(',', '');
    await tapButton(tomorrow);
    const all = [names.task, names.event, room];
    await page.waitForFunction((texts) => texts.every((t) => (document.querySelector('#screen').innerText || '').includes(t)),
                               all, { timeout: 20000 }).catch(() => {});
    const seen = await phone.text();
    result.calendar = all.every((n) => seen.includes(n));
    result.missing = all.filter((n) => !seen.includes(n));
    await shoot('student_calendar');
    await phone.tapTile(names.event);
    result.details = await shows('Added by ', 8000);
    // A tap that came while the week's grid still moved (a busy machine) lands beside the tile:
    // while the calendar is still in front, once more, and said in the output.
    if (!result.details && await phone.tileSpot(names.event, false)) {
      result.detailsRetried = true;
      await phone.tapTile(names.event);
      result.details = await shows('Added by ');
    }
    result.place = await shows('Field B');
    await shoot('student_event_details');
  }
}, { onError: () => phone?.shoot(null, `failed_${role}`) });
