// The demo student's second pass in headless Chromium against the demo backend: the 24-hour and
// "2022, Jan 1" formats chosen under Settings -> Personalize show on the dashboard at once and
// after a reload; ticking the overdue task moves the day's progress forward; on Export Schedule
// as PDF the last options of the Month and Start day lists are chosen, and the PDF preview opens.
// "look" opens a phone whose formats were chosen before (a new run of the App) and reads and
// shoots the dashboard.
//   node student_settings_walk.mjs <host url> <out dir> <theme name> <walk|look>
// Output (one JSON line): {"twelveHourBefore", "formatsChosen", "twentyFourHour", "afterReload",
// "progress": [[done, total] before, after], "lastMonth", "lastDay", "preview", "policyViolations",
// "shots", "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode } = walkArguments('student_settings_walk.mjs', ['url', 'outDir', 'theme', 'mode']);
const overdueTitle = 'Read chapter 4 of the novel';
const twelveHour = /\b\d{1,2}\.\d{2} ?[AP]M\b/;
const twentyFourHour = /\b17\.00\b/;
const result = { twelveHourBefore: false, formatsChosen: false, twentyFourHour: false, afterReload: false,
                 progress: [], lastMonth: false, lastDay: false, preview: false, policyViolations: [],
                 shots: [], errors: [] };

await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result });
  const { page, go, tap, tapLabel, settle, shoot, waitForText } = phone;
  page.on('console', (m) => {
    if (/Content Security Policy/i.test(m.text())) result.policyViolations.push(m.text());
  });
  const send = (body) => page.evaluate(async (b) => {
    await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(b) });
  }, body);
  const progress = async () => {
    const m = (await phone.text()).match(/(\d+)\/(\d+) tasks done/);
    return m ? [Number(m[1]), Number(m[2])] : [-1, -1];
  };
  // A route of the device panel's menu, or else `fallback` (a tap) when the menu lacks it.
  const goOr = async (route, fallback) => {
    const listed = await page.$$eval('#route-menu option', (os, r) => os.some((o) => o.value === r), route);
    if (listed) await go(route);
    else await fallback();
  };
  const dashboard = async () => {
    await goOr('/home-screen', () => tapLabel('Home'));
    await waitForText('tasks done', 30000);
    await settle();
    return phone.text();
  };
  // Reads 24-hour times and none with AM or PM (the choice is saved in the background: a few
  // seconds at most).
  const readsTwentyFour = async () => {
    await page.waitForFunction(() => /\b17\.00\b/.test(document.querySelector('#screen').innerText || ''), null,
                               { timeout: 10000, polling: 200 }).catch(() => {});
    await settle();
    const text = await phone.text();
    return twentyFourHour.test(text) && !twelveHour.test(text);
  };

  await phone.open();
  await waitForText('tasks done', 30000);
  await settle();
  if (mode === 'look') {
    result.twentyFourHour = await readsTwentyFour();
    await shoot('/home-screen', 'dashboard_24h_restarted');
    return;
  }
  result.twelveHourBefore = twelveHour.test(await phone.text());

  await goOr('/activities-screen/settings-screen/personalize-screen', async () => {
    await go('/activities-screen/settings-screen');
    await tap('Personalize');
  });
  await waitForText('Time format you prefer');
  await tap('24 hrs (Eg. 15:00)');
  await tap('2022, Jan 1');
  await shoot('/activities-screen/settings-screen/personalize-screen', 'personalize');
  result.formatsChosen = true;
  await dashboard();
  result.twentyFourHour = await readsTwentyFour();
  await shoot('/home-screen', 'dashboard_24h');
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
  await dashboard();
  result.afterReload = await readsTwentyFour();

  // The overdue task ticked where the dashboard lists it.
  result.progress.push(await progress());
  // The round tick of the overdue card: the tappable inside (or beside) the card with no text.
  const tick = await page.evaluateHandle((t) => {
    const cards = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').includes(t));
    const card = cards.sort((a, b) => a.innerText.length - b.innerText.length)[0];
    if (!card) return null;
    const blank = (el) => (el.innerText || '').trim() === '' || (el.innerText || '').includes('\ue5ca');
    const inside = [...card.querySelectorAll('[data-tap]')].find(blank);
    if (inside) return inside;
    for (let row = card.parentElement, depth = 0; row && depth < 4; row = row.parentElement, ++depth) {
      const beside = [...row.querySelectorAll('[data-tap]')].find((el) => !el.contains(card) && !card.contains(el) && blank(el));
      if (beside) return beside;
    }
    return null;
  }, overdueTitle);
  if (tick && tick.asElement()) {
    await send({ type: 'tap', id: await tick.asElement().evaluate((el) => el.id) });
    await page.waitForFunction((before) => {
      const m = (document.querySelector('#screen').innerText || '').match(/(\d+)\/(\d+) tasks done/);
      return m && Number(m[1]) > before;
    }, result.progress[0][0], { timeout: 15000 }).catch(() => {});
    await settle();
  }
  result.progress.push(await progress());
  await shoot('/home-screen', 'dashboard_ticked');

  // A drop-down's last option: scrolled to inside its own list, then tapped where it shows.
  const chooseLast = async (shown, last) => {
    await tap(shown);
    await page.waitForFunction((m) => [...document.querySelectorAll('#screen [data-tap]')]
      .some((el) => (el.innerText || '').trim() === m), last, { timeout: 10000 }).catch(() => {});
    await settle();
    const list = await page.evaluate((m) => {
      const row = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').trim() === m).pop();
      const scroller = row && row.closest('[data-scroll="y"]');
      return scroller ? scroller.id : null;
    }, last);
    if (list) {
      await send({ type: 'scroll', id: list, x: 0, y: 1e6 });
      await page.waitForTimeout(300);
      await settle();
    }
    const spot = await page.evaluate((m) => {
      const screenBox = document.querySelector('#screen').getBoundingClientRect();
      const row = [...document.querySelectorAll('#screen [data-tap]')].filter((el) => (el.innerText || '').trim() === m).pop();
      if (!row) return null;
      const r = row.getBoundingClientRect();
      const x = r.left + r.width / 2, y = r.top + r.height / 2;
      const top = document.elementFromPoint(x, y);
      if (!top || !(row === top || row.contains(top))) return null;  // cut off or covered
      return { x: x - screenBox.left, y: y - screenBox.top };
    }, last);
    await shoot('/activities-screen/settings-screen/export-pdf-screen', `export_list_${last.toLowerCase()}`);
    if (!spot) return false;
    await send({ type: 'tap', x: spot.x, y: spot.y });
    await page.waitForTimeout(400);
    await settle();
    return true;
  };
  await go('/activities-screen/settings-screen');
  await waitForText('Export Schedule as PDF');
  await tap('Export Schedule as PDF', { line: true });
  await waitForText('Export as PDF');
  const monthNow = (await phone.text()).split('\n').map((t) => t.trim())
    .find((t) => /^(January|February|March|April|May|June|July|August|September|October|November|December)$/.test(t));
  result.lastMonth = await chooseLast(monthNow, 'December') &&
    (await phone.text()).split('\n').map((t) => t.trim()).includes('December');
  await tapLabel('Weekly');
  await waitForText('Start day');
  const dayNow = (await phone.text()).split('\n').map((t) => t.trim())
    .find((t) => /^(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday)$/.test(t));
  result.lastDay = dayNow === 'Sunday' || (await chooseLast(dayNow, 'Sunday') &&
    (await phone.text()).split('\n').map((t) => t.trim()).includes('Sunday'));
  await tapLabel('Monthly');
  await settle();
  await tap('Export');
  const dialog = await page.waitForSelector('#prompts .prompt-open-file object', { timeout: 30000 }).catch(() => null);
  if (dialog) {
    await page.waitForTimeout(1500);
    result.preview = result.policyViolations.length === 0;
    await page.screenshot({ path: `${outDir}/export_preview_${theme}.png` });
    await page.$eval('#prompts .prompt-open-file button.primary', (b) => b.click()).catch(() => {});
  }
});
