// A family's first week on the parent's phone, in headless Chromium against plannora-backend
// (test hooks on): a parent with two linked students (made and linked through the backend as
// their own phones would) signs in, reads the Today tab in its own palette, adds a task for the
// first student, opens it from the schedule, tags it with a note, finds it under Follow-ups,
// opens it from there and goes back to Follow-ups; then the Follow-ups dropdown switches to the
// second student (nothing tagged: all caught up, the dropdown still there) and back again.
// On the way it checks what only the drawing shows: each avatar stack draws its first avatar on
// top, the day grid keeps its scroll place when a second student is ticked again, and a long
// day title stops before the "Today" button and the arrows.
//   node parent_week_walk.mjs <host url> <backend url> <out dir> <theme name>
// Output (one JSON line): {"signedIn", "todayPalette", "avatarsOnTop", "task", "gridKept", "titleFits",
// "tagged", "listed", "opened", "backToFollowUps", "caughtUp", "dropdownKept", "switchedBack",
// "shots": [{"route", "file", "texts"}], "errors"}.
import { avatarsCovered, runsUnder } from './layout_checks.mjs';
import { backendOf, named, openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, backendUrl, outDir, theme } =
  walkArguments('parent_week_walk.mjs', ['url', 'backendUrl', 'outDir', 'theme']);
const password = 'Parent1!';
const parentEmail = `pat.${theme}@example.com`;
const taskTitle = `Lab write-up ${theme}`;
const note = `Ask about the lab at dinner ${theme}`;
const noteHint = 'Add a private note for yourself...';
const result = { signedIn: false, todayPalette: false, avatarsOnTop: false, task: false, gridKept: false, titleFits: false,
                 tagged: false, listed: false, opened: false, backToFollowUps: false, caughtUp: false, dropdownKept: false,
                 switchedBack: false, avatarPairs: 0, avatarsCovered: [], gridScroll: [], shots: [], errors: [] };
const backend = backendOf(backendUrl);

// Tomorrow's date as "yyyy-MM-dd" (the phone and the backend keep UTC here).
const tomorrow = new Date(Date.now() + 24 * 3600 * 1000).toISOString().slice(0, 10);

// The parent and two students, each student linked by accepting the parent's join code; each
// student has an activity tomorrow afternoon at the same time as the other's.
const family = async () => {
  const parentToken = await backend.account(parentEmail, password, { first: 'Pat', last: 'Parent', role: 'PARENT' });
  for (const [first, last, activity] of [['Maya', 'Lee', 'Swim practice'], ['Ben', 'Lee', 'Band rehearsal']]) {
    const studentToken = await backend.account(`${first.toLowerCase()}.${theme}@example.com`, password, { first, last });
    const joinCode = await backend.call('POST', '/v2/parent-connect/join-codes', { force_new: true }, parentToken);
    await backend.call('POST', '/v2/parent-connect/accept', { code: joinCode.data.code }, studentToken);
    await backend.call('POST', '/user-schedule', { entity_type: 'EXTRA', type: 'ONCE', meta_data: { name: activity },
                                                   start_time: `${tomorrow}T16:00:00.000`, end_time: `${tomorrow}T17:00:00.000` },
                       studentToken);
  }
};

await runWalk(result, async (browser) => {
  await family();
  const phone = await openPhone(browser, url, { theme, outDir, result });
  const { page, go, tap, tapLabel, tapShownLabel, settle, shoot, waitForText } = phone;
  const shows = (text, timeout = 20000) => phone.hasText(text, timeout);
  const gone = (text, timeout = 10000) => page.waitForFunction(
    (t) => !(document.querySelector('#screen').innerText || '').includes(t), text, { timeout }).then(() => true, () => false);
  // Whether any element of the phone is painted in this colour (the palette's avatars and pills).
  const painted = (rgb) => page.evaluate((colour) => [...document.querySelectorAll('#screen *')]
    .some((el) => getComputedStyle(el).backgroundColor === colour), rgb);
  // The last of the shown fields with this placeholder (the page in front).
  const type = async (placeholder, text) => {
    await page.locator(`#screen :not([inert]) [placeholder="${placeholder}"]`).last().fill(text);
    await settle();
  };
  // The avatar stacks shown now: counted, and any whose second avatar covers the first kept.
  const lookAtAvatars = async () => {
    const { pairs, covered } = await avatarsCovered(page);
    result.avatarPairs += pairs;
    result.avatarsCovered.push(...covered);
  };
  const followUps = async () => {
    await go('/parent-portal-follow-ups-screen');
    await waitForText('VIEWING');
  };

  await phone.open();
  await phone.signIn(parentEmail, password);
  result.signedIn = await shows('Profile');

  // Today: both students in the Today tab's own colours (the first #C7D6EE, the second #D7E3DA),
  // here in the dropdown's avatars (a new family has nothing today: all caught up).
  await go('/parent-portal-today-screen');
  await waitForText('VIEWING');
  result.todayPalette = await painted('rgb(199, 214, 238)') && await painted('rgb(215, 227, 218)');
  await shoot('/parent-portal-today-screen', 'today');
  await tapLabel('Viewing All students');
  await waitForText('Combined view');
  await shoot('/parent-portal-today-screen', 'today_dropdown');
  // The header's and the list's stacks of both students: Maya's avatar lies over Ben's.
  await lookAtAvatars();
  await tap('All students', { line: true });

  // A task for Maya, due tomorrow (the form's default), from the Today tab's add button.
  await tapLabel('Add');
  await waitForText('Add something new');
  await tapLabel('New task');
  await waitForText("Who's this for?");
  await tapLabel('Maya Lee');
  await tap('Continue');
  await waitForText('New task');
  await page.waitForFunction(() => !document.querySelector('#screen [aria-label="Loading subjects"]'), null, { timeout: 20000 });
  await type('e.g. Practice set 9', taskTitle);
  await shoot('/parent-portal-today-screen/parent-portal-create-task-screen', 'task_form');
  await tap('Save');
  result.task = await shows('Task added to ');

  // Tomorrow's day: the task's chip opens its page, where the parent tags it and writes a note.
  await go('/parent-portal-schedule-screen');
  if (await shows('How to read this calendar', 5000)) await tap('Skip');
  await tapLabel('Next day');
  await waitForText(taskTitle);
  await shoot('/parent-portal-schedule-screen', 'schedule_tomorrow');
  await lookAtAvatars();

  // Scrolled with Ben unticked, the grid stays there when he is ticked again and his column
  // and the overlap banner come back above it.
  const gridTop = (to = null) => page.evaluate((y) => {
    const grids = [...document.querySelectorAll('#screen [data-scroll="y"]')]
      .filter((el) => !el.closest('[inert]') && el.innerText.includes('12am') && el.innerText.includes('11pm'))
      .sort((a, b) => a.innerText.length - b.innerText.length);
    if (!grids.length) throw new Error('no day grid on the screen');
    if (y !== null) grids[0].scrollTop = y;
    return Math.round(grids[0].scrollTop);
  }, to);
  // Ticks Ben off or on in the student picker and closes it.
  const tickBen = async () => {
    await tapLabel('Show students');
    await waitForText('Up to 3 students at once.');
    await tap('Ben Lee', { line: true, inFront: true });
    await settle();
    await phone.send({ type: 'tap', x: 196, y: 200 });  // on the veil above the sheet: it closes
    await phone.waitForGone('Up to 3 students at once.');
    await settle();
  };
  const clash = 'Show ›';  // the end of the overlap banner of the two activities
  const bothClash = await shows(clash, 10000);
  await tickBen();
  const aloneClear = await gone(clash);
  await gridTop(700);
  await settle();
  const scrolled = await gridTop();
  await tickBen();  // Ben again: his column and the banner come back above the grid
  const clashAgain = await shows(clash, 10000);
  result.gridScroll = [scrolled, await gridTop()];
  result.gridKept = bothClash && aloneClear && clashAgain && scrolled > 0 && Math.abs(result.gridScroll[1] - scrolled) <= 2;
  await shoot('/parent-portal-schedule-screen', 'schedule_ticked_again');

  // The day after: its title ("Saturday, 19 December") is the longest the heading gets; it
  // ends before the "Today" button and the arrows.
  await tapLabel('Next day');
  await page.waitForFunction(() => /^[A-Z][a-z]+day, \d+ [A-Z]/.test((document.querySelector('#screen').innerText || '').trim()),
                             null, { timeout: 20000 });
  await settle();
  const heading = (await phone.lines())[0];
  result.titleFits = !(await runsUnder(page, heading, 'Today')) && !(await runsUnder(page, heading, 'Previous day'));
  await shoot('/parent-portal-schedule-screen', 'schedule_long_title');
  await tapLabel('Previous day');
  await waitForText(taskTitle);
  await tap(`○ ${taskTitle}`);
  await waitForText('JUST FOR YOU');
  await tap('Tag for follow-up', { line: true });
  result.tagged = await shows('Check in tonight');
  await page.locator(`#screen [placeholder="${noteHint}"]`).first().fill(note);
  await settle();
  await shoot('/parent-portal-schedule-screen/parent-portal-task-details-screen', 'task_tagged');
  await tapLabel('Back');
  await gone('JUST FOR YOU');

  // Follow-ups lists it; opened from there, Back returns to Follow-ups.
  await followUps();
  result.listed = await shows(taskTitle);
  await shoot('/parent-portal-follow-ups-screen', 'follow_ups');
  await tap(taskTitle, { line: true });
  result.opened = await shows('JUST FOR YOU');
  await shoot('/parent-portal-follow-ups-screen/parent-portal-task-details-screen', 'opened_from_follow_ups');
  await tapLabel('Back');
  result.backToFollowUps = await gone('JUST FOR YOU') && await shows('VIEWING') && await shows(taskTitle);
  await shoot('/parent-portal-follow-ups-screen', 'back_to_follow_ups');

  // Ben has nothing tagged: caught up, and the dropdown stays to switch back.
  await tapShownLabel('Viewing All students');
  await waitForText('Combined view');
  await settle();
  await lookAtAvatars();
  result.avatarsOnTop = result.avatarPairs >= 3 && result.avatarsCovered.length === 0;
  await tap('Ben Lee', { line: true });
  result.caughtUp = await shows('All caught up');
  result.dropdownKept = await shows('No open follow-ups for Ben Lee. Nice.') &&
    (await phone.shownTapId('Viewing Ben Lee')) !== null;
  await shoot('/parent-portal-follow-ups-screen', 'follow_ups_ben');
  // Another tab and back: the choice and the dropdown are still there.
  await go('/parent-portal-today-screen');
  await followUps();
  await tapShownLabel('Viewing Ben Lee');
  await waitForText('Combined view');
  await tap('Maya Lee', { line: true });
  result.switchedBack = await shows(taskTitle);
  await shoot('/parent-portal-follow-ups-screen', 'follow_ups_maya');
});
