// Opens every route of the App's route table through the host page's route menu and saves one
// PNG of the phone per route, named after the route ("/home-screen/search_screen_route" ->
// "home-screen__search_screen_route.png").
//   node route_gallery.mjs <host url> <out dir> [<shard> <shards> [<e-mail> <password>]]
// With a shard, only every <shards>-th route from the <shard>-th on is opened, so that several
// hosts can share the table (each walk stays well inside its time-out). With an e-mail and a
// password the student first signs in through the sign-in screen, so the screens
// show that account's data.
// Output (one JSON line): {"routes": n (the whole table), "shots": [{"route", "file", "texts", "blank", "error"}],
// "errors": [page errors], "busy": [routes still drawing new frames after 4 s]}; blank: the
// screen shows no text and no picture; error: the router's unknown-route page ("Page Not Found")
// or an error screen. A sign-in that fails is one of the errors.
import { join } from 'node:path';
import { openPhone, runWalk, signInThroughScreen } from './walk.mjs';

const [url, outDir, shardArg = '0', shardsArg = '1', email, password] = process.argv.slice(2);
const shard = Number(shardArg);
const shards = Number(shardsArg);
if (!url || !outDir || !(shards >= 1) || !(shard >= 0 && shard < shards)) {
  console.error('usage: node route_gallery.mjs <host url> <out dir> [<shard> <shards> [<e-mail> <password>]]');
  process.exit(2);
}

const fileFor = (route) => `${route.replace(/^\//, '').replace(/[/?&=]+/g, '__').replace(/[^A-Za-z0-9_.-]/g, '_') || 'root'}.png`;

const result = { routes: 0, shots: [], errors: [], busy: [] };
await runWalk(result, async (browser) => {
  // A frame is settled once no newer one arrived for a moment (page transitions animate). A
  // screen that keeps animating (a shimmer while it loads, a running timer) never goes quiet:
  // after 4 s its current frame is taken as it is, and the route is listed as busy. A jump waits
  // for the frame drawn after it first (none comes when the route shows the same page again).
  const phone = await openPhone(browser, url, { outDir, result, quiet: 250, settleTimeout: 4000, lenient: true,
                                                shotTexts: 6, errorPrefix: '' });
  const { page } = phone;
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });
  await page.waitForFunction(() => document.querySelectorAll('#route-menu option').length > 0, null, { timeout: 10000 });
  const routes = await page.$$eval('#route-menu option', (options) => options.map((o) => o.value));
  result.routes = routes.length;
  if (email) {
    const signIn = {};
    if (!await signInThroughScreen(page, email, password, signIn)) result.errors.push(`sign-in failed: ${signIn.reason}`);
  }

  for (const route of routes.filter((_, i) => i % shards === shard)) {
    const before = await phone.version();
    await page.selectOption('#route-menu', route);
    await page.click('#route-form button[type=submit]');
    await phone.newerFrame(before, 1500);
    if (!(await phone.settle())) result.busy.push(route);
    const look = await page.$eval('#screen', (el) => ({
      texts: (el.innerText || '').split('\n').map((t) => t.trim()).filter(Boolean).slice(0, 6),
      pictures: el.querySelectorAll('img, svg, [style*="background-image"]').length,
    }));
    const file = fileFor(route);
    await page.locator('#phone').screenshot({ path: join(outDir, file) });
    const text = look.texts.join(' ');
    result.shots.push({
      route, file, texts: look.texts,
      blank: look.texts.length === 0 && look.pictures === 0,
      // The walk is signed in as the demo student: a parent's page asking the backend for the
      // parent's students is refused, and shows the parent portal's own "Couldn't load this" card.
      // That card is the page working, not the App's error screen.
      error: /Page Not Found|Something went wrong|Exception/i.test(text) &&
        !(route.startsWith('/parent-portal-') && look.texts.includes("Couldn't load this")),
    });
  }
}, { screenOnError: false });
