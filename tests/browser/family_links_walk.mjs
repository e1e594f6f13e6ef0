// A family's links on three phones against one plannora-backend (test hooks on): a student's
// and three parents' (two of them on phones). Pat's e-mail invitation reaches the student's
// phone (notifications allowed, reminders never switched on) as a banner across the screen,
// which opens the invitation; she accepts and Pat shows in Family Connect. Bea's code is refused
// on the invitation screen with the one-parent message. Cal signs out and in again, then Maya
// declines his code: his phone shows the notification, whose tap opens the declined screen.
// Pat removes the student in her settings, and Connected students and the Today tab drop her
// without Pat leaving the portal. Each screen is shot into <out dir>.
//   node family_links_walk.mjs <student host> <pat host> <cal host> <backend> <out dir> <theme> <tag>
// Output (one JSON line): {"banner", "bannerWidth" (the banner card's share of the screen's
// width), "linked", "familyConnect", "refused", "refusalMessage", "declined",
// "notified", "declinedScreen", "todayBefore", "removed", "connectedDropped", "todayDropped",
// "shots": [{"route", "file", "texts"}], "errors"}.
import { backendOf, openPhone, runWalk, walkArguments } from './walk.mjs';

const { studentUrl, patUrl, calUrl, backendUrl, outDir, theme, tag } = walkArguments(
  'family_links_walk.mjs', ['studentUrl', 'patUrl', 'calUrl', 'backendUrl', 'outDir', 'theme', 'tag']);
const password = 'Walk1ng!';
const result = { banner: false, bannerWidth: 0, linked: false, familyConnect: false, refused: false, refusalMessage: '', declined: false, notified: false,
                 declinedScreen: false, todayBefore: false, removed: false, connectedDropped: false, todayDropped: false,
                 shots: [], errors: [] };
const backend = backendOf(backendUrl);
const email = (who) => `${who}.${tag}@example.com`;
const CONNECTED = '/parent-portal-profile-screen/parent-portal-connected-students-screen';
const ONE_PARENT = 'Only one parent can be connected at a time. To connect someone else, remove Pat first.';

// The join code's link a parent shares, as the student's phone opens it.
async function joinLink(token) {
  const answer = await backend.call('POST', '/v2/parent-connect/join-codes', { force_new: true }, token);
  return answer.data.join_url;
}

await runWalk(result, async (browser) => {
  const mayaToken = await backend.account(email('maya'), password, { first: 'Maya', last: 'Lee' });
  const patToken = await backend.account(email('pat'), password, { first: 'Pat', last: 'Parent', role: 'PARENT' });
  const beaToken = await backend.account(email('bea'), password, { first: 'Bea', last: 'Parent', role: 'PARENT' });
  const calToken = await backend.account(email('cal'), password, { first: 'Cal', last: 'Parent', role: 'PARENT' });
  // Each account's own theme setting, which the app follows once signed in.
  for (const token of [mayaToken, patToken, calToken])
    await backend.call('PATCH', '/setting', { dark_mode: theme === 'dark' ? 'ON' : 'OFF' }, token);

  const student = await openPhone(browser, studentUrl, { name: 'student', theme, outDir, result });
  const pat = await openPhone(browser, patUrl, { name: 'pat', theme, outDir, result });
  const cal = await openPhone(browser, calUrl, { name: 'cal', theme, outDir, result });
  // A parent in the portal, with notifications allowed when it asks.
  const intoPortal = async (phone, who) => {
    await phone.open();
    await phone.signIn(email(who), password);
    await phone.waitForText('Today');
    await phone.answerPrompt();
  };
  // The student's phone opens a link the way a tapped link would.
  const openLink = async (link) => {
    await student.page.fill('#link-field', link);
    await student.page.click('#link-form button[type=submit]');
    await student.settle();
  };

  await intoPortal(cal, 'cal');
  await student.open();
  await student.signIn(email('maya'), password);
  await student.page.waitForSelector('#screen [aria-label="Home"]', { timeout: 20000 });

  // Pat invites Maya by e-mail: the banner slides in across the whole width, "View" opens the
  // invitation, and Maya accepts; Pat is then the connected parent.
  // (Her home screen sends the phone's push token once her profile is in.)
  await student.page.waitForTimeout(3000);
  const sent = await backend.call('POST', '/v2/parent-connect/invitations', { email: email('maya'), name: 'Maya' }, patToken);
  if (!sent.data?.id) throw new Error('invitation not sent: ' + JSON.stringify(sent));
  result.banner = await student.hasText('Pat wants to connect', 15000);
  result.bannerWidth = await student.page.evaluate(() => {
    const title = [...document.querySelectorAll('#screen *')].find((el) => el.children.length === 0 &&
                                                                      (el.innerText || '').trim() === 'Pat wants to connect');
    let card = title;
    while (card && getComputedStyle(card).boxShadow === 'none') card = card.parentElement;
    const screen = document.querySelector('#screen').getBoundingClientRect();
    return card ? card.getBoundingClientRect().width / screen.width : 0;
  });
  await student.shoot('/dashboard', 'invite_banner');
  await student.tap('View');
  await student.waitForText('Pat wants to connect');
  await student.waitForText('Accept');
  await student.shoot('/parent-connect-invite-screen', 'invite_pat');
  await student.tap('Accept', { line: true });
  result.linked = await student.hasText('Connected to Pat', 10000);
  await student.go('/family-connect-screen');
  if (await student.hasText('What is Family Connect?', 5000)) await student.tap('Got it');
  result.familyConnect = await student.hasText('Pat Parent', 10000) && await student.hasText('CONNECTED PARENT');
  await student.shoot('/family-connect-screen', 'family_connect');
  // Links are taken in on the home screen.
  const home = async () => {
    await student.go('/home-screen');
    await student.page.waitForSelector('#screen [aria-label="Home"]', { timeout: 20000 });
  };
  await home();

  // Bea's code: the invitation opens, and accepting it is refused with the reason.
  await openLink(await joinLink(beaToken));
  await student.waitForText('Bea wants to connect');
  await student.tap('Accept', { line: true });
  result.refused = await student.hasText('This invite couldn’t be opened', 10000);
  if (await student.hasText(ONE_PARENT, 3000)) result.refusalMessage = ONE_PARENT;
  await student.shoot('/parent-connect-invite-screen', 'invite_refused');
  await student.tap('OK');
  await home();

  // Cal's code: declined; Cal's phone shows the notification and its tap opens the declined screen.
  // Cal signs out and in again first: the portal he is in now is not the one that first set up
  // the phone's notifications.
  await cal.tap('Profile', { line: true });
  await cal.tap('Log out');
  await cal.page.waitForFunction(() => !(document.querySelector('#screen').innerText || '').includes('Log out'), null,
                                 { timeout: 20000 });
  await cal.signIn(email('cal'), password);
  await cal.waitForText('Today');
  await openLink(await joinLink(calToken));
  await student.waitForText('Cal wants to connect');
  await student.tap('Decline');
  await student.waitForText('Decline Cal’s invite?');
  await student.shoot('/parent-connect-invite-screen', 'decline_sheet');
  await student.tap('Decline');
  result.declined = await student.page.waitForFunction(
    () => !(document.querySelector('#screen').innerText || '').includes('Cal wants to connect'), null,
    { timeout: 10000 }).then(() => true, () => false);
  result.notified = await cal.page.waitForSelector('#banners .banner', { timeout: 15000 }).then(
    async (banner) => (await banner.innerText()).includes('declined your invite'), () => false);
  await cal.shoot('/parent-portal-today-screen', 'decline_notification');
  if (result.notified) {
    await cal.page.click('#banners .banner .banner-open');
    await cal.settle();
    result.declinedScreen = await cal.hasText('Maya Lee didn’t accept', 10000);
    await cal.shoot('/parent-portal-invite-declined-screen', 'declined_screen');
  }

  // Pat removes Maya in her settings; the portal's lists drop her where they stand.
  await intoPortal(pat, 'pat');
  // Today shows a linked student by her initials; with none it asks for a first student.
  const NO_STUDENT = 'Connect your first student';
  result.todayBefore = await pat.hasText('ML', 15000) && !(await pat.text()).includes(NO_STUDENT);
  await pat.shoot('/parent-portal-today-screen', 'today_before');
  await pat.go(CONNECTED);
  await pat.waitForText('Maya Lee');
  await pat.tap('Maya Lee', { line: true });
  await pat.waitForText('APPEARANCE');
  await pat.tap('Remove student', { line: true });
  await pat.waitForText('Remove Maya Lee?');
  await pat.shoot(CONNECTED, 'remove_dialog');
  await pat.tap('Remove student', { line: true });
  result.removed = await pat.hasText('No students yet', 15000);
  result.connectedDropped = result.removed && !(await pat.text()).includes('Maya Lee');
  await pat.shoot(CONNECTED, 'connected_after_removal');
  await pat.tap('Today', { line: true });
  await pat.settle();
  result.todayDropped = await pat.hasText(NO_STUDENT, 5000);
  await pat.shoot('/parent-portal-today-screen', 'today_after_removal');
});
