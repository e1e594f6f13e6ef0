// The demo student, signed in through the sign-in screen, goes through the welcome wizard in
// headless Chromium (opened through the host page's route menu): the name (typed), what they
// study (High School), the ways to get the schedule in, the school-year set-up, the class form,
// the review of sample classes and the success screen; then the parent's slides. Saves a PNG of
// the phone per page, suffixed with the theme.
//   node welcome_walk.mjs <host url> <out dir> <theme name> <e-mail> <password>
// Output (one JSON line): {"shots": [{"step", "file", "texts"}], "reached": {step: bool},
// "errors": [page errors]}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, email, password } =
  walkArguments('welcome_walk.mjs', ['url', 'outDir', 'theme', 'email', 'password']);

const result = { shots: [], reached: {}, errors: [] };
await runWalk(result, async (browser) => {
  // The wizard's pages animate: a screen that does not go quiet within 3 s is taken as it is.
  const phone = await openPhone(browser, url, { theme, outDir, result, settleTimeout: 3000, lenient: true, shotTexts: 16 });
  const { go, type } = phone;
  const tap = (text) => phone.tap(text, { contains: true });
  const step = async (name, text) => {
    result.reached[name] = await phone.hasText(text, 20000);
    await phone.shoot({ step: name }, name);
  };

  await phone.open();
  await phone.signInAsStudent(email, password);
  await phone.waitForText('tasks done', 30000);

  await go('/app-onboarding-screen');
  await step('welcome_name', 'What’s your name?');
  await type('Ada');
  await tap('Continue');
  await step('welcome_study', 'What are you');
  await tap('High School');
  await tap('Continue');
  await step('welcome_schedule', 'Scan with AI');
  await tap('Type it in');
  await step('welcome_setup', 'Schedule type');
  await tap('Weekly rotation');
  await step('welcome_setup_rotation', 'Number of weeks');
  await go('/onboarding-manual-entry');
  await step('welcome_class_form', 'CLASS NAME');
  await go('/onboarding-review-classes');
  await step('welcome_review', 'Found 4 classes');
  await go('/welcome-onboarding-loading-screen');
  await step('welcome_success', 'You’re all set!');
  await tap('Let’s get started');
  await step('welcome_walkthrough', 'Want a Quick Walkthrough?');
  // The parent's "how it works" slides, fed by remote configuration's built-in three.
  await go('/onboarding-slides-screen');
  await step('parent_slides', 'Stay Connected with Family Connect');
});
