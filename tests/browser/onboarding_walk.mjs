// Walks a new student's onboarding in headless Chromium on a fresh phone: role, new or
// returning ("Set me up" opens a guest session), how it works, the scan method, the photo step
// (the picture is chosen in the device panel's photo picker), the review of the classes read,
// one class renamed in the editor, the reveal (the week is built on the backend), reminders
// declined, the save gate, the e-mail sign-up that turns the guest into an account, the code from
// the backend's test outbox, the all-set dialog, the new account's dashboard with each class on
// its day, and its class list.
// Saves a PNG of the phone per step, suffixed with the theme.
//   node onboarding_walk.mjs <host url> <out dir> <theme name> <timetable picture> <backend url>
// With a returning e-mail and password it walks a returning student instead: "Bring my stuff
// back", the sign-in page, and the dashboard of that account.
// With WALK_UNTIL=review it stops at the review of the classes read ("reviewText"); a review that
// found no class also reports what it offers ("nothingFoundText") and opens the editor for a class
// typed in by hand ("addByHand": reached).
// Output (one JSON line, also kept as walk_<theme>.json in the out dir): {"shots": [{"step",
// "file", "at" (seconds since the start), "texts"}], "reached": {step: bool},
// "reviewText", "editedText", "codeFound", "allSetText", "dashboardText", "classesText",
// "week": {"today", "tomorrow" (weekday abbreviations), "laterDays" (the days listed later this
// week), "opened": {section: bool}, "closed": {section: [heading, summary]},
// "dayOf": {class: [days it shows under]}},
// "missed": [steps that never showed], "errors": [page errors]}.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { backendOf, openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, picture, backendUrl, returningEmail, returningPassword } =
  walkArguments('onboarding_walk.mjs', ['url', 'outDir', 'theme', 'picture', 'backendUrl', 'returningEmail?',
                                        'returningPassword?']);
const backend = backendOf(backendUrl);

const startedAt = Date.now();
const result = { shots: [], reached: {}, reviewText: '', editedText: '', missed: [], errors: [] };
await runWalk(result, async (browser) => {
  // A page that keeps animating is taken as it is after a while.
  const phone = await openPhone(browser, url, { theme, outDir, result, settleTimeout: 3000, lenient: true });
  const { page, settle } = phone;
  const waitForText = (text, timeout = 40000) => phone.hasText(text, timeout);
  // Waits until `predicate(args)` holds on the page; false when it never did.
  const waitForScreen = (predicate, args, timeout = 40000) =>
    page.waitForFunction(predicate, args, { timeout, polling: 100 }).then(() => true, () => false);
  const waitForGone = (text) => phone.waitForGone(text, 40000).then(() => true, () => false);
  const shoot = (step) => phone.shoot({ step, at: Math.round((Date.now() - startedAt) / 100) / 10 }, step);
  // A tap on the smallest tappable element on top whose text holds `text` (what comes after it
  // is watched as it comes).
  const tap = (text) => phone.tap(text, { contains: true, settled: false });
  // The lines shown until `text` appears (a toast included), sampled for up to `ticks` quarter seconds.
  const watch = async (text, ticks) => {
    const seen = new Set();
    for (let i = 0; i < ticks; ++i) {
      const now = await phone.text();
      if (now.includes(text)) break;
      for (const line of now.split('\n')) if (line.trim()) seen.add(line.trim());
      await page.waitForTimeout(250);
    }
    return [...seen];
  };
  // The page's scroll views moved to their end, as a person scrolls down to a button.
  const scrollToEnd = async () => {
    const ids = await page.$$eval('#screen [data-scroll="y"]', (els) => els.map((el) => el.id));
    for (const id of ids) await phone.send({ type: 'scroll', id, x: 0, y: 1e6 }, { settled: false });
    await settle();
  };
  // The dashboard's week: under which day each scanned class shows. Today's timeline sits under
  // "TODAY", tomorrow's under "TOMORROW", the later days under their weekday's name (read in one
  // pass: what the page shows is one run of the list, so a day's rows follow their heading).
  const classNames = ['Further Maths', 'English', 'Art club'];
  const weekday = (ahead) => ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'][(new Date().getDay() + ahead) % 7];
  const dayOf = {};
  const laterDays = new Set();
  const readWeek = async () => {
    let day = null;
    let later = false;
    for (const raw of (await phone.text()).split('\n')) {
      const line = raw.trim();
      if (!line) continue;
      const named = later && /^(Mon|Tues|Wednes|Thurs|Fri|Satur|Sun)day(\s+[A-Z][a-z]{2} \d{1,2})?(\s+\d+)?$/.exec(line);
      if (/^(● )?TODAY$/.test(line)) [day, later] = [weekday(0), false];
      else if (line.startsWith('TOMORROW')) [day, later] = [weekday(1), false];
      else if (line.startsWith('LATER THIS WEEK')) [day, later] = [null, true];
      else if (/^(● )?NEEDS ATTENTION$/.test(line)) [day, later] = [null, false];
      else if (named) laterDays.add(day = line.slice(0, 3));
      else if (day) for (const name of classNames) if (line.includes(name)) (dayOf[name] ||= new Set()).add(day);
    }
  };
  // The lines below a section's heading (up to the next heading).
  const sectionLines = async (title) => {
    const lines = (await phone.text()).split('\n').map((x) => x.trim()).filter(Boolean);
    const at = lines.findIndex((x) => x.startsWith(title));
    if (at < 0) return '';
    const next = lines.findIndex((x, i) => i > at && (x.startsWith('TOMORROW') || x.startsWith('LATER THIS WEEK')));
    return lines.slice(at + 1, next < 0 ? undefined : next).join('\n');
  };
  // Where a finger taps a section of the week: the middle of its heading (the smallest tappable
  // box that starts with the section's title), when nothing on the page covers it there.
  const headingCentre = (title) => page.evaluate((t) => {
    const hits = [...document.querySelectorAll('#screen [data-tap]')]
      .filter((el) => (el.innerText || '').trim().startsWith(t));
    hits.sort((a, b) => a.innerText.length - b.innerText.length);
    if (!hits.length) return null;
    const r = hits[0].getBoundingClientRect();
    const at = { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    const hit = document.elementFromPoint(at.x, at.y);
    return hit && (hit === hits[0] || hits[0].contains(hit)) ? at : null;
  }, title);
  // Opens a section of the week with a click on its heading (the list scrolled down first when
  // the tab bar covers it) and waits until the section shows more than its closed summary.
  const openSection = async (title) => {
    const before = await sectionLines(title);
    let at = await headingCentre(title);
    if (!at) {
      await scrollToEnd();
      at = await headingCentre(title);
    }
    if (!at) return false;
    await page.mouse.click(at.x, at.y);
    try {
      await page.waitForFunction(([t, was]) => {
        const lines = (document.querySelector('#screen').innerText || '').split('\n').map((x) => x.trim()).filter(Boolean);
        const from = lines.findIndex((x) => x.startsWith(t));
        if (from < 0) return false;
        const to = lines.findIndex((x, i) => i > from && (x.startsWith('TOMORROW') || x.startsWith('LATER THIS WEEK')));
        return lines.slice(from + 1, to < 0 ? undefined : to).join('\n') !== was;
      }, [title, before], { timeout: 20000, polling: 100 });
    } catch (e) {
      if (e.name !== 'TimeoutError') throw e;
      return false;
    }
    await settle();
    return true;
  };
  const step = async (name, text) => {
    result.reached[name] = await waitForText(text);
    if (result.reached[name]) {
      await shoot(name);
    } else {
      await shoot(`missed_${name}`);
      result.missed.push(`"${text}" never showed; the screen said: ${(await phone.text()).slice(0, 300)}`);
    }
    return result.reached[name];
  };

  await phone.open();
  if (returningEmail) {
    // A returning student: "Bring my stuff back" opens the sign-in page.
    if (await step('returningRoles', "Who's this for?")) {
      await tap('I’m a student');
      if (await step('returningNewOrReturning', 'Have you used Plannora before?')) {
        await tap('Bring my stuff back');
        if (await step('signIn', 'Welcome back!')) {
          await page.locator('#screen input[placeholder="you@example.com"]').first().fill(returningEmail);
          await page.locator('#screen input[placeholder="Enter your password"]').first().fill(returningPassword);
          await settle();
          await shoot('signInFilled');
          await tap('Continue');
          if (await step('signedIn', 'Good ')) result.dashboardText = await phone.text();
        }
      }
    }
  } else if (await step('roles', "Who's this for?")) {
    await tap('I’m a student');
    if (await step('newOrReturning', 'Have you used Plannora before?')) {
      await tap('Set me up');
      if (await step('gradesIntro', 'The first step to better grades?')) {
        await tap('Add my schedule');
        if (await step('method', "Let's get your schedule in")) {
          await tap('Take a photo');
          if (await step('camera', 'Line up your timetable in the frame')) {
            await tap('Upload photo');
            await page.waitForSelector('#prompts input[type=file]', { timeout: 10000 });
            await page.setInputFiles('#prompts input[type=file]', picture);
            result.promptBefore = await page.$eval('#prompts', (el) => el.innerText || '');
            await page.click('#prompts button.primary');
            // What the camera page says while it reads (and a toast if the reading fails).
            const seen = new Set();
            for (let i = 0; i < 60; ++i) {
              const now = await phone.text();
              if (now.includes("Here's your week")) break;
              for (const line of now.split('\n')) seen.add(line.trim());
              await page.waitForTimeout(250);
            }
            result.cameraTexts = [...seen].filter(Boolean);
            result.promptText = await page.$eval('#prompts', (el) => el.innerText || '');
            if (await step('review', "Here's your week")) {
              result.reviewText = await phone.text();
            }
            if (process.env.WALK_UNTIL === 'review') {
              if (result.reviewText.includes('No classes found')) {
                result.nothingFoundText = result.reviewText;
                await scrollToEnd();
                await tap('Add a class');
                result.reached.addByHand = await waitForText('Edit class');
                await shoot('addByHand');
              }
            } else if (result.reached.review) {
              await tap('Maths');
              if (await step('editor', 'Edit class')) {
                const fieldId = await page.$eval('#screen input', (el) => el.id);
                await phone.send({ type: 'text', id: fieldId, text: 'Further Maths' });
                await scrollToEnd();
                await tap('Save changes');
                if (await waitForText('Further Maths')) {
                  await shoot('reviewEdited');
                  result.editedText = await phone.text();
                }
                await scrollToEnd();
                await tap('Build my timetable');
                if (await step('reveal', 'Your schedule is ready')) {
                  await scrollToEnd();
                  await tap('Add my schedule');
                  result.revealTexts = await watch('Want a heads-up', 40);
                  if (await step('notify', 'Want a heads-up before each class?')) {
                    await tap('Not now');
                    if (await step('saveGate', "Don't lose this — save your week")) {
                      await tap('Sign up with email');
                      if (await step('emailSignup', 'Send code & save')) {
                        const ids = await page.$$eval('#screen input', (els) => els.map((el) => el.id));
                        const values = ['Ada Lovelace', `ada.${theme}.${Date.now()}@example.com`, 'Secret#2026'];
                        for (let i = 0; i < ids.length && i < values.length; ++i)
                          await phone.send({ type: 'text', id: ids[i], text: values[i] }, { settled: false });
                        await settle();
                        await shoot('emailSignupFilled');
                        await tap('Send code & save');
                        // The guest became the account; the address is confirmed with the code next.
                        result.reached.codeStep = await waitForText('Enter your code') && await waitForText(values[1]);
                        if (result.reached.codeStep) {
                          await shoot('codeStep');
                          const code = await backend.lastCode(values[1]);
                          result.codeFound = code.length === 4;
                          await phone.fillCode(code);
                          await shoot('codeTyped');
                          await tap('Verify & continue');
                          if (await step('allSet', "You're all set!")) {
                            result.allSetText = await phone.text();
                            await tap('A friend');
                            await settle();
                            await shoot('allSetAnswered');
                            await tap('Take me to my week');
                          }
                          // The dashboard of the new account once the dialog has gone: each
                          // class on its day (today, tomorrow, the days later this week; the
                          // week's sections open on a tap), then the class list.
                          result.reached.allSetClosed = await waitForGone("You're all set!");
                          if (await step('dashboard', 'Ada') && await waitForText('TOMORROW')) {
                            result.dashboardText = await phone.text();
                            await readWeek();
                            const opened = {};
                            const closed = {};
                            // Both sections come with the same load: the later one shows only
                            // when days of this week are left after tomorrow.
                            for (const section of ['TOMORROW', 'LATER THIS WEEK']) {
                              if (!(await phone.text()).includes(section)) continue;
                              // The heading and its summary as the closed section shows them.
                              const lines = (await phone.text()).split('\n').map((x) => x.trim()).filter(Boolean);
                              const summary = (await sectionLines(section)).split('\n')[0];
                              closed[section] = [lines.find((x) => x.startsWith(section)) || '', summary];
                              opened[section] = await openSection(section);
                              await readWeek();
                            }
                            await shoot('dashboardWeek');
                            result.week = { today: weekday(0), tomorrow: weekday(1), laterDays: [...laterDays], opened, closed,
                                            dayOf: Object.fromEntries(Object.entries(dayOf).map(([k, v]) => [k, [...v]])) };
                            // The class list: a frame drawn after the route changed, and the
                            // dashboard's week gone from it (its rows hold the same names).
                            const before = await phone.version();
                            await page.selectOption('#route-menu', '/activities-screen/classes-screen');
                            await page.click('#route-form button[type=submit]');
                            result.reached.classes = await waitForScreen(([v]) => {
                              const screen = document.querySelector('#screen');
                              const text = screen.innerText || '';
                              return Number(screen.dataset.version) > v && !text.includes('TOMORROW') && text.includes('Art club');
                            }, [before]);
                            await shoot(result.reached.classes ? 'classes' : 'missed_classes');
                            if (result.reached.classes) result.classesText = await phone.text();
                          }
                        }
                      }
                    }
                  }
                }
              }
            }
          }
        }
      }
    }
  }
});
// Kept beside the pictures: what each step read and when (seconds since the start).
writeFileSync(join(outDir, `walk_${theme}.json`), JSON.stringify(result, null, 1));
