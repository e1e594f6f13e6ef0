// A tap the page sends while a banner slides in over what it tapped, in Chromium against the
// demo backend: on Export as PDF (opened from the settings), the frame the page shows is noted,
// the phone goes offline from the device panel and the App's offline banner slides in over the
// top of the screen, over the page's back button; then the tap the page sent on the back button
// with that earlier frame arrives. It reaches the back button, as the user saw it (the settings
// show again), though the newer frame has the banner over it.
//   node tap_frame_walk.mjs <host url> <out dir> <theme name>
// Output (one JSON line): {"covered" (the banner lies over the back button's middle), "reached"
// (the settings show after the tap), "shots", "errors"}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme } = walkArguments('tap_frame_walk.mjs', ['url', 'outDir', 'theme']);
const result = { covered: false, reached: false, shots: [], errors: [] };

await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result });
  const { page, settle, shoot, waitForText } = phone;
  await phone.open();
  await waitForText('tasks done', 30000);
  await phone.go('/activities-screen/settings-screen');
  await waitForText('Export Schedule as PDF');
  await phone.tap('Export Schedule as PDF', { line: true });
  await waitForText('Export as PDF');
  await settle();

  // What the page shows now: this frame, and the back button in it.
  const shownFrame = await phone.version();
  const back = await page.$eval('#screen [aria-label="Back"]', (el) => {
    const tappable = el.matches('[data-tap]') ? el : el.querySelector('[data-tap]') || el.closest('[data-tap]');
    return tappable.id;
  });

  // The banner slides in: the device goes offline.
  await page.click('#online-switch');
  await waitForText("You're offline", 15000);
  await settle();
  result.covered = await page.$eval(`#${back}`, (el) => {
    const r = el.getBoundingClientRect();
    const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return !!at && !el.contains(at);
  });
  await shoot({ step: 'banner over the back button' }, 'tap_frame_banner');

  // The tap the page sent on the back button of the frame it showed.
  await phone.send({ type: 'tap', id: back, fx: 0.5, fy: 0.5, frame: shownFrame });
  result.reached = await phone.hasText('Export Schedule as PDF', 10000) &&
                   !(await phone.text()).includes('Export as PDF');
  await shoot({ step: 'after the tap' }, 'tap_frame_after');
  await page.click('#online-switch');
});
