// A signed-in student who has added a task opens the app and the rating prompt comes up over the
// home screen, in headless Chromium.
//   node rating_look.mjs <host url> <out dir> <theme name>
// 1. The prompt: its title, the five pictures, "Submit" and "Not Now" (shot).
// 2. "Submit" with no picture chosen: the toast "Please select emoji first", the prompt stays.
// 3. A low rating chosen and submitted: the apology with "Talk to Support" (shot).
// Output (one JSON line): {"prompt", "faces", "toast", "stayed", "apology", "titleColour",
// "dialogColour", "shots", "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme } = walkArguments('rating_look.mjs', ['url', 'outDir', 'theme']);

const faces = ['Extremely dissatisfied', 'Dissatisfied', 'Neutral', 'Happy', 'Very happy'];
const result = { prompt: false, faces: 0, toast: false, stayed: false, apology: false, titleColour: '',
                 dialogColour: '', shots: [], errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result });
  const { page, waitForText } = phone;
  const tap = (text) => phone.tap(text, { line: true });
  const shoot = (name) => phone.shoot(null, name);
  // The colour a text of the prompt is drawn in, and the prompt's own background.
  const colours = (text) => page.evaluate((t) => {
    const el = [...document.querySelectorAll('#screen *')].find((e) => e.childElementCount === 0 && (e.textContent || '').includes(t));
    if (!el) return ['', ''];
    let box = el;
    while (box && getComputedStyle(box).backgroundColor === 'rgba(0, 0, 0, 0)') box = box.parentElement;
    return [getComputedStyle(el).color, box ? getComputedStyle(box).backgroundColor : ''];
  }, text);

  // 1. The prompt over the home screen.
  await phone.open();
  await waitForText('How happy are you', 30000);
  result.prompt = true;
  result.faces = await page.evaluate((names) => names.filter((n) => document.querySelector(`#screen [aria-label="${n}"]`)).length, faces);
  [result.titleColour, result.dialogColour] = await colours('How happy are you');
  await shoot('rating_prompt');

  // 2. "Submit" without a picture: the toast comes and goes.
  await phone.tap('Submit', { line: true, settled: false });
  result.toast = await phone.hasText('Please select emoji first', 5000);
  result.stayed = (await phone.text()).includes('How happy are you');

  // 3. A low rating submitted.
  await phone.tapLabel('Dissatisfied');
  await tap('Submit');
  await waitForText('We apologize for the poor experience', 30000);
  await phone.settle();
  result.apology = (await phone.text()).includes('Talk to Support');
  await shoot('rating_apology');
});
