// Opens a page in Debian's Chromium, writes a PNG screenshot and prints what the test checks:
//   node screenshot.mjs <url> <out.png> [width] [height]
// Output (one JSON line): {"width", "height", "distinctColours", "elements", "iconFont", "fonts",
// "bytes"}; iconFont says whether the page's Material icon font loaded (icons are empty boxes
// otherwise); fonts lists the families of the page's web fonts that loaded.
import { launchChromium } from './chromium.mjs';
import { writeFileSync } from 'node:fs';

const [url, out, width = '393', height = '852'] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node screenshot.mjs <url> <out.png> [width] [height]');
  process.exit(2);
}

const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: Number(width), height: Number(height) } });
  await page.goto(url, { waitUntil: 'load' });
  // Icons are glyphs of a web font: shoot once it has loaded (or failed).
  const iconFont = await page.evaluate(async () => {
    try {
      const faces = await document.fonts.load("24px 'MaterialIcons'", '\ue5c5');
      await document.fonts.ready;
      return faces.length > 0;
    } catch {
      return false;
    }
  });
  const fonts = await page.evaluate(async () => {
    await document.fonts.ready;
    return [...new Set([...document.fonts].filter((f) => f.status === 'loaded').map((f) => f.family.replace(/["']/g, '')))];
  });
  const png = await page.screenshot({ fullPage: false });
  writeFileSync(out, png);
  // Decode the screenshot in the page itself to count colours: a blank page has one.
  const stats = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = img.width;
    canvas.height = img.height;
    const ctx = canvas.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const data = ctx.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length && colours.size < 1000; i += 4 * 7) {
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    }
    return { width: img.width, height: img.height, distinctColours: colours.size,
             elements: document.querySelectorAll('body *').length };
  }, png.toString('base64'));
  console.log(JSON.stringify({ ...stats, iconFont, fonts, bytes: png.length }));
} finally {
  await browser.close();
}
