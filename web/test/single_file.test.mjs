// The single file, opened straight from the disk with no network: the
// file a teacher mails to a class. Any request that leaves the file is
// refused, and none may be made.
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { launchChromium } from './support/chromium.mjs';
import { PageSession, WaitDeadlineMs } from './support/page_session.mjs';
import { singleFilePath } from './support/paths.mjs';

let browser;

before(async () => {
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

test('the single file opened from file:// runs the program with nothing fetched from anywhere', async () => {
  const page = await browser.newPage();
  page.setDefaultTimeout(WaitDeadlineMs);
  const pageUrl = pathToFileURL(singleFilePath).href;
  const elsewhere = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (url === pageUrl || url.startsWith('data:')) {
      request.continue();
    } else {
      elsewhere.push(url);
      request.abort();
    }
  });
  await page.goto(pageUrl);
  const session = new PageSession(page);
  for (const [prompt, answer] of [
    [' Quantas Equacoes ? ', '2'], ['  1: ', '4'], ['  2: ', '1'], [' C: ', '9'],
    ['  1: ', '1'], ['  2: ', '3'], [' C: ', '5'], [' Fator de Relaxacao entre 0 e 2 ', '1'],
    [' Quantas Equacoes ? ', '0'],
  ]) {
    await session.waitForPrompt(prompt);
    await session.answer(answer);
  }

  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 0.');
  assert.match(await session.screen(), /\n {2}2\.00000 {2}1\.00000\n\n Quantas Equacoes \? 0$/);
  assert.deepEqual(elsewhere, []);
});
