// The home screen beside the phone in headless Chromium, signed in as the demo student: waits
// until the App's dashboard has written the widget documents and the widget programs show
// them, reads every widget in every size, taps the current-class widget's class (its link
// opens in the App) and saves PNGs of the home screen, suffixed with the theme. Given a task
// title, it then ticks that task in the large to-do widget: the App's background process marks
// it done, the widget redraws it ticked and the dashboard's count of tasks done goes up. Given
// the backend's address and the student's e-mail too, it sends the student a push through the
// backend's test hook and waits for its banner over the phone.
//   node home_widgets_walk.mjs <host url> <out dir> <theme name> <class subject> [<task to tick>
//                              [<backend url> <student e-mail>]]
// Output (one JSON line): {"widgets": {id: text}, "schemes": {id: "light"|"dark"}, "tight": [texts
// cut short, too small, past their widget's edge or over another text: "<id>: <text>"], "shots",
// "opened", "ticked": {"widget", "doneBefore", "doneAfter", "othersKept" (a widget the tick did not
// change kept its nodes), "tight" (as above, after the tick)}, "push": banner text, "errors"}.
import { join } from 'node:path';
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, subject, taskToTick, backendUrl, email } =
  walkArguments('home_widgets_walk.mjs', ['url', 'outDir', 'theme', 'subject', 'taskToTick?', 'backendUrl?', 'email?']);

// The texts of the home screen's widgets that are cut short, shrunk further than their widget
// program lets them (data-min-scale), past their widget's edge or over another text. A line that
// ends in its ellipsis once it has shrunk as far as it may is not cut: the phone shows it so too.
const tightTexts = (page) => page.evaluate(() => {
  const meets = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
                          Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
  const out = [];
  for (const slot of document.querySelectorAll('[data-widget-id]')) {
    const widget = slot.querySelector('[data-role="widget"]');
    if (!widget) continue;
    const edge = widget.getBoundingClientRect();
    const texts = [...widget.querySelectorAll('[data-role="text"],[data-role="rich-text"],[data-role="countdown"]')];
    for (const el of texts) {
      const box = el.getBoundingClientRect();
      if (box.width === 0 && box.height === 0) continue;
      const floor = Math.max(0.5, ...[el, ...el.querySelectorAll('[data-min-scale]')]
        .filter((node) => node.dataset.minScale).map((node) => Number(node.dataset.minScale)));
      const style = getComputedStyle(el);
      const ellipsis = (style.textOverflow === 'ellipsis' || style.webkitLineClamp !== 'none') &&
                       Number(el.dataset.fitScale ?? 1) <= floor + 0.001;
      const cut = !ellipsis && (el.scrollWidth > el.clientWidth + 0.5 || el.scrollHeight > el.clientHeight + 0.5);
      const small = Number(el.dataset.fitScale ?? 1) < floor - 0.001;
      const outside = box.left < edge.left - 0.5 || box.right > edge.right + 0.5 || box.top < edge.top - 0.5 ||
                      box.bottom > edge.bottom + 0.5;
      const over = texts.find((o) => o !== el && !o.contains(el) && !el.contains(o) && meets(box, o.getBoundingClientRect()));
      if (cut || small || outside || over) {
        out.push(`${slot.dataset.widgetId}: "${el.innerText}"${cut ? ' cut' : ''}${small ? ' too small' : ''}` +
                 `${outside ? ' outside' : ''}` +
                 `${over ? ` over "${over.innerText}"` : ''}`);
      }
    }
  }
  return out;
});

const result = { widgets: {}, schemes: {}, tight: [], shots: [], opened: false, ticked: null, push: null, errors: [] };

// "3/5 tasks done" on the dashboard, as [3, 5]; null when the header is not shown.
async function tasksDone(page) {
  return page.evaluate(() => {
    const m = /(\d+)\/(\d+) tasks done/.exec(document.querySelector('#screen').innerText || '');
    return m ? [Number(m[1]), Number(m[2])] : null;
  });
}
await runWalk(result, async (browser) => {
  // The home screen beside the phone needs the larger page; the dashboard behind it may keep
  // animating.
  const phone = await openPhone(browser, url, { theme, outDir, result, viewport: { width: 1600, height: 1400 },
                                                lenient: true, signInFromEnv: true });
  const { page } = phone;
  await phone.open();
  // The dashboard writes the documents after its first load; the page asks the host every 5 s.
  await page.waitForFunction((s) => {
    const slot = document.querySelector('[data-widget-id="lessonwidgets-current-medium"]');
    return slot && slot.innerText.includes(s);
  }, subject, { timeout: 60000, polling: 250 });
  // The App pushes its theme to the widgets once the account's settings are in, which may come
  // after the first documents: the widgets follow at the page's next ask.
  await page.waitForFunction((t) => ['lessonwidgets-current-small', 'dueswidget-small'].every((id) =>
    document.querySelector(`[data-widget-id="${id}"] [data-role="widget"]`)?.dataset.scheme === t),
  theme, { timeout: 20000, polling: 250 }).catch(() => {});
  await page.waitForFunction(() => document.fonts.status === 'loaded', null, { timeout: 10000 });

  for (const slot of await page.$$('[data-widget-id]')) {
    const id = await slot.getAttribute('data-widget-id');
    result.widgets[id] = await slot.evaluate((el) => el.innerText);
    result.schemes[id] = await slot.evaluate((el) => el.querySelector('[data-role="widget"]')?.dataset.scheme ?? '');
  }
  // Once the page has fitted the texts to their widgets: none cut, outside or overlapping.
  await page.waitForTimeout(300);
  result.tight = await tightTexts(page);
  const home = page.locator('#home');
  const file = `home-widgets-${theme}.png`;
  await home.screenshot({ path: join(outDir, file) });
  result.shots.push({ file });

  // The now zone of the medium current-class widget opens the class in the App.
  await page.locator('[data-widget-id="lessonwidgets-current-medium"] [data-role="link"]').first().click();
  await page.waitForFunction((s) => !(document.querySelector('#screen').innerText || '').includes('tasks done') ||
                             (document.querySelector('#screen').innerText || '').includes(s), subject,
                             { timeout: 15000 }).then(() => { result.opened = true; }).catch(() => {});
  const after = `home-widgets-${theme}-after-tap.png`;
  await page.screenshot({ path: join(outDir, after) });
  result.shots.push({ file: after });

  if (taskToTick) {
    // Back on the dashboard, whose header counts the tasks done.
    await phone.send({ type: 'route', location: '/home-screen' }, { settled: false });
    await page.waitForFunction(() => /\d+\/\d+ tasks done/.test(document.querySelector('#screen').innerText || ''),
                               null, { timeout: 20000 });
    const doneBefore = await tasksDone(page);
    // The tick of the task's row: the one button inside the smallest element naming the task.
    const tapped = await page.evaluate((title) => {
      const slot = document.querySelector('[data-widget-id="dueswidget-large"]');
      for (const button of slot.querySelectorAll('[data-role="button"]')) {
        let row = button.parentElement;
        while (row && row !== slot && !(row.innerText || '').includes(title)) row = row.parentElement;
        if (row && row !== slot && row.querySelectorAll('[data-role="button"]').length === 1) {
          button.setAttribute('data-walk-tick', 'true');
          return true;
        }
      }
      return false;
    }, taskToTick);
    if (!tapped) throw new Error(`no tick for "${taskToTick}" in the large to-do widget`);
    // A widget whose view the tick does not change keeps its nodes when the others are drawn again.
    await page.evaluate(() => { document.querySelector('[data-widget-id="focuswidget-small"] [data-role="widget"]').walkMark = true; });
    await page.locator('[data-walk-tick="true"]').click();
    // The background run patches the snapshot and reloads the widget; the App, resumed after
    // it, reloads its dashboard from the backend.
    await page.waitForFunction(([title, before]) => {
      const slot = document.querySelector('[data-widget-id="dueswidget-large"]');
      const ticked = [...slot.querySelectorAll('[data-checked="true"]')].some((box) => {
        let row = box.parentElement;
        while (row && row !== slot && !(row.innerText || '').includes(title)) row = row.parentElement;
        return row && row !== slot;
      });
      const m = /(\d+)\/(\d+) tasks done/.exec(document.querySelector('#screen').innerText || '');
      return ticked && m && Number(m[1]) > before;
    }, [taskToTick, doneBefore ? doneBefore[0] : 0], { timeout: 30000, polling: 250 });
    await page.waitForTimeout(300);  // the other widgets the tick changed, drawn and fitted
    result.ticked = { widget: await page.locator('[data-widget-id="dueswidget-large"]').innerText(),
                      doneBefore, doneAfter: await tasksDone(page),
                      othersKept: await page.evaluate(() =>
                        document.querySelector('[data-widget-id="focuswidget-small"] [data-role="widget"]')?.walkMark === true),
                      tight: await tightTexts(page) };
    const tick = `home-widgets-${theme}-after-tick.png`;
    await page.screenshot({ path: join(outDir, tick) });
    result.shots.push({ file: tick });
  }

  if (backendUrl && email) {
    // The App registered this device's token with the backend once the profile came in; until
    // then the backend answers that the student has no device.
    const push = { email, title: 'History in 10 minutes', body: 'Room H2',
                   data: { id: '4242', type: 'CLASS_REMINDER' } };
    let sent = false;
    for (let i = 0; i < 80 && !sent; ++i) {
      const answer = await fetch(`${backendUrl}/__test/push`, { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                                               body: JSON.stringify(push) });
      sent = answer.ok;
      if (!sent) await page.waitForTimeout(250);
    }
    if (!sent) throw new Error('the backend knows no device of the student');
    await page.waitForFunction(() => [...document.querySelectorAll('#banners .banner .banner-title')]
      .some((el) => el.textContent === 'History in 10 minutes'), null, { timeout: 20000, polling: 250 });
    result.push = await page.$eval('#banners .banner', (el) => el.innerText);
    const shot = `home-widgets-${theme}-push.png`;
    await page.screenshot({ path: join(outDir, shot) });
    result.shots.push({ file: shot });
  }
});
