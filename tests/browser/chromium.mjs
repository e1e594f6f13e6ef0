// Debian's Chromium as every walk starts it: headless, and with nothing of its own going to the
// network (no updates, sync or background requests), so a walk sees only its page's traffic.
// The headless shell (Chromium's page engine without the browser around it) draws the page the
// same way for about a third less CPU time than the whole browser run headless; the whole browser
// is used where the shell is not installed. CHROMIUM_PATH chooses another.
// (One process for the whole browser, --single-process, costs more CPU across the walks, not less.)
// A walk that looks at a document in the browser's own PDF viewer asks for `pdfViewer`: only the
// whole browser has one.
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';

const shell = '/usr/bin/chromium-headless-shell';

export const launchChromium = ({ pdfViewer = false } = {}) =>
  chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || (existsSync(shell) && !pdfViewer ? shell : '/usr/bin/chromium'),
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
