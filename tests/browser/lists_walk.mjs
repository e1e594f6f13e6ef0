// A signed-in student goes through the activity lists in headless Chromium: the class list pages
// when scrolled to its end, a task is ticked off and is still ticked after the page and the
// list are loaded again, the see-all page, and search finds an entry. Saves a PNG of the phone
// per screen, suffixed with the theme.
//   node lists_walk.mjs <host url> <out dir> <theme name> <walk|look>
// "look" only opens each screen and saves its picture.
// Output (one JSON line): {"shots": [{"route", "file", "texts"}], "classRows": [before, after],
// "ticked", "taskRowWidths" (the drawn width of each task row once one is ticked), "tickedAfterReload",
// "seeAll", "found", "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode } = walkArguments('lists_walk.mjs', ['url', 'outDir', 'theme', 'mode']);

const subjects = ['Mathematics', 'English', 'Biology', 'History', 'Art'];
// Due two days from now in the demo seed, so it is upcoming whenever the walk runs.
const taskTitle = 'Write up the enzyme lab report';
const tasks = '/activities-screen/tasks-screen';

const result = { shots: [], classRows: [], ticked: false, taskRowWidths: [], tickedAfterReload: false, seeAll: false, found: false, errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result, shotTexts: 12, signInFromEnv: true });
  const { page, go, settle, shoot, waitForText, hasText } = phone;
  const classRows = async () => (await phone.lines()).filter((t) => subjects.includes(t)).length;
  // The tick of the task row whose text holds `title`: a check box of its own beside the row,
  // named for its task; its checked look is the green fill.
  const tickOf = (title) => page.evaluateHandle((t) => [...document.querySelectorAll('#screen [data-tap][aria-label^="Done: "]')]
    .find((el) => el.getAttribute('aria-label').includes(t)) || null, title);
  // A ticked task's row says "Done" where an open one says how far it is.
  const isTicked = (title) => page.evaluate((t) => {
    const rows = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').includes(t));
    const row = rows.sort((a, b) => a.innerText.length - b.innerText.length)[0];
    return !!row && /\bDone\b/.test(row.innerText);
  }, title);
  // The drawn width of each task row on the page shown (the tap area beside its tick; a page
  // kept under it is inert).
  const taskRowWidths = () => page.evaluate(() => [...document.querySelectorAll('#screen [aria-label^="Done: "]')]
    .filter((tick) => !tick.closest('[inert]'))
    .map((tick) => tick.closest('[data-stack]')?.querySelector('[data-tap]:not([aria-label^="Done: "])'))
    .filter(Boolean).map((row) => Math.round(row.getBoundingClientRect().width)));
  const openTasks = async () => {
    await go(tasks);
    await waitForText(taskTitle);
    await settle();
  };

  await phone.open();
  // The class list, scrolled to its end for its next page.
  await go('/activities-screen/classes-screen');
  // Its rows, once shown (a reload of the list may blank them a moment).
  const shownClassRows = async () => {
    let rows = 0;
    for (let look = 0; look < 40 && (rows = await classRows()) < 1; ++look) await page.waitForTimeout(500);
    return rows;
  };
  await shownClassRows();
  await shoot('/activities-screen/classes-screen', 'classes');
  if (mode === 'walk') {
    result.classRows.push(await shownClassRows());
    // Scrolling to the end asks for the next page; its rows arrive a moment later.
    const before = result.classRows[0];
    for (let i = 0; i < 20 && (await classRows()) <= before; ++i) {
      // The list's scroll view reports an offset past its end (the App keeps it at the end).
      const ids = await page.$$eval('#screen [data-scroll="y"]', (els) => els.map((el) => el.id));
      for (const id of ids) await phone.send({ type: 'scroll', id, x: 0, y: 1e6 }, { settled: false });
      await page.waitForTimeout(500);
    }
    await settle();
    result.classRows.push(await classRows());
  }

  for (const [route, name] of [['/activities-screen/exam-screen', 'exams'], ['/activities-screen/holidays-screen', 'holidays'],
                               ['/activities-screen/xtra-screen', 'activities'], ['/activities-screen/schedule-screen', 'schedule']]) {
    await go(route);
    await shoot(route, name);
  }

  // A task ticked off, and still ticked once the page and the list load again (the tick came
  // from the backend).
  await openTasks();
  await shoot(tasks, 'tasks');
  if (mode === 'walk') {
    await phone.tapId(await tickOf(taskTitle));
    await page.waitForTimeout(500);
    await settle();
    result.ticked = await isTicked(taskTitle);
    result.taskRowWidths = await taskRowWidths();
    await shoot(tasks, 'tasks_ticked');
    await phone.open();
    await go('/activities-screen/exam-screen');
    await openTasks();
    result.tickedAfterReload = await isTicked(taskTitle);
  }

  // The see-all page of the first group.
  const seeAll = page.locator('#screen [data-tap]', { hasText: /^See all$/ }).first();
  if (await seeAll.count()) {
    // Tapped once the list has settled: a tap sent while the list still loads can meet a row
    // that is replaced under it.
    await phone.tap('See all', { settled: false });
    result.seeAll = await hasText('Tasks - ', 10000);
    await shoot(`${tasks}/see-all-screen`, 'see_all');
  }

  // Search finds the task.
  await go('/activities-screen/search_screen_route');
  await page.locator('#screen input').first().fill('enzyme');
  result.found = await hasText('Write up the enzyme lab report', 15000);
  await shoot('/activities-screen/search_screen_route', 'search');
});
