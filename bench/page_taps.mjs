// What a person feels on the host page, measured in headless Chromium against the built
// plannora-backend (demo seed) and plannora-host on loopback: the demo student signs in through
// the sign-in screen, then
//   - taps alternate the dashboard's "Exams" and "Tasks Due" chips, each timed from the pointer
//     press to the first change of the screen's DOM and to the next painted frame, with the
//     bytes of the frames the host sent for it; on the demo dashboard, then with `entries`
//     entries added for today (classes, tasks and exams, as in app_dashboard_frame_bench);
//   - the host's resident memory after its first frame and while it shows the busy day;
//   - `inputs` inputs across route changes: taps on the tab bar sent the moment the previous
//     route's first frame shows, and words typed into the search screen's field the moment it
//     shows; an input counts as lost when its effect never shows.
// As a baseline in the same run: a round trip of an empty POST /input and its answer.
// Run by hand (not part of the tests); the machine's load is printed with the figures.
//   node bench/page_taps.mjs [--build DIR] [--entries 200] [--taps 60] [--inputs 500]
// With PAGE_TAPS_TRACE=1 it also prints each tap's bytes, frames and times. On 2 cores:
//   taskset -c 0,1 node bench/page_taps.mjs ...
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync, readFileSync } from 'node:fs';
import { tmpdir, loadavg, cpus } from 'node:os';
import { join, resolve } from 'node:path';
import { signInThroughScreen } from '../tests/browser/walk.mjs';

// playwright-core is installed for the browser tests.
const require = createRequire(new URL('../tests/browser/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const options = { build: 'build-rel', entries: 200, taps: 60, inputs: 500 };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options)) {
    console.error('usage: node bench/page_taps.mjs [--build DIR] [--entries N] [--taps N] [--inputs N]');
    process.exit(2);
  }
  options[name] = name === 'build' ? process.argv[i + 1] : Number(process.argv[i + 1]);
}
const build = resolve(options.build);
const work = mkdtempSync(join(tmpdir(), 'plannora-page-taps-'));
const children = [];

// Starts a program that prints "listening on 127.0.0.1:PORT"; resolves with its port and output.
function start(program, args, env = {}) {
  return new Promise((done, fail) => {
    const child = spawn(program, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    children.push(child);
    let out = '';
    const timer = setTimeout(() => fail(new Error(`${program} did not start: ${out}`)), 30000);
    const read = (chunk) => {
      out += chunk;
      const m = out.match(/listening on 127\.0\.0\.1:(\d+)/);
      if (m) {
        clearTimeout(timer);
        done({ port: Number(m[1]), out, child });
      }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    child.on('exit', (code) => fail(new Error(`${program} exited (${code}): ${out}`)));
  });
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)] : NaN;
};
const summary = (values) => ({ p50: percentile(values, 50), p95: percentile(values, 95), max: Math.max(...values) });
const residentMb = (pid) => {
  const m = readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+) kB/);
  return m ? Number(m[1]) / 1024 : NaN;
};

const zone = 'Etc/UTC';
let browser = null;
try {
  const backend = await start(`${build}/backend/plannora-backend`,
                              ['--port', '0', '--db', join(work, 'backend.sqlite'), '--seed', 'demo']);
  const [, email, password] = backend.out.match(/demo account: (\S+) \/ (\S+)/);
  const api = async (method, path, body, token) => {
    const answer = await fetch(`http://127.0.0.1:${backend.port}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json', 'Time-Zone': zone, ...(token ? { Authorization: `Bearer ${token}` } : {}) },
      body: body ? JSON.stringify(body) : undefined,
    });
    if (!answer.ok) throw new Error(`${method} ${path}: ${answer.status} ${await answer.text()}`);
    return answer.json();
  };
  const token = (await api('POST', '/auth/login', { email, password })).data.accessToken;

  // A phone the student used before, signed out: no first-run pages, no assistant intro, the
  // privacy and consent questions answered (outside the GDPR region, as the browser tests do).
  const dataDir = join(work, 'phone');
  execFileSync('mkdir', ['-p', dataDir]);
  execFileSync('sqlite3', [join(dataDir, 'preferences.sqlite'),
    'CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);' +
    "INSERT INTO preferences VALUES ('first_run','bool',0),('__pomodoro_them_mode__','string','light')," +
    "('__vexa_intro_seen__','bool',1),('consent_privacy_screen_shown','bool',1),('consent_gdpr_given','bool',1)," +
    "('consent_gdpr_responded','bool',1),('consent_att_responded','bool',1);"]);
  const host = await start(`${build}/host/plannora-host`,
                           ['--port', '0', '--data-dir', dataDir, '--backend', `http://127.0.0.1:${backend.port}`],
                           { TZ: zone });

  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  // The bytes of the frames the host sends, as the page receives them.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  let frameBytes = 0, frames = 0, wholeFrames = 0;
  cdp.on('Network.eventSourceMessageReceived', (m) => {
    frameBytes += m.data.length + m.eventName.length;
    ++frames;
    if (m.eventName === 'screen') ++wholeFrames;
  });

  await page.goto(`http://127.0.0.1:${host.port}/`, { waitUntil: 'load' });
  const firstFrameMb = residentMb(host.child.pid);
  const signIn = {};
  if (!await signInThroughScreen(page, email, password, signIn)) throw new Error(`sign-in failed: ${signIn.reason}`);

  const settle = (quietMs = 500) => page.waitForFunction((quiet) => {
    const now = Number(document.querySelector('#screen').dataset.version);
    const seen = window.benchSettle || { version: -1, since: 0 };
    if (seen.version !== now) {
      window.benchSettle = { version: now, since: performance.now() };
      return false;
    }
    return performance.now() - seen.since > quiet;
  }, quietMs, { timeout: 60000, polling: 50 });
  const screenBytes = () => page.$eval('#screen', (el) => el.innerHTML.length);

  // In the page: the press, the first change of the screen's DOM after it, and the first frame
  // painted after that change (a task queued from the next animation frame runs after its paint).
  await page.evaluate(() => {
    const screen = document.getElementById('screen');
    window.benchTap = null;
    screen.addEventListener('pointerdown', () => { window.benchTap = { press: performance.now() }; }, true);
    new MutationObserver(() => {
      const tap = window.benchTap;
      if (!tap || tap.changed) return;
      tap.changed = performance.now();
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { tap.painted = performance.now(); };
        channel.port2.postMessage(0);
      });
    }).observe(screen, { subtree: true, childList: true, attributes: true, characterData: true });
  });

  // A chip by its label ("Exam"/"Exams", "Task Due"/"Tasks Due"), once the dashboard shows it.
  const chipAt = async (pattern) => {
    const find = (p) => {
      const chip = [...document.querySelectorAll('#screen [data-tap]')]
        .filter((el) => new RegExp(p).test((el.innerText || '').trim()))
        .sort((a, b) => a.innerText.length - b.innerText.length)[0];
      if (!chip) return null;
      const r = chip.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    };
    await page.waitForFunction(find, pattern, { timeout: 30000 }).catch(() => {});
    return page.evaluate(find, pattern);
  };

  const tapChips = async (count) => {
    const changed = [], painted = [], bytes = [], frameCounts = [], wholeCounts = [];
    for (let i = 0; i < count; ++i) {
      const at = await chipAt(i % 2 === 0 ? '^Exams?\\b' : '^Tasks? Due\\b');
      if (!at) throw new Error(`no chip to tap on: ${(await page.$eval('#screen', (el) => el.innerText)).slice(0, 600)}`);
      frameBytes = 0;
      frames = 0;
      wholeFrames = 0;
      await page.mouse.click(at.x, at.y);
      await page.waitForFunction(() => window.benchTap?.painted, null, { timeout: 20000 });
      await settle(400);
      const tap = await page.evaluate(() => window.benchTap);
      changed.push(tap.changed - tap.press);
      painted.push(tap.painted - tap.press);
      bytes.push(frameBytes);
      frameCounts.push(frames);
      wholeCounts.push(wholeFrames);
      if (process.env.PAGE_TAPS_TRACE) console.log(`tap ${i}: ${frameBytes} bytes in ${frames} frames, changed ${(tap.changed - tap.press).toFixed(1)} ms, painted ${(tap.painted - tap.press).toFixed(1)} ms, at ${(tap.press / 1000).toFixed(2)} s`);
    }
    return { changed: summary(changed), painted: summary(painted), bytesPerTap: summary(bytes),
             framesPerTap: summary(frameCounts), wholeFramesPerTap: summary(wholeCounts) };
  };

  // The baseline: an empty input's round trip from the page.
  const baseline = await page.evaluate(async () => {
    const times = [];
    for (let i = 0; i < 60; ++i) {
      const t0 = performance.now();
      await fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                              body: JSON.stringify({ type: 'lifecycle', state: 'resumed' }) });
      times.push(performance.now() - t0);
    }
    return times;
  });

  await settle();
  const demo = { screenBytes: await screenBytes(), ...(await tapChips(options.taps)) };

  // The busy day: entries from 06:00 on, a few minutes apart; the dashboard reloads on resume.
  const subjects = (await api('GET', '/user-subject/', null, token)).data;
  const today = new Date().toISOString().slice(0, 10);
  const at = (minute) => `${today}T${String(Math.floor(minute / 60) % 24).padStart(2, '0')}:${String(minute % 60).padStart(2, '0')}:00.000`;
  for (let i = 0; i < options.entries; ++i) {
    const start = 6 * 60 + (i * 4) % (17 * 60);
    const kind = ['CLASS', 'CLASS', 'CLASS', 'TASK', 'EXAM'][i % 5];
    const entry = { entity_type: kind, type: 'ONCE', subject_id: subjects[i % subjects.length].id };
    if (kind === 'TASK') Object.assign(entry, { due_date: at(start), task_has_time: true, meta_data: { title: `Worksheet ${i}` } });
    else Object.assign(entry, { start_time: at(start), end_time: at(start + 45), meta_data: { room: `Room ${100 + i}`, title: kind === 'EXAM' ? `Test ${i}` : undefined } });
    await api('POST', '/user-schedule', entry, token);
  }
  const send = (message) => page.evaluate((m) => fetch('/input', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                                                  body: JSON.stringify(m) }), message);
  await send({ type: 'lifecycle', state: 'paused' });
  await send({ type: 'lifecycle', state: 'resumed' });
  // The reloaded day comes in one frame; the dashboard builds the rows in view, so a worksheet
  // or two of them show.
  await page.waitForFunction(() => /Worksheet \d+/.test(document.querySelector('#screen').innerText), null,
                             { timeout: 60000 }).catch(() => {});
  await settle();
  const busyDayMb = residentMb(host.child.pid);
  const busy = { screenBytes: await screenBytes(), ...(await tapChips(options.taps)) };

  // Inputs across route changes: each sent the moment the screen it needs shows.
  const lost = [];
  let inputs = 0;
  // Each tab and what its screen shows (visible text, or an element's label).
  const tabs = [['Calendar', { label: 'Open menu' }], ['Apps', { text: 'Tests and exams coming up' }],
                ['Home', { text: 'tasks done' }]];
  const shows = (what) => page.waitForFunction((w) => (w.label
    ? !!document.querySelector(`#screen [aria-label="${w.label}"]`)
    : (document.querySelector('#screen').innerText || '').includes(w.text)), what, { timeout: 10000, polling: 'raf' })
    .then(() => true, () => false);
  const shownText = async () => JSON.stringify((await page.$eval('#screen', (el) => el.innerText)).slice(0, 200));
  const tapLabel = async (label) => {
    const spot = await page.evaluate((l) => {
      const el = document.querySelector(`#screen [aria-label="${l}"]`);
      if (!el) return null;
      // A label may sit on a box without size of its own (its content is drawn by its children).
      const r = [el, ...el.querySelectorAll('*')].map((e) => e.getBoundingClientRect()).find((b) => b.width > 0 && b.height > 0);
      return r ? { x: r.left + r.width / 2, y: r.top + r.height / 2 } : null;
    }, label);
    if (spot) await page.mouse.click(spot.x, spot.y);
    return !!spot;
  };
  while (inputs < options.inputs) {
    // Taps on the tab bar, each sent the moment the screen before it shows.
    for (const [tab, what] of tabs) {
      ++inputs;
      if (!await tapLabel(tab)) lost.push(`tap on ${tab}: no tab bar`);
      else if (!await shows(what)) lost.push(`tap on ${tab}: the screen shows ${await shownText()}`);
    }
    // A word typed into the search screen's field the moment it shows, then home again.
    await send({ type: 'route', location: '/home-screen/search_screen_route' });
    const field = await page.waitForSelector('#screen input', { timeout: 10000 }).catch(() => null);
    if (!field) {
      lost.push('no search field');
      continue;
    }
    const word = `w${inputs}`;
    await field.click().catch(() => {});
    await page.keyboard.type(word);
    inputs += word.length + 1;  // the click and the keys
    // The App has the word when the screen it draws holds it (the page leaves the focused
    // field's value attribute to the user while typing, so the page's DOM cannot tell).
    const typed = await page.waitForFunction((w) => fetch('/screen').then((r) => r.json())
      .then((frame) => (frame.html || '').includes(`value="${w}"`)), word, { timeout: 10000, polling: 100 })
      .then(() => true, () => false);
    if (!typed) lost.push(`typed "${word}": the page's fields hold ${await page.$$eval('#screen input', (els) => JSON.stringify(els.map((el) => el.value)))}`);
    await send({ type: 'route', location: '/home-screen' });
    await shows({ label: 'Home' });
  }

  const load = loadavg();
  const result = {
    machine: { cpus: cpus().length, load1: load[0], load5: load[1] },
    baselineInputRoundTripMs: summary(baseline),
    hostResidentMbAfterFirstFrame: firstFrameMb,
    hostResidentMbShowingTheBusyDay: busyDayMb,
    demo, busy,
    inputsAcrossRouteChanges: { inputs, lost: lost.length, which: lost.slice(0, 10) },
    errors,
  };
  const ms = (s) => `p50 ${s.p50.toFixed(1)} ms, p95 ${s.p95.toFixed(1)} ms, max ${s.max.toFixed(1)} ms`;
  for (const [name, r] of [['demo dashboard', demo], [`${options.entries}-entry dashboard`, busy]]) {
    console.log(`${name} (${(r.screenBytes / 1024).toFixed(0)} KB of screen): press -> DOM change ${ms(r.changed)}; ` +
                `press -> painted ${ms(r.painted)}; bytes per tap p50 ${(r.bytesPerTap.p50 / 1024).toFixed(1)} KB, ` +
                `max ${(r.bytesPerTap.max / 1024).toFixed(1)} KB; frames per tap p50 ${r.framesPerTap.p50} ` +
                `(whole: max ${r.wholeFramesPerTap.max})`);
  }
  console.log(`host memory: ${firstFrameMb.toFixed(1)} MB after the first frame, ${busyDayMb.toFixed(1)} MB showing the ` +
              `${options.entries}-entry day`);
  console.log(`baseline: empty input round trip ${ms(result.baselineInputRoundTripMs)}`);
  console.log(`inputs across route changes: ${inputs}, lost ${lost.length}`);
  console.log(`load average ${load.map((l) => l.toFixed(1)).join(' ')} on ${cpus().length} cores`);
  console.log(JSON.stringify(result));
} finally {
  await browser?.close();
  for (const child of children) child.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
}
