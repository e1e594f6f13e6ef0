// A new student without classes, walked in headless Chromium: an account made at the backend,
// signed in through the sign-in screen, the calendar opened twice, the second time from its tab
// (the second opening offers the timetable scan). The sheet's "Scan my timetable" and "No thanks" must show in front of
// everything (the floating tab bar included) with their middles answering a hit test with
// themselves; a real mouse click on "No thanks" closes the sheet and leaves the student on the
// calendar (no camera, no new-entry page). Shots of the sheet and of the calendar after it.
//   node scan_offer_walk.mjs <host url> <backend url> <out dir> <theme name> <email>
// Output (one JSON line): {"signedIn", "offered", "buttons": {text: {"top", "bottom", "onTop"}},
// "tabBarCovered" (a finger on the tab bar's "+" meets the sheet), "closed", "stayed", "shots",
// "errors"}.
import { backendOf, openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, backendUrl, outDir, theme, email } =
  walkArguments('scan_offer_walk.mjs', ['url', 'backendUrl', 'outDir', 'theme', 'email']);
const password = 'Student1!';
const backend = backendOf(backendUrl);

const result = { signedIn: false, offered: false, buttons: {}, tabBarCovered: null, closed: false, stayed: false,
                 shots: [], errors: [] };
await runWalk(result, async (browser) => {
  const token = await backend.account(email, password, { first: 'Nora', last: 'Quinn' });
  await backend.call('PATCH', '/setting', { dark_mode: theme === 'dark' ? 'ON' : 'OFF' }, token);
  const phone = await openPhone(browser, url, { theme, outDir, result, shotTexts: 20 });
  const { page } = phone;
  await phone.open();
  await phone.signIn(email, password);
  result.signedIn = (await phone.waitForAny(['Good morning', 'Good afternoon', 'Good evening'], 30000)) !== '';

  // The first opening counts; the second, after a look at the dashboard, offers the scan.
  await phone.go('/calendar-screen');
  // Where the tab bar's "+" is: once the sheet is up, the sheet lies over it.
  const add = await phone.addButton();
  await phone.go('/home-screen');
  await phone.tapLabel('Calendar');  // the tab bar's Calendar tab: a return to the tab
  result.offered = await phone.hasText('Your whole timetable, from one photo.', 15000);
  await phone.shoot('/calendar-screen', 'scan_offer');

  // Where each button shows, and whether a finger pressing its middle meets it (nothing drawn
  // over it).
  for (const text of ['Scan my timetable', 'No thanks']) {
    result.buttons[text] = await page.evaluate((t) => {
      const screen = document.querySelector('#screen').getBoundingClientRect();
      const hits = [...document.querySelectorAll('#screen [data-tap]')]
        .filter((el) => !el.closest('[inert]') && (el.innerText || '').trim() === t);
      const el = hits[hits.length - 1];
      if (!el) return null;
      const r = el.getBoundingClientRect();
      const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return { top: r.top - screen.top, bottom: r.bottom - screen.top, onTop: !!at && (at === el || el.contains(at)) };
    }, text);
  }

  // The tab bar lies under the sheet: a finger on its "+" meets the sheet.
  result.tabBarCovered = add ? await page.evaluate(([id, x, y]) => {
    const at = document.elementFromPoint(x, y);
    const plus = document.getElementById(id);
    return !!at && !(plus && (at === plus || plus.contains(at)));
  }, [add.id, add.x, add.y]) : null;

  // "No thanks" closes the sheet, and nothing else opens.
  await phone.press('No thanks');
  result.closed = await phone.waitForGone('Your whole timetable, from one photo.', 10000).then(() => true, () => false);
  await phone.settle();
  // The calendar is still the page in front: its empty day's text is what a finger meets there.
  result.stayed = result.closed && await page.evaluate(() => {
    const texts = [...document.querySelectorAll('#screen *')]
      .filter((el) => !el.closest('[inert]') && (el.innerText || '').trim() === 'Enjoy the free day.');
    return texts.some((el) => {
      const r = el.getBoundingClientRect();
      const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return r.width > 0 && !!at && (at === el || el.contains(at) || at.contains(el));
    });
  });
  // The calendar's own "No classes yet" card lies above the floating tab bar: a finger on each of
  // its buttons meets the button.
  result.cardButtons = await page.evaluate(() => ['Scan your timetable', 'Add classes by hand'].map((t) => {
    const hits = [...document.querySelectorAll('#screen [data-tap]')]
      .filter((el) => !el.closest('[inert]') && (el.innerText || '').trim() === t && el.getBoundingClientRect().height > 0);
    const el = hits[hits.length - 1];
    if (!el) return false;
    const r = el.getBoundingClientRect();
    return [[r.left + r.width / 2, r.top + 2], [r.left + r.width / 2, r.bottom - 2]].every(([x, y]) => {
      const at = document.elementFromPoint(x, y);
      return !!at && (at === el || el.contains(at));
    });
  }));
  await phone.shoot('/calendar-screen', 'scan_offer_declined');
});
