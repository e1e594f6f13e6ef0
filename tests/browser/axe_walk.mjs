// axe-core over every route of the App's route table (the device panel's route menu), signed in
// as one account, in the theme the phone was given: the critical and serious violations per
// route, and the colour-contrast findings apart (with their colours and ratios, for the pairs
// the design fixes). A route that needs another account or data shows what it shows.
// With "reader", Chromium's accessibility tree of the routes named (a comma-separated list, each
// matched as the end of a route) instead: every control with its role, name and state.
//   node axe_walk.mjs <host url> <out dir> <theme> <e-mail> <password> axe [<first route> <step>]
//   node axe_walk.mjs <host url> <out dir> <theme> <e-mail> <password> reader <routes>
// Output (one JSON line): {"routes": n, "visited": n, "violations": [{"route", "id", "impact",
// "help", "nodes": [html]}], "contrast": [{"route", "fg", "bg", "ratio", "expected", "html"}],
// "controls": [{"route", "role", "name", "state"}], "errors"}.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { openPhone, runWalk, walkArguments } from './walk.mjs';

const require = createRequire(import.meta.url);
const { url, outDir, theme, email, password, mode } =
  walkArguments('axe_walk.mjs', ['url', 'outDir', 'theme', 'email', 'password', 'mode']);
const [firstArg = '0', stepArg = '1'] = mode === 'reader' ? ['0', '1'] : process.argv.slice(8);
const first = Number(firstArg), step = Number(stepArg);
const named = mode === 'reader' ? (process.argv[8] || '').split(',').filter(Boolean) : [];
const result = { routes: 0, visited: 0, violations: [], contrast: [], controls: [], errors: [] };

// Roles a person operates, and what each must say of its state.
const kControls = new Set(['button', 'link', 'switch', 'checkbox', 'tab', 'option', 'textbox', 'slider',
                           'combobox', 'radio', 'searchbox', 'spinbutton', 'menuitem']);

await runWalk(result, async (browser) => {
  const phone = await openPhone(browser, url, { theme, outDir, result });
  const { page } = phone;
  await phone.open();
  const table = await page.$$eval('#route-menu option', (options) => options.map((o) => o.value));
  result.routes = table.length;
  const routes = named.length ? table.filter((r) => named.some((n) => r.endsWith(n))) : table;
  const cdp = mode === 'reader' ? await page.context().newCDPSession(page) : null;
  if (cdp) await cdp.send('Accessibility.enable');
  // The controls under #screen a reader reaches, role by role (the device panel is no part).
  const readControls = async (route) => {
    await phone.settle().catch(() => {});
    const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#screen' });
    for (const role of kControls) {
      const { nodes } = await cdp.send('Accessibility.queryAXTree', { nodeId, role });
      for (const n of nodes) {
        if (n.ignored) continue;
        const props = Object.fromEntries((n.properties || []).map((p) => [p.name, p.value?.value]));
        if (props.hidden) continue;
        const state = ['checked', 'pressed', 'selected', 'disabled', 'expanded'].filter((k) => k in props)
          .map((k) => `${k}=${props[k]}`).join(' ');
        result.controls.push({ route, role, name: n.name?.value ?? '', state });
      }
    }
  };

  // Signed out first, for the sign-in and sign-up screens a reader reads.
  if (mode === 'reader')
    for (const route of routes.filter((r) => r.endsWith('/login-screen') || r.endsWith('/register-screen'))) {
      await phone.go(route);
      await readControls(route);
    }
  await phone.signIn(email, password);
  await phone.waitForAny(['Home', 'Today', 'Profile', 'Calendar'], 20000);
  // The page's content security policy allows no script tag of another origin or inline: axe
  // comes in through the DevTools protocol instead.
  await page.evaluate(readFileSync(require.resolve('axe-core'), 'utf8'));

  // A screen that keeps animating never goes quiet: after a moment it is taken as it is.
  const settle = () => page.waitForFunction(() => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.plannoraSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.plannoraSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > 300;
  }, null, { timeout: 4000, polling: 50 }).catch(() => {});

  for (let i = first; i < routes.length; i += step) {
    const route = routes[i];
    try {
      await page.selectOption('#route-menu', route);
      await page.click('#route-form button[type=submit]');
      await settle();
      if (mode === 'reader') {
        if (route.endsWith('/login-screen') || route.endsWith('/register-screen')) continue;  // read signed out
        await readControls(route);
      } else {
        const found = await page.evaluate(async () => {
          // The App's screen, not the device panel around it.
          const r = await window.axe.run({ include: ['#screen'] }, { resultTypes: ['violations'] });
          return r.violations.filter((v) => v.impact === 'critical' || v.impact === 'serious').map((v) => ({
            id: v.id, impact: v.impact, help: v.help,
            // Cut by characters, not UTF-16 units: half an emoji is no JSON a strict reader takes.
            nodes: v.nodes.map((n) => ({ html: Array.from(n.html).slice(0, 240).join(''), data: n.any?.[0]?.data ?? null })),
          }));
        });
        for (const v of found) {
          if (v.id === 'color-contrast') {
            for (const n of v.nodes)
              result.contrast.push({ route, fg: n.data?.fgColor, bg: n.data?.bgColor, ratio: n.data?.contrastRatio,
                                     expected: n.data?.expectedContrastRatio, html: n.html });
          } else {
            result.violations.push({ route, id: v.id, impact: v.impact, help: v.help, nodes: v.nodes.map((n) => n.html) });
          }
        }
      }
      ++result.visited;
    } catch (e) {
      result.errors.push(`${route}: ${e}`);
    }
  }
});
