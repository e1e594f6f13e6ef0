// The demo student's time and date formats in headless Chromium against the demo backend: the
// dashboard first reads 12-hour times; "24 hrs (Eg. 15:00)" and "2022, Jan 1" are chosen under
// Settings -> Personalize; on the Home tab again (it kept the dashboard built all along) the times
// read "17.00" at once, and again after a reload of the page; the academic years list dates
// its years "2026, Oct 19". "look" opens a phone whose formats were chosen before (a new run of
// the App) and reads and shoots the dashboard.
//   node student_formats_walk.mjs <host url> <out dir> <theme name> <walk|look>
// Output (one JSON line): {"twelveHourBefore", "formatsChosen", "twentyFourHour", "afterReload",
// "yearDates", "seen", "shots", "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode } = walkArguments('student_formats_walk.mjs', ['url', 'outDir', 'theme', 'mode']);
const twelveHour = /\b\d{1,2}\.\d{2} ?[AP]M\b/;
const twentyFourHour = /\b17\.00\b/;
// "2026, Oct 19": the year first, as the option "2022, Jan 1" reads.
const yearFirstDate = /\b\d{4}, [A-Z][a-z]{2} \d{1,2}\b/;
const result = { twelveHourBefore: false, formatsChosen: false, twentyFourHour: false, afterReload: false,
                 yearDates: false, seen: {}, shots: [], errors: [] };

await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result });
  const { page, go, tap, tapLabel, settle, shoot, waitForText } = phone;
  const dashboardShows = async () => {
    await waitForText('tasks done', 30000);
    await settle();
  };
  // The dashboard's times: "17.00" and none with AM or PM. The choice redraws the screen at
  // once: a frame or two may still be on their way, never a reload of the day.
  const readsTwentyFour = async (what) => {
    await page.waitForFunction((re) => new RegExp(re).test(document.querySelector('#screen').innerText || ''),
                               twentyFourHour.source, { timeout: 3000, polling: 100 }).catch(() => {});
    await settle();
    const text = await phone.text();
    result.seen[what] = (text.match(/\b\d{1,2}[.:]\d{2}(?: ?[AP]M)?\b/g) || []).slice(0, 8);
    return twentyFourHour.test(text) && !twelveHour.test(text);
  };

  await phone.open();
  await dashboardShows();
  if (mode === 'look') {
    result.twentyFourHour = await readsTwentyFour('restarted');
    await shoot('/home-screen', 'dashboard_24h_restarted');
    return;
  }
  const before = await phone.text();
  result.twelveHourBefore = twelveHour.test(before);
  result.seen.before = (before.match(/\b\d{1,2}[.:]\d{2}(?: ?[AP]M)?\b/g) || []).slice(0, 8);
  await shoot('/home-screen', 'dashboard_12h');

  // Settings, then Personalize, as a student reaches them from the Apps tab.
  await go('/activities-screen/settings-screen');
  await waitForText('Personalize');
  await tap('Personalize', { line: true });
  await waitForText('Time format you prefer');
  await tap('24 hrs (Eg. 15:00)');
  await tap('2022, Jan 1');
  await shoot('/activities-screen/settings-screen/personalize-screen', 'personalize');
  result.formatsChosen = true;

  // Over to the Home tab: the dashboard there was built before the choice.
  await tapLabel('Home');
  await dashboardShows();
  result.twentyFourHour = await readsTwentyFour('atOnce');
  await shoot('/home-screen', 'dashboard_24h');

  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
  await dashboardShows();
  result.afterReload = await readsTwentyFour('afterReload');

  // A list that prints dates with the user's date format.
  await go('/manage_academic_year');
  await waitForText('Academic Years');
  await settle();
  const years = await phone.text();
  result.seen.years = (years.match(yearFirstDate) || []).slice(0, 2);
  result.yearDates = yearFirstDate.test(years);
  await shoot('/manage_academic_year', 'academic_years');
});
