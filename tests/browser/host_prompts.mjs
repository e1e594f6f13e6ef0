// The device panel's dialogs in Debian's Chromium: each kind of prompt the host's device services
// open is drawn beside the phone, and the person's choice goes back as the prompt's answer. The
// prompts are handed to the panel as the host's frames carry them; the answers and uploads go
// to the real host.
//   node host_prompts.mjs <url> <picture file> <out.png>
// Output (one JSON line): {"titles", "fileAccept", "answers": [{id, answer}], "offlineLabel", "errors"}
import { launchChromium } from './chromium.mjs';

const [url, picture, out] = process.argv.slice(2);
if (!url || !picture || !out) {
  console.error('usage: node host_prompts.mjs <url> <picture file> <out.png>');
  process.exit(2);
}

const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 1400, height: 960 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const answers = [];
  page.on('request', (request) => {
    if (request.method() !== 'POST') return;
    const path = new URL(request.url()).pathname;
    if (path === '/prompt') answers.push(JSON.parse(request.postData()));
  });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#screen .pl-screen', { timeout: 20000 });

  const prompts = [
    { id: 901, kind: 'image', details: { source: 'gallery' } },
    { id: 902, kind: 'permission', details: { permission: 'camera' } },
    { id: 903, kind: 'open-url', details: { uri: 'mailto:help@plannora.app', mode: 'externalApplication' } },
    { id: 904, kind: 'share', details: { text: 'Join me on Plannora' } },
    { id: 905, kind: 'review', details: {} },
    { id: 906, kind: 'file', details: { groups: [{ label: 'Zip Files', extensions: ['zip'] }], multiple: false } },
  ];
  await page.evaluate(async (list) => {
    const { showPanel } = await import('/panel.js');
    showPanel({ online: true, clipboard: 'https://plannora.app/i/42', prompts: list });
  }, prompts);
  const titles = await page.$$eval('#prompts .prompt h3', (els) => els.map((e) => e.textContent));
  const clipboard = await page.$eval('#clipboard', (el) => (el.hidden ? null : el.querySelector('output').textContent));
  const fileAccept = await page.$eval('[data-prompt-id="906"] input[type=file]', (el) => el.accept);
  await page.screenshot({ path: out });

  // Each choice is one POST /prompt (a picture is uploaded first).
  const choose = async (selector) => {
    await Promise.all([page.waitForResponse((r) => new URL(r.url()).pathname === '/prompt', { timeout: 5000 }),
                       page.click(selector)]);
  };
  await page.setInputFiles('[data-prompt-id="901"] input[type=file]', picture);
  await choose('[data-prompt-id="901"] button.primary');
  await choose('[data-prompt-id="902"] button:has-text("Don’t Allow")');
  await choose('[data-prompt-id="903"] button:has-text("Cancel")');
  await choose('[data-prompt-id="904"] button:has-text("Done")');
  await page.click('[data-prompt-id="905"] .stars button:nth-child(4)');
  await choose('[data-prompt-id="905"] button:has-text("Submit")');
  await choose('[data-prompt-id="906"] button:has-text("Cancel")');

  // The connectivity switch goes to the host, which shows the new state in the next frame.
  await page.click('#online-switch');
  await page.waitForFunction(() => document.body.classList.contains('offline'), null, { timeout: 5000 });
  const offlineLabel = await page.textContent('#online-label');

  console.log(JSON.stringify({ titles, clipboard, fileAccept, answers, offlineLabel, errors }));
} finally {
  await browser.close();
}
