// A task's follow-up tag and private note in headless Chromium.
//   parent: the demo parent signs in, opens the demo student's task from the schedule's day
//           grid, tags it for follow-up, writes a note and goes back; the schedule then loads
//           the day again from the backend (a day forward and back) and the page is reloaded;
//           the task opens with the tag and the note kept. The Follow-ups tab lists the task
//           (and under which of the filters Tonight, Tomorrow and Overdue it shows); untagged, it
//           leaves the list once the list is fetched again.
//   student: the demo student (signed in on this phone before) opens the same task from the
//           task list; the output lists the page's texts so that the test can look for the note.
//   node parent_details_walk.mjs <host url> <out dir> <theme> parent <email> <password> <note>
//   node parent_details_walk.mjs <host url> <out dir> <theme> student
// Output (one JSON line): {"signedIn", "opened", "tagged", "back", "kept", "noteKept", "listed",
// "filters": {"Tonight", "Tomorrow", "Overdue"}, "leftWhenDone", "studentTask", "texts", "fields",
// "shots", "errors"}.
import { named, openPhone, runWalk } from './walk.mjs';

const [url, outDir, theme, role, email, password, note] = process.argv.slice(2);
if (!url || !outDir || !theme || (role !== 'student' && (role !== 'parent' || !email || !password || !note))) {
  console.error('usage: node parent_details_walk.mjs <host url> <out dir> <theme> parent <email> <password> <note>\n' +
                '       node parent_details_walk.mjs <host url> <out dir> <theme> student');
  process.exit(2);
}
// Due today at 17:00 in the demo seed, so it is on today's day grid whenever the walk runs (in the
// student's task list it is under "Overdue" from 17:00).
const taskTitle = 'Finish the algebra worksheet';
const noteHint = 'Add a private note for yourself...';

const result = { signedIn: false, opened: false, tagged: false, back: false, kept: false, noteKept: false,
                 listed: false, filters: {}, leftWhenDone: false, studentTask: false, texts: [], fields: [], shots: [], errors: [] };
await runWalk(result, async (browser) => {
  // What is to be tapped may still be on its way in (a page sliding in is inert until it is in
  // front): its look-up is tried for ten seconds.
  const phone = await openPhone(browser, url, { theme, outDir, result, shotTexts: 16, tapTries: 20 });
  const { page, go, settle } = phone;
  const shows = (text, timeout = 20000) => phone.hasText(text, timeout);
  const tap = (text) => phone.tap(text, { contains: true, shown: true });
  const tapLabel = (label) => phone.tapMatching(named(label), { shown: true });
  const noteField = () => page.locator(`#screen [placeholder="${noteHint}"]`).first();
  const shoot = (name) => phone.shoot(null, name);

  await phone.open();
  if (role === 'student') {
    await go('/home-screen');
    await page.waitForTimeout(1500);
    await settle();
    await go('/activities-screen/tasks-screen');
    await shows(taskTitle, 10000);
    // The list draws again once its answer is in; a tap on the row it replaced is lost.
    await page.waitForTimeout(1500);
    await settle();
    // Due today at 17:00: in the evening the task is under "Overdue", not in the upcoming list.
    if (!(await shows(taskTitle, 2000))) {
      await phone.tapPart('Overdue');
      await shows(taskTitle);
    }
    await tap(taskTitle);
    result.studentTask = await shows('Progress rate', 8000);
    if (!result.studentTask) {
      await tap(taskTitle);
      result.studentTask = await shows('Progress rate');
    }
    result.texts = await phone.lines();
    result.fields = await page.$$eval('#screen input, #screen textarea', (all) => all.map((f) => f.value));
    await shoot('student_task');
    return;
  }

  await phone.signIn(email, password);
  result.signedIn = await shows('Profile');

  // The schedule offers its tour once, over the day grid.
  const toSchedule = async () => {
    await go('/parent-portal-schedule-screen');
    if (await shows('How to read this calendar', 3000)) await tap('Skip');
  };
  const openTask = async () => {
    await toSchedule();
    await shows(taskTitle);
    await tap(taskTitle);
    if (await shows('JUST FOR YOU', 8000)) return true;
    // Under load a tap can still be lost to a rebuild between frame and tap (the host drops a
    // tap on an element id that went stale): tap the chip once more, as a person would.
    await tap(taskTitle);
    return shows('JUST FOR YOU');
  };
  const text = () => phone.text();

  // The task opened from the schedule, tagged, a note written, and back.
  result.opened = await openTask();
  await shoot('task_details');
  await tap('Tag for follow-up');
  result.tagged = await shows('Check in tonight');
  await noteField().click();
  await noteField().fill(note);
  await settle();
  await shoot('task_tagged');
  await tapLabel('Back');
  result.back = await phone.waitForGone('JUST FOR YOU', 10000).then(() => true, () => false);
  await shoot('after_back');

  // The task opened from the schedule lives under the Follow-ups tab: closing it lands there,
  // and the list takes the tagged task in once the backend has it.
  await go('/parent-portal-follow-ups-screen');
  result.listed = await shows(taskTitle);
  await shoot('follow_ups');
  for (const filter of ['Tonight', 'Tomorrow', 'Overdue']) {
    // The chips scroll sideways and the last ones start out of view: a finger brings one in first.
    const chip = await phone.findTappable(filter, { contains: true, shown: true });
    if (chip) await page.locator(`#${chip}`).evaluate((el) => el.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
    await settle();
    await tap(filter);
    await page.waitForTimeout(800);
    await settle();
    result.filters[filter] = (await text()).includes(taskTitle);
  }
  await tap('All');
  await shows(taskTitle);

  // The day again from the backend (its answer replaces what this phone remembered), then the
  // whole page again: the tag and the note are kept.
  await toSchedule();
  await tapLabel('Next day');
  await tapLabel('Previous day');
  await phone.open();
  if (await openTask()) {
    result.kept = (await text()).includes('Check in tonight') && !(await text()).includes('Tag for follow-up');
    result.noteKept = (await noteField().inputValue()) === note;
  }
  await shoot('task_kept');

  // Done with it: untagged, the task stays in the list until the list is fetched again, then
  // leaves it.
  await tap('Check in tonight');
  await shows('Tag for follow-up');
  await tapLabel('Back');
  await go('/parent-portal-follow-ups-screen');
  await tap('Tomorrow');
  await tap('All');
  result.leftWhenDone = await phone.waitForGone(taskTitle, 10000).then(() => true, () => false);
  await shoot('follow_ups_done');
});
