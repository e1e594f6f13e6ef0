// Walks the consent flow and what analytics delivers, in headless Chromium, on a phone in a GDPR
// region, signed out (the host starts with --test-hooks, so the walk can move the App's clock
// past the 30-second batch period).
//   node analytics_walk.mjs <host url> <out dir> <theme name> [walk|look]
// "look" only shoots the privacy screen and the consent form.
// 1. First start: the privacy screen ("Continue"), then the GDPR consent form in the device
//    panel, declined: no tracking prompt follows, the first screen after the splash opens.
// 2. The person uses the app (screens opened and left, time passes): nothing is delivered,
//    nothing reaches the session recorder.
// 3. Consent given later through the panel's privacy options: the next screens' events wait
//    (none delivered right away) and leave together once the batch period has passed.
// 4. The network switched off: the next events wait even past the period; once it is back on
//    they are delivered without any further wait.
// 5. The panel's privacy corner (polling GET /privacy) shows the count delivered, and leaves a
//    list that did not change alone.
// Output (one JSON line): {"privacyScreen", "iconsWithoutGlyph" (code points), "gdprForm",
// "trackingPrompt", "landed", "declined": {"delivered", "recorder"}, "consented": {"right after",
// "after the period"}, "offline": {"before", "past the period", "back online"}, "panel": {"deliveredShown",
// "attributionUnchanged", "attributionChanges"}, "shots", "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme, mode = 'walk' } = walkArguments('analytics_walk.mjs', ['url', 'outDir', 'theme', 'mode?']);

const result = { privacyScreen: false, iconsWithoutGlyph: [], gdprForm: false, trackingPrompt: false, landed: false,
                 declined: {}, consented: {}, offline: {}, shots: [], errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result, quiet: 500 });
  const { page, go, settle, waitForText, post } = phone;
  const privacy = () => page.evaluate(async () => (await fetch('/privacy', { cache: 'no-store' })).json());
  const delivered = async () => (await privacy()).delivered;
  const tap = (text) => phone.tap(text, { line: true, settled: false });
  const shoot = (name, of = '#phone') => phone.shoot(null, name, { of });
  // The person moves between screens: each screen left reports itself.
  const useTheApp = async () => {
    await go('/login-screen');
    await go('/forgot-screen');
    await go('/register-screen');
    await go('/login-screen');
  };
  const advance = (seconds) => post('/__test/advance-clock', { seconds });
  // Waits until the App has had time to act on what it was told (a few frames).
  const pause = (ms = 800) => page.waitForTimeout(ms);

  await phone.open();
  // 1. The first start asks.
  await waitForText('Privacy & Data', 30000);
  result.privacyScreen = true;
  await settle();
  // Each icon of the screen is a glyph of the icon font the host serves: a code point the font
  // lacks draws the font's empty-glyph mark, as U+F1DE (not in the font) does.
  result.iconsWithoutGlyph = await page.evaluate(async () => {
    const drawn = (text) => {
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = 32;
      const context = canvas.getContext('2d');
      context.font = "24px 'MaterialIcons'";
      context.fillText(text, 0, 28);
      return context.getImageData(0, 0, 32, 32).data.join();
    };
    await document.fonts.load("24px 'MaterialIcons'");
    const noGlyph = drawn('\uF1DE');
    return [...document.querySelectorAll('#screen i.icon')]
      .filter((icon) => drawn(icon.textContent) === noGlyph)
      .map((icon) => icon.textContent.codePointAt(0));
  });
  await shoot('privacy_screen');
  await tap('Continue');
  await page.waitForSelector('#prompts .prompt-gdpr-consent', { timeout: 20000 });
  result.gdprForm = true;
  await shoot('gdpr_form', '.desk');
  await page.click('#prompts .prompt-gdpr-consent button:has-text("Do not consent")');
  await phone.waitForGone('Privacy & Data');
  await settle();
  result.landed = true;
  result.trackingPrompt = (await page.$('#prompts .prompt-tracking')) !== null;
  if (mode === 'look') return;  // nothing more to look at

  // 2. Declined: nothing leaves.
  await useTheApp();
  await advance(31);
  await pause();
  await advance(31);
  await pause();
  const declined = await privacy();
  result.declined = { delivered: declined.delivered, recorder: declined.recorder.length };

  // 3. Consent given later.
  await page.click('#privacy-options');
  await page.waitForSelector('#prompts .prompt-gdpr-consent', { timeout: 20000 });
  await page.click('#prompts .prompt-gdpr-consent button:text-is("Consent")');
  await page.waitForFunction(async () => (await (await fetch('/privacy')).json()).consent === 'obtained', null,
                             { timeout: 10000, polling: 200 });
  // Lined up with the batch timer (its tick now, the next one 30 s of the App's time away), so
  // the check right after the screens cannot meet a tick by chance.
  await advance(31);
  await pause();
  const beforeScreens = await delivered();
  await useTheApp();
  await pause();
  result.consented.rightAfter = (await delivered()) - beforeScreens;
  await advance(31);
  await pause();
  result.consented.afterThePeriod = (await delivered()) - beforeScreens;
  await shoot('consented_panel', '#privacy');

  // 4. Offline: events wait past the period and leave when the network is back.
  await page.click('#online-switch');
  await page.waitForFunction(() => document.body.classList.contains('offline'), null, { timeout: 10000 });
  result.offline.before = await delivered();
  await useTheApp();
  await advance(31);
  await pause();
  result.offline.pastThePeriod = await delivered();
  await page.click('#online-switch');
  await page.waitForFunction((n) => fetch('/privacy').then((r) => r.json()).then((p) => p.delivered > n),
                             result.offline.pastThePeriod, { timeout: 10000, polling: 200 }).catch(() => {});
  result.offline.backOnline = await delivered();

  // 5. The panel shows what it polls, and draws a list again only when it changed: through three
  // more polls in which the attribution channel receives nothing new, its list is not touched.
  const polled = async () => (await page.waitForResponse((r) => new URL(r.url()).pathname === '/privacy' &&
                                                                 r.request().method() === 'GET')).json();
  const first = await polled();
  await page.evaluate(() => {
    window.attributionChanges = 0;
    new MutationObserver((records) => { window.attributionChanges += records.length; })
      .observe(document.getElementById('privacy-attribution'), { subtree: true, childList: true, characterData: true });
  });
  await polled();
  await polled();
  const last = await polled();
  result.panel = {
    attributionUnchanged: JSON.stringify(first.attribution) === JSON.stringify(last.attribution),
    attributionChanges: await page.evaluate(() => window.attributionChanges),
    deliveredShown: await page.waitForFunction((n) => document.getElementById('privacy-delivered').textContent === n,
                                               String(last.delivered), { timeout: 5000 }).then(() => true, () => false),
  };
});
