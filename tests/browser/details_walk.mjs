// The demo student opens a task from the task list and completes it (the confetti and the tick
// animation play in the page), then opens an exam from the exam list and gives it a score through
// the score sheet, in headless Chromium. Saves a PNG of the phone per screen, suffixed with the
// theme.
//   node details_walk.mjs <host url> <out dir> <theme name> <walk|look>
// "look" only opens each page and saves its picture.
// Output (one JSON line): {"shots", "taskOpened", "completed", "confetti", "lottie", "examOpened",
// "scoreSaved", "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode } = walkArguments('details_walk.mjs', ['url', 'outDir', 'theme', 'mode']);

// Due two days from now in the demo seed, so it is upcoming whenever the walk runs.
const taskTitle = 'Write up the enzyme lab report';
const examTitle = 'Biology mid-term';
const tasks = '/activities-screen/tasks-screen';
const exams = '/activities-screen/exam-screen';

const result = { shots: [], taskOpened: false, completed: false, confetti: false, lottie: false, examOpened: false,
                 scoreSaved: false, errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result, shotTexts: 12, consoleErrors: true,
                                                signInFromEnv: true });
  const { page, go, tap, settle, shoot, waitForText } = phone;

  await phone.open();
  // The dashboard loads the user's settings (the celebration follows the "task_confetti" one).
  await go('/home-screen');
  await page.waitForTimeout(1500);
  await settle();

  // The task: opened from its list, completed with its celebration.
  await go(tasks);
  await waitForText(taskTitle);
  await tap(taskTitle, { contains: true, covered: true });
  await waitForText('Progress rate');
  await settle();
  result.taskOpened = (await phone.text()).includes(taskTitle);
  await shoot(`${tasks}/task-details-screen`, 'task_details');
  if (mode === 'walk') {
    // (Not waiting for a settled screen: the celebration draws a frame each tick.)
    await tap('Mark as Completed', { contains: true, covered: true, settled: false });
    await waitForText('Mark as incomplete');
    result.completed = true;
    // The celebration plays only when the user's "task_confetti" setting has been loaded and is on.
    try {
      await page.waitForSelector('#screen .pl-celebration[data-kind=confetti] canvas', { timeout: 5000 });
      result.confetti = true;
      await page.waitForSelector('#screen .pl-celebration[data-kind=lottie] svg', { timeout: 5000 });
      result.lottie = true;
    } catch {
      result.celebrationMarkers = await page.evaluate(() => document.querySelectorAll('[data-pl-confetti], [data-pl-lottie]').length);
    }
    await page.waitForTimeout(700);
    await shoot(`${tasks}/task-details-screen`, 'task_completed');
    // The celebration ends by itself.
    if (result.confetti) await page.waitForFunction(() => !document.querySelector('#screen .pl-celebration'), null, { timeout: 10000 });
  }

  // The exam: opened from its list, scored through the score sheet.
  await go(exams);
  await waitForText(examTitle);
  await tap(examTitle, { contains: true, covered: true });
  await waitForText('Revision Tasks');
  result.examOpened = true;
  await shoot(`${exams}/subject-details-screen`, 'exam_details');
  if (mode === 'walk') {
    await tap('Add Score', { contains: true, covered: true });
    await waitForText('Score Type');
    await phone.fill(null, '85');
    await shoot(`${exams}/subject-details-screen`, 'score_sheet');
    await tap('Save', { contains: true, covered: true });
    await waitForText('Exam Score');
    await page.waitForFunction(() => /85\s*%/.test(document.querySelector('#screen').innerText || ''), null, { timeout: 15000 });
    result.scoreSaved = true;
    await shoot(`${exams}/subject-details-screen`, 'exam_scored');
  }
});
