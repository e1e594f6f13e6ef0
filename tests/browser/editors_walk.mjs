// A signed-in student opens each entry edit screen through the host page's route menu; one PNG
// of the phone per screen goes into <out dir>, named "<theme>_<route>.png".
//   node editors_walk.mjs <host url> <out dir> <theme>
// Output (one JSON line): {"shots": [{"route", "file", "texts"}], "errors": [page errors]}.
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const { url, outDir, theme } = walkArguments('editors_walk.mjs', ['url', 'outDir', 'theme']);
// Each edit screen and the title it shows.
const screens = [['/update-holiday-edit-screen', 'Update '], ['/update-exam-screen', 'Update Exam'],
                 ['/update-task-screen', 'Update Task'], ['/update-xtra-screen', 'Update Activity']];

const result = { shots: [], errors: [] };
await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result, shotTexts: 10, signInFromEnv: true,
                                                shotName: (route, th) => `${th}_${route.replace(/^\//, '')}.png` });
  await phone.open();
  for (const [route, title] of screens) {
    await phone.go(route);
    await phone.waitForText(title, 10000);
    await phone.shoot(route, route);
  }
});
