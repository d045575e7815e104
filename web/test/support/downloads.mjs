// Downloads from the page land in a folder of the test's own, as a
// person's browser would save them.
import { mkdir, readdir, readFile, rm } from 'node:fs/promises';
import { join } from 'node:path';

import { WaitDeadlineMs } from './page_session.mjs';

export async function downloadsInto(browser, folder) {
  await rm(folder, { recursive: true, force: true });
  await mkdir(folder, { recursive: true });
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
}

// The bytes of `name` in `folder` once the browser has finished saving it.
export async function downloaded(folder, name, timeoutMs = WaitDeadlineMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const files = await readdir(folder);
    if (files.includes(name) && !files.some((file) => file.endsWith('.crdownload'))) return readFile(join(folder, name));
    await new Promise((wait) => setTimeout(wait, 50));
  }
  throw new Error(`${name} was not downloaded into ${folder}`);
}
