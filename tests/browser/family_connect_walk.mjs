// Family connect on two phones in headless Chromium: the student's phone opens a parent's join
// code typed into the device panel's link field as an app link, accepts the invitation, finds the
// parent on the family-connect screen (after its one-time introduction) and removes them; the
// parent's phone is shot beside it. The parent-portal introduction and the "Invite a parent"
// screen are shot too, each checked for text its box cuts off (the share screen's message
// field holds the whole message). PNGs of the phones, suffixed with the theme.
//   node family_connect_walk.mjs <student host url> <parent host url> <out dir> <theme> <join code> <parent name>
// The "Connected to ..." toast is looked at too: at the top centre, gone once the App's clock has
// moved 4 seconds on (the student's host runs with its test hooks).
// Output (one JSON line): {"shots": [...], "opened", "accepted", "toastAtTop", "toastLeft", "listed", "removed",
// "clipped", "errors"};
// "clipped" lists the texts of the introduction and the share screen that their boxes cut.
import { clippedTexts } from './layout_checks.mjs';
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { studentUrl, parentUrl, outDir, theme, code, parentName } =
  walkArguments('family_connect_walk.mjs', ['studentUrl', 'parentUrl', 'outDir', 'theme', 'code', 'parentName']);
const firstName = parentName.split(' ')[0];

const result = { shots: [], opened: false, accepted: false, toastAtTop: false, toastLeft: false, listed: false, removed: false,
                 clipped: null, errors: [] };
await runWalk(result, async (browser) => {
  const phoneAt = (url, name) => openPhone(browser, url, { name, theme, outDir, result,
                                                          shotName: (file, th) => `${name}_${file}_${th}.png` });
  const student = await phoneAt(studentUrl, 'student');
  const parent = await phoneAt(parentUrl, 'parent');
  // A finger taps what it sees: the line that reads `text`, brought into view first.
  const tap = (text) => student.tap(text, { line: true, reveal: true });
  const shootStudent = (name) => student.shoot(null, name);
  await student.open();
  await parent.open();
  await parent.shoot(null, 'before');

  // The join code as an app link, typed into the device panel.
  await student.page.fill('#link-field', `pnrprod://open?type=parent_connect_code&token=${code}`);
  await student.page.click('#link-form button[type=submit]');
  await student.waitForText(`${firstName} wants to connect`, 30000);
  result.opened = true;
  await shootStudent('invitation');

  await student.tapLabel('Accept');
  await student.waitForText(`Connected to ${parentName}`);
  result.accepted = true;
  await shootStudent('accepted');
  await parent.shoot(null, 'after_accept');
  // The toast stands at the top centre for 4 seconds on the App's clock, whatever screen follows.
  const toastBox = () => student.page.evaluate((text) => {
    const screen = document.querySelector('#screen').getBoundingClientRect();
    const found = [...document.querySelectorAll('#screen span')].find((el) => el.innerText.trim() === text);
    if (!found) return null;
    const box = found.getBoundingClientRect();
    return { top: box.top - screen.top, centre: box.left + box.width / 2 - (screen.left + screen.width / 2) };
  }, `Connected to ${parentName}`);
  const shown = await toastBox();
  result.toastAtTop = !!shown && shown.top < 80 && Math.abs(shown.centre) <= 2;
  // (Real time runs too, so when it goes before is the unit tests' to check.)
  await student.post('/__test/advance-clock', { seconds: 4 });
  result.toastLeft = await student.waitForGone(`Connected to ${parentName}`, 3000).then(() => true, () => false);

  // The parent on the family-connect screen, after its introduction; removed.
  await student.go('/family-connect-screen');
  await student.waitForText('What is Family Connect?');
  await shootStudent('family_intro');
  await tap('Got it');
  await student.waitForText('Connected today');
  await student.settle();
  result.listed = (await student.text()).includes(parentName);
  await shootStudent('family_connected');

  await student.tapLabel(`Remove ${parentName}`);
  await student.waitForText(`Remove ${firstName}?`);
  await shootStudent('remove_sheet');
  await tap('Remove');
  await student.waitForText('No pending invites');
  result.removed = true;
  await shootStudent('family_empty');

  // The parent-portal introduction and "Invite a parent".
  await student.go('/parent-portal/intro');
  await student.waitForText('How it works');
  await shootStudent('portal_intro');
  // Its end: the three steps of "How it works" and the button, scrolled into view.
  await student.page.evaluate(() => {
    for (const list of document.querySelectorAll('#screen [data-scroll="y"]'))
      if (!list.closest('[inert]')) list.scrollTop = list.scrollHeight;
  });
  await student.settle();
  await shootStudent('portal_intro_end');
  const clipped = await clippedTexts(student.page);
  // (A tap sent while a frame replaces the button, or a toast's last frames, can be lost.)
  for (let tries = 0; ; ++tries) {
    await tap('Invite a parent');
    if (await student.hasText('Send this to your parent', 5000)) break;
    if (tries >= 2) throw new Error('no "Send this to your parent" after three taps on "Invite a parent"');
  }
  await shootStudent('invite_parent');
  result.clipped = [...clipped, ...await clippedTexts(student.page)];
});
