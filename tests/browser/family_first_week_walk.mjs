// A family's first week on two phones against one fresh plannora-backend (test hooks on).
// Pat starts on a phone that has never run the app: the role question, the parent landing's
// "Get started" and the eight sign-up steps, the join code scanned by Maya's phone (its link
// opened there) and accepted, on through the linked step, notifications and "all set" to Today,
// which shows Maya. Maya's Family Connect lists Pat; Bea's code is refused on her invitation
// screen with the one-parent message. Pat adds a task, an event and a class for Maya, tags the
// task with a private note, opens the class's and the event's pages from the schedule, opens the
// task from Follow-ups and comes back there. Pat links Ben from Connected students, adds a task
// for him and ticks him in the schedule's student picker (the day grid keeps its place); then
// the Today tab, the student dropdown and the Follow-ups filters are looked at for each student. Last, Maya's phone shows the three entries
// on their day and the task's details, and never Pat's note.
//   node family_first_week_walk.mjs <parent host> <student host> <backend> <out dir> <theme> <tag>
// Output (one JSON line): the step flags of `result` below, "missing" (what Maya's calendar did
// not show), "shots": [{"route", "file", "texts"}] and "errors".
import { backendOf, named, openPhone, runWalk, walkArguments } from './walk.mjs';

const { parentUrl, studentUrl, backendUrl, outDir, theme, tag } = walkArguments(
  'family_first_week_walk.mjs', ['parentUrl', 'studentUrl', 'backendUrl', 'outDir', 'theme', 'tag']);
const password = 'Walk1ng!';
const email = (who) => `${who}.${tag}@example.com`;
const backend = backendOf(backendUrl);
const names = { task: `Lab write-up ${tag}`, event: `Track practice ${tag}`, klass: `Algebra II ${tag}`,
                benTask: `Poem essay ${tag}` };
const room = `Rm 4 ${tag}`;
const note = `Ask about the lab at dinner ${tag}`;
const noteHint = 'Add a private note for yourself...';
const CONNECTED = '/parent-portal-profile-screen/parent-portal-connected-students-screen';
const ONE_PARENT = 'Only one parent can be connected at a time. To connect someone else, remove Pat first.';
// The Today palette's light and strong colours of the first and second student.
const FIRST_LIGHT = 'rgb(199, 214, 238)';
const SECOND_LIGHT = 'rgb(215, 227, 218)';
const FIRST_STRONG = 'rgb(84, 129, 199)';
const SECOND_STRONG = 'rgb(110, 154, 124)';
// The class is every weekday and tomorrow, so that tomorrow's calendar has it at the weekend too.
const shortDay = (d) => d.toLocaleDateString('en-GB', { weekday: 'short' });
const tomorrowDate = new Date(Date.now() + 86400000);
const weekdays = ['Mon', 'Tue', 'Wed', 'Thu', 'Fri'];
const classDays = weekdays.includes(shortDay(tomorrowDate)) ? weekdays : [...weekdays, shortDay(tomorrowDate)];

const result = {
  // Pat's sign-up, step by step.
  roleQuestion: false, landing: false, account: false, verified: false, whyFamilies: false, connectStep: false,
  joinCode: false, studentScanned: false, accepted: false, linkedStep: false, notificationsStep: false, allSet: false,
  todayShowsStudent: false,
  // Maya's side of the link, and Bea refused.
  familyConnect: false, refused: false, refusalMessage: '',
  // Pat's entries for Maya, the tag and its note, Follow-ups.
  task: false, event: false, class: false, tagged: false, taskBack: false, listed: false, opened: false, backToFollowUps: false,
  // The class's and the event's detail pages, opened from the schedule: what each lacks or
  // shows out of order (empty when it reads as it should), and Back to the schedule.
  classPage: null, classBack: false, eventPage: null, eventBack: false,
  // Ben linked; the dropdown, the palettes and the filters for each student.
  benLinked: false, backToConnected: false, benTask: false, todayPalette: false, followUpsPalette: false, dropdownBoth: false, mayaOnly: false, benOnly: false,
  // The day grid's scroll offset before and after Ben is ticked in the student picker.
  gridScroll: [], gridKept: false,
  tomorrowFilter: false, tonightEmpty: false, clearFilterWhole: false, followUpsMaya: false, mayaSummary: '',
  followUpsBen: false, benDropdownKept: false,
  // Maya's phone.
  studentDay: false, studentTaskDetails: false, taskTappedTwice: false, noteHidden: false,
  missing: [], shots: [], errors: [],
};

await runWalk(result, async (browser) => {
  const mayaToken = await backend.account(email('maya'), password, { first: 'Maya', last: 'Lee' });
  const beaToken = await backend.account(email('bea'), password, { first: 'Bea', last: 'Parent', role: 'PARENT' });
  const benToken = await backend.account(email('ben'), password, { first: 'Ben', last: 'Lee' });
  await backend.call('PATCH', '/setting', { dark_mode: theme === 'dark' ? 'ON' : 'OFF' }, mayaToken);

  const parent = await openPhone(browser, parentUrl, { name: 'parent', theme, outDir, result, shotTexts: 20 });
  const student = await openPhone(browser, studentUrl, { name: 'student', theme, outDir, result, shotTexts: 20 });
  const { page } = parent;
  const shows = (phone, text, timeout = 20000) => phone.hasText(text, timeout);
  // Only the page in front counts: pages under it stay in the document, inert.
  const tap = (text) => parent.tap(text, { inFront: true, outermost: true });
  const tapLine = (text) => parent.tap(text, { line: true, inFront: true });
  const tapNamed = (label, tries) => parent.tapMatching(named(label), { inFront: true, outermost: true, tries });
  const type = async (placeholder, text) => {
    await page.locator(`#screen :not([inert]) [placeholder="${placeholder}"]`).last().fill(text);
    await parent.settle();
  };
    // Whether any element shown on the parent's screen is painted in this colour (other tabs'
  // pages stay in the document, hidden).
  const painted = (rgb) => page.evaluate((colour) => [...document.querySelectorAll('#screen *')]
    .filter((el) => !el.closest('[inert]') && el.checkVisibility({ visibilityProperty: true }))
    .some((el) => getComputedStyle(el).backgroundColor === colour), rgb);
  const choose = async (shownLabel, option) => {
    await parent.tapShownLabel(shownLabel);
    await parent.waitForText('Combined view');
    await parent.tap(option, { line: true });
  };
  // The student's phone opens a link the way a scanned code or a tapped link does.
  const openLink = async (link) => {
    await student.page.fill('#link-field', link);
    await student.page.click('#link-form button[type=submit]');
    await student.settle();
  };
  const studentHome = async () => {
    await student.go('/home-screen');
    await student.page.waitForSelector('#screen [aria-label="Home"]', { timeout: 20000 });
  };
  // The join code on the parent's screen, as its QR code carries it.
  const shownJoinCode = async () => {
    await page.waitForSelector('#screen img[alt^="Join code"]', { timeout: 20000 });
    const alt = await page.$eval('#screen img[alt^="Join code"]', (img) => img.getAttribute('alt'));
    return (alt.match(/[A-Z0-9]{3}-?[A-Z0-9]{3}/) || [''])[0].replace('-', '');
  };
  // From the Today tab's add button: the kind, the student, then the form.
  const openForm = async (kind, title, who) => {
    await parent.go('/parent-portal-today-screen');
    await tapNamed('Add');
    await parent.waitForText('Add something new');
    await tapNamed(kind);
    await parent.waitForText("Who's this for?");
    if (who) await tapNamed(who);
    await tap('Continue');
    await parent.waitForText(title);
    await page.waitForFunction(() => !document.querySelector('#screen [aria-label="Loading subjects"]'), null, { timeout: 20000 });
    await parent.settle();
  };
  // A new student has no subjects yet: the form says so and saves without one.
  const pickSubject = async () => {
    if ((await parent.text()).includes('has no subjects yet')) return;
    await tapNamed('Subject');
    await parent.waitForText('Select Subject');
    await parent.tapMatching('#screen [role=button][aria-label="Mathematics"]', { inFront: true, outermost: true });
    await tap('Done');
  };
  const followUps = async () => {
    await parent.go('/parent-portal-follow-ups-screen');
    await parent.waitForText('VIEWING');
  };
  // The texts of the page in front, in reading order (the pages under it stay in the document).
  const frontTexts = () => page.evaluate(() => {
    const out = [];
    const walker = document.createTreeWalker(document.querySelector('#screen'), NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const el = node.parentElement;
      if (!el || el.closest('[inert]') || !el.checkVisibility({ visibilityProperty: true })) continue;
      const text = node.textContent.trim();
      if (text) out.push(text);
    }
    return out;
  });
  // What of `wanted` (texts, or patterns) the page in front lacks or shows out of this order,
  // and `unwanted` texts it shows: [] when it reads as it should.
  const readsInOrder = async (wanted, unwanted = []) => {
    const texts = await frontTexts();
    const wrong = [];
    let at = 0;
    for (const want of wanted) {
      const found = texts.findIndex((t, i) => i >= at && (want instanceof RegExp ? want.test(t) : t === want));
      if (found < 0) wrong.push(String(want));
      else at = found + 1;
    }
    for (const text of unwanted) if (texts.includes(text)) wrong.push(`not ${text}`);
    return wrong;
  };
  // The day grid's scroll offset (moved to `to` first when given).
  const gridTop = (to = null) => page.evaluate((y) => {
    const grids = [...document.querySelectorAll('#screen [data-scroll="y"]')]
      .filter((el) => !el.closest('[inert]') && el.innerText.includes('12am') && el.innerText.includes('11pm'))
      .sort((a, b) => a.innerText.length - b.innerText.length);
    if (!grids.length) throw new Error('no day grid on the screen');
    if (y !== null) grids[0].scrollTop = y;
    return Math.round(grids[0].scrollTop);
  }, to);

  // Maya is signed in on her phone.
  await student.open();
  await student.signIn(email('maya'), password);
  await student.page.waitForSelector('#screen [aria-label="Home"]', { timeout: 20000 });

  // Step 1: a phone that never ran the app asks who it is for; the parent landing's "Get started".
  await parent.open();
  result.roleQuestion = await shows(parent, "Who's this for?", 30000);
  await parent.shoot('/onboarding', 'role_question');
  await tapLine("I'm a parent or guardian");
  result.landing = await shows(parent, 'FOR PARENTS');
  await parent.shoot('/parent-portal-landing-screen', 'landing');
  await tap('Get started');
  // Step 2: the account and the mailed code.
  await parent.waitForText('Let’s set up your account');
  await type('Jordan Lee', 'Pat Parent');
  await type('jordan@example.com', email('pat'));
  await type('At least 8 characters', password);
  await parent.shoot('/parent-signup-account-screen', 'step2_account');
  await tap('Continue');
  result.account = await shows(parent, 'Enter the 4-digit code');
  await parent.shoot('/parent-signup-verify-email-screen', 'step2_verify');
  await parent.fillCode(await backend.lastCode(email('pat')));
  await tap('Verify & continue');
  // Step 3: why families; step 4: how to connect.
  result.verified = result.whyFamilies = await shows(parent, 'WHY FAMILIES USE PLANNORA');
  await parent.shoot('/parent-signup-why-families-screen', 'step3_why_families');
  await tap('Continue');
  result.connectStep = await shows(parent, 'Is your child with you right now?');
  await parent.shoot('/parent-signup-connect-child-screen', 'step4_connect_child');
  await tapLine('Yes, they’re here');
  // Step 5: the join code, which Maya's phone scans (opens its link) and accepts.
  result.joinCode = await shows(parent, 'Show this to your child');
  if (await shows(parent, 'Show them this code', 5000)) await tapLine('Got it');
  const code = await shownJoinCode();
  await parent.shoot('/parent-signup-invite-qr-screen', 'step5_join_code');
  await openLink(`pnrprod://open?type=parent_connect_code&token=${code}`);
  result.studentScanned = await shows(student, 'Pat wants to connect');
  await student.waitForText('Accept');
  await student.shoot('/parent-connect-invite-screen', 'student_invite');
  await student.tap('Accept', { line: true });
  result.accepted = await shows(student, 'Connected to Pat', 10000);
  // Step 6: linked; 7: notifications (allowed); 8: all set, and home.
  result.linkedStep = await shows(parent, 'You’re linked.');
  await parent.shoot('/parent-signup-linked-screen', 'step6_linked');
  if (await shows(parent, 'Only you can end this', 5000)) await tapLine('Finish');
  await tap('Continue');
  result.notificationsStep = await shows(parent, 'Here’s when we’ll notify you');
  await parent.shoot('/parent-signup-notifications-screen', 'step7_notifications');
  await tap('Turn on notifications');
  await parent.answerPrompt();
  result.allSet = await shows(parent, 'You’re all set');
  await parent.shoot('/parent-signup-all-set-screen', 'step8_all_set');
  await tap('Take me home');
  result.todayShowsStudent = await shows(parent, 'VIEWING') && await shows(parent, 'ML') &&
    !(await parent.text()).includes('Connect your first student');
  await parent.shoot('/parent-portal-today-screen', 'today_first');

  // Maya's Family Connect lists Pat; Bea's code is refused with the reason.
  await studentHome();
  await student.go('/family-connect-screen');
  if (await shows(student, 'What is Family Connect?', 5000)) await student.tap('Got it');
  result.familyConnect = await shows(student, 'Pat Parent') && await shows(student, 'CONNECTED PARENT');
  await student.shoot('/family-connect-screen', 'student_family_connect');
  await studentHome();
  const beaCode = await backend.call('POST', '/v2/parent-connect/join-codes', { force_new: true }, beaToken);
  await openLink(beaCode.data.join_url);
  await student.waitForText('Bea wants to connect');
  await student.tap('Accept', { line: true });
  result.refused = await shows(student, 'This invite couldn’t be opened', 10000);
  if (await shows(student, ONE_PARENT, 3000)) result.refusalMessage = ONE_PARENT;
  await student.shoot('/parent-connect-invite-screen', 'student_refused');
  await student.tap('OK');
  await studentHome();

  // Pat's task (due tomorrow, the form's default), event (tomorrow) and class (every weekday and
  // tomorrow, in a room) for Maya.
  await openForm('New task', 'New task');
  await parent.shoot('/parent-portal-today-screen/parent-portal-create-task-screen', 'create_task_form');
  await type('e.g. Practice set 9', names.task);
  await pickSubject();
  await tap('Save');
  result.task = await shows(parent, 'Task added to ');
  await parent.shoot('/parent-portal-today-screen', 'task_saved');
  await openForm('New event', 'New event');
  await type('e.g. Track practice', names.event);
  await type('e.g. Field B', 'Field B');
  await parent.shoot('/parent-portal-today-screen/parent-portal-create-event-screen', 'create_event_form');
  await tap('Save');
  result.event = await shows(parent, 'Event added to ');
  await openForm('Log a class', 'Log a class');
  await type('e.g. Algebra II', names.klass);
  await type('e.g. Rm 301', room);
  await pickSubject();
  for (const day of classDays) await tapNamed(day, 40);
  await parent.shoot('/parent-portal-today-screen/parent-portal-create-class-screen', 'create_class_form');
  await tap('Save');
  result.class = await shows(parent, 'Class added to ');

  // Tomorrow on the schedule: the task's chip opens its page, where Pat tags it with a note.
  await parent.go('/parent-portal-schedule-screen');
  if (await shows(parent, 'How to read this calendar', 8000)) {
    await tap('Skip');
    await parent.waitForGone('How to read this calendar', 10000);
  }
  await tapNamed('Next day');
  await parent.waitForText(names.task);
  await parent.waitForText(names.event);
  await parent.shoot('/parent-portal-schedule-screen', 'schedule_tomorrow');
  await tap(`○ ${names.task}`);
  await parent.waitForText('JUST FOR YOU');
  await tapLine('Tag for follow-up');
  result.tagged = await shows(parent, 'Check in tonight');
  await page.locator(`#screen [placeholder="${noteHint}"]`).first().fill(note);
  await parent.settle();
  await parent.shoot('/parent-portal-schedule-screen/parent-portal-task-details-screen', 'task_tagged');
  await tapNamed('Back');
  result.taskBack = await parent.waitForGone('JUST FOR YOU', 10000).then(() => true, () => false) &&
    await shows(parent, 'Tap anything for details') && await shows(parent, names.task);

  // The class and the event open their pages from the schedule; Back comes back to it. The
  // class is in the grid while the Lessons switch is on; the event, an activity, opens a quick
  // view in the day grid and its page from the week's chip.
  await parent.go('/parent-portal-schedule-screen');
  await parent.waitForText('Tap anything for details');
  const closedPage = () => parent.waitForGone('JUST FOR YOU', 10000).then(() => true, () => false);
  const classTime = /^\d{1,2}:\d\d [AP]M – \d{1,2}:\d\d [AP]M$/;
  const detailEnd = ['Your note', 'JUST FOR YOU', 'Private', 'Tag for follow-up'];
  await parent.tapMatching('#screen [aria-checked]', { inFront: true });  // the Lessons switch
  await tapNamed(names.klass, 40);
  await parent.waitForText('JUST FOR YOU');
  await parent.settle();
  result.classPage = await readsInOrder(['Maya Lee', 'CLASS', 'Upcoming', names.klass, classTime, room, ...detailEnd],
                                        ['SEEN', 'Linked to this class']);
  await parent.shoot('/parent-portal-schedule-screen/parent-portal-class-details-screen', 'class_details');
  await tapNamed('Back');
  result.classBack = await closedPage() && await shows(parent, 'Tap anything for details');
  await parent.tapMatching('#screen [aria-checked]', { inFront: true });  // lessons off again
  await tap('Week');
  await tap(names.event);
  await parent.waitForText('JUST FOR YOU');
  await parent.settle();
  result.eventPage = await readsInOrder(
    ['Maya Lee', 'ACTIVITY', 'Upcoming', names.event, /^[A-Z][a-z]{2}, \d{1,2} [A-Z][a-z]{2} · \d{1,2}:\d\d [AP]M – \d{1,2}:\d\d [AP]M$/,
     'Logistics',
     'No logistics added yet. Add reminders for yourself — drive times, what to pack, anything worth remembering.', ...detailEnd],
    ['SEEN']);
  await parent.shoot('/parent-portal-schedule-screen/parent-portal-xtra-details-screen', 'event_details');
  await tapNamed('Back');
  result.eventBack = await closedPage() && await shows(parent, names.event);
  await tap('Day');
  await parent.waitForText(names.task);

  // Follow-ups lists it; opened from there, Back returns to Follow-ups.
  await followUps();
  result.listed = await shows(parent, names.task);
  await parent.shoot('/parent-portal-follow-ups-screen', 'follow_ups');
  await tapLine(names.task);
  result.opened = await shows(parent, 'JUST FOR YOU') &&
    await page.locator(`#screen :not([inert]) [placeholder="${noteHint}"]`).last().inputValue() === note;
  await parent.shoot('/parent-portal-follow-ups-screen/parent-portal-task-details-screen', 'follow_up_opened');
  await tapNamed('Back');
  result.backToFollowUps = await parent.waitForGone('JUST FOR YOU').then(() => true, () => false) &&
    await shows(parent, 'VIEWING') && await shows(parent, names.task);
  await parent.shoot('/parent-portal-follow-ups-screen', 'back_to_follow_ups');

  // Ben is linked from Connected students: the connect step, his code, accepted on his phone
  // (made through the backend), and the linked step's "Done".
  await parent.go(CONNECTED);
  await parent.waitForText('Invite another child');
  await parent.shoot(CONNECTED, 'connected_students');
  await tapLine('Invite another child');
  await parent.waitForText('Is your child with you right now?');
  await tapLine('Yes, they’re here');
  await parent.waitForText('Show this to your child');
  if (await shows(parent, 'Show them this code', 3000)) await tapLine('Got it');
  const benCode = await shownJoinCode();
  await backend.call('POST', '/v2/parent-connect/accept', { code: benCode }, benToken);
  result.benLinked = await shows(parent, 'Ben Lee accepted.');
  await parent.shoot(CONNECTED, 'ben_linked');
  if (await shows(parent, 'Only you can end this', 3000)) await tapLine('Finish');
  // "Done" closes the linked step, the code and the connect step: back on Connected students.
  await tap('Done');
  const closed = (text) => parent.waitForGone(text, 10000).then(() => true, () => false);
  result.backToConnected = await closed('You’re linked.') && await closed('Is your child with you right now?') &&
    await shows(parent, 'Ben Lee');
  await parent.shoot(CONNECTED, 'connected_both');

  // A task for Ben, due tomorrow: with two students the form asks whose it is. Tagged as Maya's was.
  await openForm('New task', 'New task', 'Ben Lee');
  await type('e.g. Practice set 9', names.benTask);
  await tap('Save');
  result.benTask = await shows(parent, 'Task added to Ben’s calendar');
  // The schedule keeps the students it showed: Ben is added to it from its student picker
  // (a tap above the sheet closes it).
  // The grid stays where it was scrolled while the selection changes.
  await parent.go('/parent-portal-schedule-screen');
  await parent.waitForText(names.task);
  await parent.settle();
  const scrolled = await gridTop();
  await tapNamed('Show students');
  await parent.waitForText('Up to 3 students at once.');
  await tapNamed('Ben Lee');
  await parent.shoot('/parent-portal-schedule-screen', 'schedule_student_picker');
  await parent.send({ type: 'tap', x: 200, y: 60 });
  await parent.waitForText(names.benTask);
  await parent.settle();
  result.gridScroll = [scrolled, await gridTop()];
  result.gridKept = scrolled > 0 && Math.abs(result.gridScroll[1] - scrolled) <= 2;
  await parent.shoot('/parent-portal-schedule-screen', 'schedule_both');
  await tap(`○ ${names.benTask}`);
  await parent.waitForText('JUST FOR YOU');
  await tapLine('Tag for follow-up');
  await parent.waitForText('Check in tonight');
  await tapNamed('Back');
  await parent.waitForGone('JUST FOR YOU');

  // Today: both students in its palette; the dropdown offers each, and a choice keeps to it.
  await parent.go('/parent-portal-today-screen');
  await parent.waitForText('VIEWING');
  result.todayPalette = await painted(FIRST_LIGHT) && await painted(SECOND_LIGHT);
  await parent.shoot('/parent-portal-today-screen', 'today_both');
  await choose('Viewing All students', 'Maya Lee');
  result.dropdownBoth = true;
  // Only the chosen student's lines stay (the dropdown's avatars keep both students' initials).
  const viewing = async (shown, hidden) => await shows(parent, `Here's what matters for ${shown} today.`) &&
    !(await parent.text()).includes(hidden);
  result.mayaOnly = await viewing('Maya Lee', 'Ben Lee');
  await parent.shoot('/parent-portal-today-screen', 'today_maya');
  await choose('Viewing Maya Lee', 'Ben Lee');
  result.benOnly = await shows(parent, 'VIEWING\nBen Lee') && !(await parent.text()).includes('Maya Lee');
  await parent.shoot('/parent-portal-today-screen', 'today_ben');
  await choose('Viewing Ben Lee', 'All students');

  // Follow-ups: both students' sections in the palette's order; the filters, for each student.
  await followUps();
  await parent.waitForText(names.benTask);
  // Each section's avatar and its tasks' bars (no subject: the student's colour).
  result.followUpsPalette = await painted(FIRST_LIGHT) && await painted(SECOND_LIGHT) &&
    await painted(FIRST_STRONG) && await painted(SECOND_STRONG);
  await parent.shoot('/parent-portal-follow-ups-screen', 'follow_ups_both');
  await parent.tap('Tomorrow', { contains: true, inFront: true });
  await parent.waitForText('Tomorrow 2');
  result.tomorrowFilter = await shows(parent, names.task) && await shows(parent, names.benTask);
  await parent.tap('Tonight', { contains: true, inFront: true });
  result.tonightEmpty = await shows(parent, 'Nothing tonight') && await shows(parent, 'Clear filter');
  // "Clear filter" is a whole button: its text is not cut, and its box is wider than the text.
  result.clearFilterWhole = await page.evaluate(() => {
    const buttons = [...document.querySelectorAll('#screen [data-tap]')]
      .filter((el) => !el.closest('[inert]') && (el.innerText || '').trim() === 'Clear filter');
    if (!buttons.length) return false;
    const button = buttons[buttons.length - 1].getBoundingClientRect();
    const label = [...buttons[buttons.length - 1].querySelectorAll('span')].find((el) => el.innerText.trim() === 'Clear filter');
    if (!label) return false;
    const text = label.getBoundingClientRect();
    return label.scrollWidth <= label.clientWidth + 1 && button.width >= text.width + 32 && button.height >= 40;
  });
  await parent.shoot('/parent-portal-follow-ups-screen', 'follow_ups_tonight');
  await tap('Clear filter');
  await parent.waitForText(names.benTask);
  await choose('Viewing All students', 'Maya Lee');
  await parent.waitForGone(names.benTask);
  result.followUpsMaya = await shows(parent, names.task);
  // The summary counts Maya's follow-ups alone.
  result.mayaSummary = (await frontTexts()).find((t) => / active\b/.test(t)) || '';
  await parent.shoot('/parent-portal-follow-ups-screen', 'follow_ups_maya');
  await choose('Viewing Maya Lee', 'Ben Lee');
  await parent.waitForGone(names.task);
  await parent.tap('Tomorrow', { contains: true, inFront: true });
  result.followUpsBen = await shows(parent, names.benTask) && !(await parent.text()).includes(names.task);
  await parent.tap('This week', { contains: true, inFront: true });
  // The dropdown may be drawn a frame after the empty text: look again once the screen settles.
  const dropdownShown = async () => {
    for (let look = 0; look < 10; ++look) {
      if ((await parent.shownTapId('Viewing Ben Lee')) !== null) return true;
      await parent.settle();
    }
    return false;
  };
  result.benDropdownKept = await shows(parent, 'Nothing this week') && await dropdownShown();
  await parent.shoot('/parent-portal-follow-ups-screen', 'follow_ups_ben_this_week');

  // Maya's phone: tomorrow's calendar has the task, the event and the class (by its name and
  // room: she has no subjects for it to go by); the task opens from its tile; Pat's note shows nowhere, not even in the page's markup.
  const noteNowhere = async () => !(await student.page.content()).includes(note);
  await studentHome();
  let noteHidden = await noteNowhere();
  await student.go('/calendar-screen');
  const tomorrowLabel = tomorrowDate.toLocaleDateString('en-GB', { weekday: 'long', day: 'numeric', month: 'long' })
    .replace(',', '');
  await student.tapMatching(named(tomorrowLabel), { inFront: true, outermost: true, tries: 40 });
  const planned = [names.task, names.event, names.klass, room];
  await student.page.waitForFunction((texts) => texts.every((t) => (document.querySelector('#screen').innerText || '').includes(t)),
                                     planned, { timeout: 20000 }).catch(() => {});
  const seen = await student.text();
  result.missing = planned.filter((t) => !seen.includes(t));
  result.studentDay = result.missing.length === 0;
  noteHidden &&= await noteNowhere();
  await student.shoot('/calendar-screen', 'student_calendar');
  await student.tapTile(names.task);
  // Once more if the first click was lost (seen once on a loaded machine, the tile at the grid's
  // end just scrolled into view): a person taps again; a second loss still fails.
  if (!await shows(student, 'Added by ', 8000)) {
    result.taskTappedTwice = true;
    await student.tapTile(names.task);
  }
  result.studentTaskDetails = await shows(student, 'Added by ', 8000) && (await student.text()).includes(names.task);
  noteHidden &&= await noteNowhere();
  await student.shoot('/calendar-screen', 'student_task_details');
  result.noteHidden = noteHidden;

  // The parent's other screens with both students, for the pictures: the week and the month,
  // the profile tab and its alerts.
  await parent.go('/parent-portal-schedule-screen');
  await tap('Week');
  await parent.shoot('/parent-portal-schedule-screen', 'schedule_week');
  await tap('Month');
  await parent.shoot('/parent-portal-schedule-screen', 'schedule_month');
  await tap('Day');
  await parent.go('/parent-portal-profile-screen');
  await parent.waitForText('Connected students');
  await parent.shoot('/parent-portal-profile-screen', 'profile');
  await parent.go('/parent-portal-profile-screen/parent-portal-alerts-reminders-screen');
  await parent.waitForText('Alerts & reminders');
  await parent.shoot('/parent-portal-profile-screen/parent-portal-alerts-reminders-screen', 'alerts');
});
