// Debian's Chromium as every walk starts it: headless, and with nothing of its own going to the
// network (no updates, sync or background requests), so a walk sees only its page's traffic.
// (One process for the whole browser, --single-process, costs more CPU across the walks, not less.)
import { chromium } from 'playwright-core';

export const launchChromium = () =>
  chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
