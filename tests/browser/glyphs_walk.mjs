// The check marks the App draws where a person chooses something, shot in the theme the phone
// was given: as a student, the duration pop-up of the schedule settings and the term sheet of
// the class form (a term chosen, then the sheet opened again); as a parent, the student picker's
// check boxes; and the student's activity details page. Each shot lists the Material names of
// the icons drawn in front.
//   node glyphs_walk.mjs <host url> <out dir> <theme> <student|parent> <e-mail> <password> [<term>]
// Output (one JSON line): {"shots": [{"step", "file", "texts", "icons": [name]}], "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, who, email, password, term } =
  walkArguments('glyphs_walk.mjs', ['url', 'outDir', 'theme', 'who', 'email', 'password', 'term?']);

const result = { shots: [], errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result, awaitFrame: true, settleTimeout: 40000 });
  const { page, go, settle, waitForText, waitForGone } = phone;
  // The icons drawn on what is in front (pages and sheets under it are inert), by their
  // Material names.
  const icons = () => page.evaluate(() => [...document.querySelectorAll('#screen i.icon[data-icon]')]
    .filter((i) => !i.closest('[inert]') && i.checkVisibility({ visibilityProperty: true }))
    .map((i) => i.dataset.icon));
  const shoot = async (step) => {
    await settle();
    await phone.shoot({ step }, step);
    result.shots[result.shots.length - 1].icons = await icons();
  };

  await phone.open();
  await phone.signIn(email, password);
  await phone.waitForAny(['Home', 'Today', 'Profile', 'Calendar'], 30000);
  await settle();

  if (who === 'parent') {
    await go('/parent-portal-schedule-screen');
    // The first visit offers the schedule's tour first.
    if (await phone.hasText('How to read this calendar', 8000)) await phone.tap('Skip', { line: true });
    await waitForGone('How to read this calendar');
    await phone.tapLabel('Show students');
    await waitForText('Show students');
    await shoot('check_box');
    return;
  }

  // The activity details page, to be looked at in the theme the phone was given (before any
  // sheet opens over the screens).
  await go('/activities-screen/xtra-screen/extra-details-screen');
  await waitForText('Notes');
  await shoot('activity_details');

  // The duration pop-up: the first length chosen, then the pop-up again with its check mark.
  await go('/general-screen');
  await waitForText('Duration*');
  await phone.tap('minutes', { contains: true });
  await waitForText('120 minutes');
  await phone.pressRow('15 minutes', 10000);
  await waitForGone('120 minutes');
  await phone.tap('15 minutes', { line: true });
  await waitForText('120 minutes');
  await shoot('pop_up_selection');

  // The term sheet: a term chosen, then the sheet again with the term's check mark.
  // The class form as the new-entry hub opens it.
  await go('/home-screen');
  const plus = await phone.addButton();
  if (!plus) throw new Error('no add button at the bottom of the screen');
  await page.mouse.click(plus.x, plus.y);
  await waitForText('Holiday');
  await settle();
  // (The hub's tab row may still be sliding in: the tab is tapped again until the form shows.)
  for (let tries = 0; ; ++tries) {
    await phone.tap('Classes', { line: true });
    if (await phone.hasText('Save Class', 4000)) break;
    if (tries >= 3) throw new Error('the hub did not open the class form');
  }
  // (The hub keeps its other forms beside this one, inert: only what is in front is tapped.)
  await phone.tap('Repeating', { line: true, inFront: true });
  await phone.tap('Term', { line: true, inFront: true });
  await phone.tap('Select a term', { line: true, inFront: true, reveal: true });
  await waitForText('Select Term');
  await phone.tap(term, { line: true });
  await waitForGone('Select Term');
  await phone.tap(term, { contains: true, inFront: true, reveal: true });
  await waitForText('Select Term');
  await shoot('term_sheet');
});
