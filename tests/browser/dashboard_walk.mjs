// A signed-in student reads the Today dashboard in headless Chromium: today's timeline (the
// class on now, the next class after it, the exam), the overdue task, the week ahead, and ticks
// a task off (a later run of the App sees it ticked: the test compares the two runs).
// Saves PNGs of the phone and the screen's HTML, suffixed with the theme.
//   node dashboard_walk.mjs <host url> <out dir> <theme name> <walk|look>
// "look" opens the dashboard, reads it and saves its pictures without ticking.
// Output (one JSON line): {"shots": [{"file", "texts"}], "onNow", "nextClass", "overdue", "exam",
// "weekAhead", "ticked", "progress": [done before, done after the tick (walk only)], "errors"}.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode } = walkArguments('dashboard_walk.mjs', ['url', 'outDir', 'theme', 'mode']);

// Added by the test for today, due in about four hours.
const taskTitle = 'Revise the Tudor timeline';
// Overdue in the demo seed.
const overdueTitle = 'Read chapter 4 of the novel';

const result = { shots: [], onNow: false, nextClass: false, overdue: false, exam: false, weekAhead: false,
                 ticked: false, progress: [], errors: [] };
await runWalk(result, async (browser) => {
  // The dashboard's cards animate in: a longer quiet moment before a screen counts as settled.
  const phone = await openPhone(browser, url, { theme, outDir, result, quiet: 600, shotTexts: 16, signInFromEnv: true });
  const { page, settle, scrollTo } = phone;
  const shoot = (name) => phone.shoot(null, name);
  const progress = async () => ((await phone.text()).match(/(\d+)\/(\d+) tasks done/) || [null, '-1'])[1] | 0;
  // The round tick of the timeline row of `title`: it sits on the rail beside the row's card.
  const tickOf = (title) => page.evaluateHandle((t) => {
    const cards = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').includes(t));
    const card = cards.sort((a, b) => a.innerText.length - b.innerText.length)[0];
    for (let row = card && card.parentElement; row; row = row.parentElement) {
      const tick = [...row.querySelectorAll('[data-tap]')]
        .find((el) => !el.contains(card) && !card.contains(el) && (el.innerText || '').includes('\ue5ca'));
      if (tick) return tick;
    }
    return null;
  }, title);

  await phone.open();
  await phone.waitForText('tasks done', 30000);
  await settle();
  // The screen's HTML beside its pictures, for looking into a layout.
  writeFileSync(join(outDir, `dashboard_${theme}.html`), await page.$eval('#screen', (el) => el.innerHTML));
  const text = await phone.text();
  result.onNow = text.includes('ON NOW');
  // While a class is on now nothing is marked up next: the next class follows the one on now.
  const onNowAt = text.indexOf('ON NOW');
  result.nextClass = onNowAt >= 0 && text.indexOf('English', onNowAt) > onNowAt;
  result.overdue = text.includes('NEEDS ATTENTION') && text.includes(overdueTitle);
  result.exam = text.includes('EXAM') && text.includes('Biology');
  result.weekAhead = text.includes('TOMORROW') && /\bclass(es)?\b/.test(text.slice(text.indexOf('TOMORROW')));
  await shoot('dashboard_top');
  await scrollTo(520);
  await shoot('dashboard_timeline');
  await scrollTo(1e6);
  await shoot('dashboard_week_ahead');
  await scrollTo(0);

  result.progress.push(await progress());
  if (mode === 'walk') {
    // The task's row clear of the floating tab bar, where a tap reaches it.
    await scrollTo(520);
    const tick = (await tickOf(taskTitle)).asElement();
    if (tick) {
      await phone.tapId(tick, { settled: false });
      await page.waitForFunction((before) => {
        const m = (document.querySelector('#screen').innerText || '').match(/(\d+)\/(\d+) tasks done/);
        return m && Number(m[1]) > before;
      }, result.progress[0], { timeout: 20000 }).catch(() => {});
      await settle();
    }
    result.progress.push(await progress());
    result.ticked = result.progress[1] === result.progress[0] + 1;
    await shoot('dashboard_ticked');
  }
});
