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
// "controls": [{"route", "role", "name", "state", "marked"}], "errors"}. The axe run also lists, as
// findings of its own ("tap-area-without-role"), elements that take taps but say nothing to
// assistive technology.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { named as namedSelector, openPhone, runWalk, walkArguments } from './walk.mjs';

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
  // The controls under #screen a reader reaches, role by role (the device panel is no part):
  // each with the state the reader reads ("state") and the states its element carries ("marked",
  // from its aria-pressed, aria-expanded and aria-haspopup), so that a state the page gives is
  // checked to reach the reader.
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
        let marked = '';
        if (n.backendDOMNodeId) {
          const { node } = await cdp.send('DOM.describeNode', { backendNodeId: n.backendDOMNodeId });
          const attrs = node.attributes || [];
          for (let i = 0; i + 1 < attrs.length; i += 2) {
            const m = /^aria-(pressed|expanded|haspopup)$/.exec(attrs[i]);
            if (m) marked += `${marked ? ' ' : ''}${m[1]}=${attrs[i + 1]}`;
          }
        }
        result.controls.push({ route, role, name: n.name?.value ?? '', state, marked });
      }
    }
    // What takes the keyboard's focus yet has no role of a control: a reader reaches it without
    // learning what it is (a scroll view takes the focus to be scrolled, and says so by itself).
    const roleless = await page.evaluate((roles) => {
      const out = [];
      for (const el of document.querySelectorAll('#screen [tabindex]')) {
        if (el.closest('[inert]') || el.closest('[aria-hidden="true"]') || el.hasAttribute('data-scroll')) continue;
        if (Number(el.getAttribute('tabindex')) < 0 || ['INPUT', 'TEXTAREA', 'SELECT'].includes(el.tagName)) continue;
        const r = el.getBoundingClientRect();
        if (r.width < 1 || r.height < 1 || getComputedStyle(el).visibility === 'hidden') continue;
        if (roles.includes(el.getAttribute('role'))) continue;
        out.push({ role: el.getAttribute('role') || '', name: el.getAttribute('aria-label') || (el.innerText || '').trim(),
                   html: el.outerHTML.slice(0, 200) });
      }
      return out;
    }, [...kControls]);
    for (const c of roleless) result.controls.push({ route, role: c.role, name: c.name, state: '', marked: '', html: c.html });
  };

  // What takes taps on the screen yet says nothing to assistive technology: no role, holding no
  // control, and no page-wide area (a barrier, a form's keyboard-closing area). Each is a control
  // that needs a name.
  const unnamedTapAreas = () => page.evaluate(() => {
    const screen = document.querySelector('#screen').getBoundingClientRect();
    const out = [];
    for (const el of document.querySelectorAll('#screen [data-tap]')) {
      if (el.hasAttribute('role') || el.closest('[inert]') || el.closest('[aria-hidden="true"]')) continue;
      const r = el.getBoundingClientRect();
      if (r.width < 1 || r.height < 1 || getComputedStyle(el).visibility === 'hidden') continue;
      if (r.width * r.height >= 0.25 * screen.width * screen.height) continue;
      if (el.querySelector('[tabindex]:not([tabindex="-1"]), input, textarea')) continue;
      out.push(Array.from(el.outerHTML).slice(0, 240).join(''));
    }
    return out;
  });

  // Signed out first, for the sign-in and sign-up screens a reader reads.
  if (mode === 'reader')
    for (const route of routes.filter((r) => r.endsWith('/login-screen') || r.endsWith('/register-screen'))) {
      const before = await phone.version();
      await phone.go(route);
      await phone.newerFrame(before, 10000);
      await phone.settle();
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
      // The screen is read once the App drew the route: a quiet moment before its first frame
      // would read the screen before.
      const before = mode === 'reader' ? await phone.version() : 0;
      await page.selectOption('#route-menu', route);
      await page.click('#route-form button[type=submit]');
      if (mode === 'reader') await phone.newerFrame(before, 10000);
      await settle();
      if (mode === 'reader') {
        if (route.endsWith('/login-screen') || route.endsWith('/register-screen')) continue;  // read signed out
        await readControls(route);
        // A welcome card over the screen (the schedule's tour) is read, then skipped, and the
        // screen under it read too.
        if (await page.$(namedSelector('Skip'))) {
          const shown = await phone.version();
          await phone.tapLabel('Skip');
          await phone.newerFrame(shown, 10000);
          await settle();
          await readControls(route);
        }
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
        const unnamed = await unnamedTapAreas();
        if (unnamed.length)
          found.push({ id: 'tap-area-without-role', impact: 'serious', help: 'A tap area is no control to assistive technology',
                       nodes: unnamed.map((html) => ({ html })) });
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
