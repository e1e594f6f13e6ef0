// Two phones against one plannora-backend (test hooks on): a parent's and a student's.
// The parent signs in, opens the join-code screen and its QR code, and sends the code's link;
// the student's phone opens that link as an app link and accepts; the parent's screen moves to
// the linked step within one polling period (5 s) and the student shows among the connected
// students. The parent picks a colour for the student and switches an alert off, signs out and
// in again, and finds both kept. Each screen is shot into <out dir> in the given theme.
//   node parent_connect_walk.mjs <parent host> <student host> <backend> <out dir> <theme>
//        <parent email> <student email> <password>
// Output (one JSON line): {"qrShown", "qrImageSvg", "tourCard", "linkShared", "studentOpened", "acceptedInApp",
// "connectedAfterMs", "listed", "colourPicked", "alertSaved", "signedOutAndIn", "colourKept",
// "alertKept", "shots": [{"route", "file", "texts"}], "errors"}.
import { backendOf, named, openPhone, runWalk, walkArguments } from './walk.mjs';

const { parentUrl, studentUrl, backendUrl, outDir, theme, parentEmail, studentEmail, password } =
  walkArguments('parent_connect_walk.mjs', ['parentUrl', 'studentUrl', 'backendUrl', 'outDir', 'theme', 'parentEmail',
                                            'studentEmail', 'password']);
const backend = backendOf(backendUrl);
const CONNECTED = '/parent-portal-profile-screen/parent-portal-connected-students-screen';
const ALERTS = '/parent-portal-profile-screen/parent-portal-alerts-reminders-screen';

const result = { qrShown: false, qrImageSvg: false, tourCard: false, linkShared: false, studentOpened: false, acceptedInApp: false,
                 connectedAfterMs: -1, listed: false, colourPicked: false, alertSaved: false, signedOutAndIn: false,
                 colourKept: false, alertKept: false, shots: [], errors: [] };
await runWalk(result, async (browser) => {
  // The backend's own account set-up (the parent's own sign-up is its own walk).
  await backend.account(parentEmail, password, { first: 'Pat', last: 'Parent', role: 'PARENT' });
  const studentToken = await backend.account(studentEmail, password);
  const parent = await openPhone(browser, parentUrl, { name: 'parent', theme, outDir, result });
  const student = await openPhone(browser, studentUrl, { name: 'student', theme, outDir, result });

  await parent.open();
  await parent.signIn(parentEmail, password);
  await parent.waitForText('Today');
  // The portal asks for notifications once it is shown: the parent allows them.
  await parent.answerPrompt();

  // The join code and its QR code.
  await parent.go('/parent-signup-invite-qr-screen');
  await parent.waitForText('Show this to your child');
  await parent.page.waitForSelector('#screen img[alt^="Join code"]', { timeout: 20000 });
  result.qrShown = true;
  result.qrImageSvg = await parent.page.$eval('#screen img[alt^="Join code"]',
                                              (img) => img.getAttribute('src').startsWith('data:image/svg+xml'));
  await parent.shoot('/parent-signup-invite-qr-screen', 'join_code');
  // The invite tour's first card stands over the code: read, and on.
  result.tourCard = await parent.hasText('Show them this code', 5000);
  if (result.tourCard) await parent.tap('Got it', { line: true });

  // The link, as the share sheet carries it.
  await parent.tap('Send the link instead', { line: true });
  await parent.page.waitForSelector('.prompt textarea', { timeout: 10000 });
  const shared = await parent.page.$eval('.prompt textarea', (t) => t.value);
  const link = (shared.match(/(pnrprod|https?):\/\/\S+/) || [])[0] || '';
  // The portal's notification question may still stand beside the share sheet: answer the sheet.
  await parent.page.click('.prompt:has(textarea) button.primary');
  result.linkShared = link.includes('parent_connect_code');
  await parent.waitForText('Link shared');

  // The student's phone opens it as an app link and accepts.
  await student.open();
  await student.signIn(studentEmail, password);
  await student.page.waitForSelector('#screen [aria-label="Home"]', { timeout: 20000 });
  await student.page.fill('#link-field', link);
  await student.page.click('#link-form button[type=submit]');
  await student.settle();
  result.studentOpened = await student.hasText('Pat', 10000);
  await student.shoot('/parent-connect-invite-screen', 'student_invite');
  let acceptedAt;
  if (await student.hasText('Accept', 3000)) {
    acceptedAt = Date.now();
    await student.tap('Accept', { line: true });
    result.acceptedInApp = true;
  } else {
    // The student's invitation screen is not in this build: accept as that screen would.
    const token = new URL(link.replace(/^pnrprod:/, 'http:')).searchParams.get('token');
    acceptedAt = Date.now();
    await backend.call('POST', '/v2/parent-connect/accept', { code: token }, studentToken);
  }

  // The parent's screen follows by itself.
  await parent.waitForGone('Show this to your child', 15000);
  result.connectedAfterMs = Date.now() - acceptedAt;
  await parent.shoot('/parent-signup-linked-screen', 'linked');
  // The tour's last card ends it.
  if (await parent.hasText('Only you can end this', 5000)) await parent.tap('Finish', { line: true });
  await parent.tap('Done', { line: true });

  // The student among the connected students; a colour for her.
  await parent.go(CONNECTED);
  await parent.waitForText('Connected students');
  result.listed = await parent.hasText('Maya Lee', 10000);
  await parent.shoot(CONNECTED, 'connected_students');
  await parent.tap('Maya Lee', { line: true });
  await parent.waitForText('APPEARANCE');
  await parent.tap('Colour', { line: true });
  await parent.waitForText("Maya Lee's colour");
  await parent.tapLabel('Berry');
  await parent.shoot(CONNECTED, 'colour_sheet');
  result.colourPicked = await parent.hasText('Berry', 5000);
  await parent.page.keyboard.press('Escape');

  // An alert switched off, saved five seconds later.
  await parent.go(ALERTS);
  await parent.waitForText('Weekly digest');
  await parent.tapLabel('Weekly digest');
  // The switch follows the tap in a frame or two.
  result.alertSaved = await parent.page.waitForFunction(
      (selector) => document.querySelector(selector)?.getAttribute('aria-checked') === 'false',
      named('Weekly digest', '[aria-checked]'), { timeout: 5000 }).then(() => true, () => false);
  await parent.shoot(ALERTS, 'alerts');
  await parent.page.waitForTimeout(6000);

  // Out and in again (through the portal's profile tab; the account's own profile screen
  // signs out the same way where the tab is not in this build).
  await parent.go('/parent-portal-profile-screen');
  if (!(await parent.hasText('Log out', 5000))) await parent.go('/profile-screen');
  await parent.waitForText('Log out');
  await parent.tap('Log out', { line: true });
  await parent.waitForGone('Log out');
  await parent.signIn(parentEmail, password);
  await parent.waitForText('Today');
  result.signedOutAndIn = true;
  await parent.go(CONNECTED);
  await parent.waitForText('Maya Lee');
  await parent.tap('Maya Lee', { line: true });
  await parent.waitForText('APPEARANCE');
  result.colourKept = await parent.hasText('Berry', 5000);
  await parent.shoot(CONNECTED, 'student_settings');
  await parent.go(ALERTS);
  await parent.waitForText('Weekly digest');
  result.alertKept = (await parent.checked('Weekly digest')) === false;
  await parent.shoot(ALERTS, 'alerts_after_sign_in');
}, {
  // What the phones' prompts beside them said.
  onError: async (browser) => {
    for (const page of browser.contexts().flatMap((c) => c.pages())) {
      const prompts = await page.$$eval('.prompt', (els) => els.map((el) => el.innerText)).catch(() => []);
      if (prompts.length) result.errors.push('prompts: ' + prompts.join(' | ').slice(0, 300));
    }
  },
});
