// Debian's Chromium, headless, driven by puppeteer-core: found as
// $CHROMIUM or as chromium on PATH. Offline, its background connections are
// turned off; as root (never a user's case) it cannot start without
// --no-sandbox.
import { access, mkdtemp } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

async function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      try {
        await access(path);
        return path;
      } catch {
        // not here
      }
    }
  }
  throw new Error('Chromium not found: install it or name it in $CHROMIUM');
}

export async function launchChromium() {
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: await chromiumPath(),
    headless: true,
    args,
    userDataDir: await mkdtemp(join(tmpdir(), 'gauss-seidel-chromium-')),
    // A deadline for a browser that never starts, long enough for a busy machine.
    timeout: 120000,
  });
}
