// The browser a suite runs in, headless, driven by puppeteer-core:
// $GAUSS_SEIDEL_BROWSER names it, chromium (the default) or firefox.
// Debian's Chromium is found as $CHROMIUM or chromium on PATH, offline,
// its background connections turned off, and as root (never a user's
// case) with --no-sandbox, without which it cannot start; Debian's
// firefox-esr as $FIREFOX or firefox-esr on PATH, driven through WebDriver
// BiDi. The tests use nothing of the Chrome DevTools Protocol, which Firefox
// does not speak, but for the one figure only Chromium gives (the page's
// heap, in the long run of downloads.browser.test.mjs). Every page opened
// is watched for violations of the page's content security policy
// (policy_violations.mjs).
import { access, mkdtemp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { watchViolations } from './policy_violations.mjs';

export const browserName = process.env.GAUSS_SEIDEL_BROWSER ?? 'chromium';

async function onPath(names) {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      const path = join(dir, name);
      try {
        await access(path);
        return path;
      } catch {
        // not here
      }
    }
  }
  return null;
}

async function executable() {
  if (browserName === 'firefox') {
    const path = process.env.FIREFOX ?? (await onPath(['firefox-esr', 'firefox']));
    if (!path) throw new Error('Firefox not found: install firefox-esr or name it in $FIREFOX');
    return path;
  }
  const path = process.env.CHROMIUM ?? (await onPath(['chromium', 'chromium-browser']));
  if (!path) throw new Error('Chromium not found: install it or name it in $CHROMIUM');
  return path;
}

export async function launchBrowser() {
  const options = {
    executablePath: await executable(),
    headless: true,
    userDataDir: await mkdtemp(join(tmpdir(), `gauss-seidel-${browserName}-`)),
    // A deadline for a browser that never starts, long enough for a busy machine.
    timeout: 120000,
    protocolTimeout: 180000,
  };
  if (browserName === 'firefox') {
    return watchViolations(await puppeteer.launch({ ...options, browser: 'firefox' }));
  }
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return watchViolations(await puppeteer.launch({ ...options, args }));
}
