// Downloads from the page land in a folder of the test's own, as a
// person's browser would save them: each test that downloads opens its
// page in a browser context whose downloads go to its folder, which both
// engines support (puppeteer's downloadBehavior: WebDriver BiDi's
// browser.setDownloadBehavior in Firefox).
import { mkdir, readdir, readFile, rm } from 'node:fs/promises';
import { join } from 'node:path';

import { WaitDeadlineMs } from './page_session.mjs';

// The name the page gives the transcript it offers for download.
export const TranscriptName = 'gauss-seidel-transcricao.txt';

export async function contextDownloadingInto(browser, folder) {
  await rm(folder, { recursive: true, force: true });
  await mkdir(folder, { recursive: true });
  return browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: folder } });
}

// The bytes of `name` in `folder` once the browser has finished saving it.
export async function downloaded(folder, name, timeoutMs = WaitDeadlineMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const files = await readdir(folder);
    const saving = files.some((file) => file.endsWith('.crdownload') || file.endsWith('.part'));
    if (files.includes(name) && !saving) return readFile(join(folder, name));
    await new Promise((wait) => setTimeout(wait, 50));
  }
  throw new Error(`${name} was not downloaded into ${folder}`);
}
