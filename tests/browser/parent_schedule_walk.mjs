// The demo parent in headless Chromium: signs in through the sign-in screen, sees the Today tab
// and opens its student dropdown, opens the schedule tab (the tour is offered, its first step
// shown, then skipped) on today's day grid, opens two tips of the legend under it with a click on
// their marks (each bubble just above its mark) and closes each with another, turns the
// Lessons switch on and steps back through the days until one of the demo student's lessons
// shows, then opens that week, the month and the student picker; each is shot.
//   node parent_schedule_walk.mjs <host url> <out dir> <theme name> <email> <password>
// Output (one JSON line): {"signedIn", "today", "dropdown", "tour", "tourStep", "schedule", "legend",
// "legendTip", "tipGaps" ({mark: from the bubble's bottom to the mark's top}), "tipsOnScreen" (16
// from the sides), "tipClosedByMark", "lessons",
// "week", "month", "picker", "shots": [{"file", "texts"}], "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, email, password } =
  walkArguments('parent_schedule_walk.mjs', ['url', 'outDir', 'theme', 'email', 'password']);
const lessons = ['Mathematics', 'English', 'Biology', 'History', 'Art'];

const result = { signedIn: false, today: false, dropdown: false, tour: false, tourStep: false, schedule: false, legend: false,
                 legendTip: false, tipGaps: {}, tipsOnScreen: true, tipClosedByMark: false, lessons: false, week: false, month: false, picker: false, shots: [], errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result, shotTexts: 16 });
  const { page, tapLabel, tapMatching } = phone;
  const shows = (text, timeout = 20000) => phone.hasText(text, timeout);
  const tap = (text) => phone.tap(text, { covered: true });
  const shoot = (name) => phone.shoot(null, name);

  await phone.open();
  await phone.signIn(email, password);
  result.signedIn = await shows('Profile');

  // The Today tab comes first: the greeting and a row per student, then the student dropdown.
  result.today = await shows('YOUR STUDENTS');
  await shoot('today');
  await tapMatching('#screen [aria-label^="Viewing"]');
  result.dropdown = await shows('Combined view');
  await shoot('dropdown');
  await tapMatching('#screen [aria-label^="Viewing"]');

  await phone.go('/parent-portal-schedule-screen');
  // The first visit offers the tour: the welcome card, then its first step, then skipped.
  result.tour = await shows('How to read this calendar');
  await shoot('tour_welcome');
  await tap('Show me');
  result.tourStep = await shows('One column per student');
  await shoot('tour_step');
  await tap('Skip tour');
  result.schedule = await shows('Tap anything for details');
  await shoot('day');
  // Under the grid the legend: each line's info mark opens its tip, a tap on the tip puts it away.
  result.legend = await shows('Two things at once') && await shows('Ends early');
  // A finger on a mark opens its tip just above it, wherever the page drew the mark (the
  // legend's lines may wrap at another word than the App's own layout has them); a finger on the
  // mark again closes it. The last tip is shot.
  const tips = [
    ['About Class', "Lessons from the timetable, in the student's colour. Hidden unless the Lessons switch is on."],
    ['About Two things at once', 'Two things at the same time. The app does not know whether you need to be at either.'],
  ];
  const markSpot = (label) => page.evaluate((l) => {
    const mark = [...document.querySelectorAll(`#screen [aria-label="${l}"]`)].filter((el) => !el.closest('[inert]'))[0];
    const r = mark.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, top: r.top };
  }, label);
  result.legendTip = true;
  result.tipClosedByMark = true;
  for (const [label, tip] of tips) {
    const mark = await markSpot(label);
    await page.mouse.click(mark.x, mark.y);
    const shown = await shows(tip);
    result.legendTip &&= shown;
    await phone.settle();
    if (label === tips[tips.length - 1][0]) await shoot('day_legend_tip');
    // The bubble is the box that holds the tip's text, inside the overlay's panel.
    const placed = await page.evaluate(([t, markTop]) => {
      const boxes = [...document.querySelectorAll('#screen [style*="border-radius"]')]
        .filter((el) => (el.innerText || '').trim() === t);
      if (!boxes.length) return null;
      const r = boxes[boxes.length - 1].getBoundingClientRect();
      const s = document.querySelector('#screen').getBoundingClientRect();
      return { gap: markTop - r.bottom, inside: r.left >= s.left + 15.5 && r.right <= s.right - 15.5 };
    }, [tip, mark.top]);
    result.tipGaps[label] = placed ? placed.gap : null;
    result.tipsOnScreen &&= !!placed && placed.inside;
    const again = await markSpot(label);
    await page.mouse.click(again.x, again.y);
    const closed = await phone.waitForGone(tip, 10000).then(() => true, () => false);
    result.tipClosedByMark &&= closed;
    if (!closed) {
      await tap(tip);
      await phone.waitForGone(tip, 10000);
    }
  }
  await tapMatching('#screen [aria-checked]');  // the Lessons switch
  // Back through the week, starting yesterday: a past day opens at its first lesson (today opens
  // at the current time). A day's entries come from the backend after the date has changed on
  // screen, and nothing on screen says they are still coming: each day gets a few seconds for a
  // lesson to show before the walk steps on (a busy machine answers later than a settled frame).
  const showsALesson = async (timeout) => (await phone.waitForAny(lessons, timeout)) !== '';
  await tapLabel('Previous day');
  for (let step = 0; step < 7 && !result.lessons; ++step) {
    result.lessons = await showsALesson(6000);
    if (!result.lessons) await tapLabel('Previous day');
  }
  await shoot('lessons');
  await tap('Week');
  result.week = await shows(' – ');  // the week's date range under its title
  await shoot('week');
  await tap('Month');
  result.month = await shows('Tap a date to see it here.');
  await shoot('month');
  await tapLabel('Show students');
  result.picker = await shows('Up to 3 students at once.');
  await shoot('picker');
});
