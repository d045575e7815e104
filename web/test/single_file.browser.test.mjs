// The single file, opened straight from the disk with no network: the
// file a teacher mails to a class. Any request that leaves the file is
// refused, and none may be made; the program runs in its worker all the
// same, and the notices are in the file. The first run's worker decodes
// the module's base64 itself with the browser's decoder; a browser without
// one has the page decode it and post the bytes to the worker.
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { ReadmeSession } from './support/answers.mjs';
import { launchBrowser } from './support/browser.mjs';
import { CountPrompt, PageSession, WaitDeadlineMs } from './support/page_session.mjs';
import { singleFilePath } from './support/paths.mjs';

let browser;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

// Each way the module may reach the first run's worker: what the page is
// made to lack before it loads.
const Decoders = [
  ["with the browser's base64 decoder", () => {}],
  ["without a base64 decoder of the browser's", () => Reflect.deleteProperty(Uint8Array, 'fromBase64')],
];

for (const [decoder, lack] of Decoders) {
  test(`the single file opened from file:// runs the program with nothing fetched from anywhere, ${decoder}`, async () => {
    const page = await browser.newPage();
    page.setDefaultTimeout(WaitDeadlineMs);
    await page.setViewport({ width: 1440, height: 900 });
    await page.evaluateOnNewDocument(lack);
    const pageUrl = pathToFileURL(singleFilePath).href;
    const elsewhere = [];
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      const url = request.url();
      if (url === pageUrl || url.startsWith('data:') || url.startsWith('blob:')) {
        request.continue();
      } else {
        elsewhere.push(url);
        request.abort();
      }
    });
    await page.goto(pageUrl);
    const session = new PageSession(page);
    await session.answerAll([...ReadmeSession, [CountPrompt, '0']]);

    assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 0.');
    assert.match(await session.screen(), /\n {2}2\.00000 {2}1\.00000\n\n Quantas Equacoes \? 0$/);
    assert.match(await session.caption(), /Acomodou-se na varredura 6/);
    assert.deepEqual(elsewhere, []);

    await page.click('#notices summary');
    assert.match(await page.$eval('#notices pre', (element) => element.textContent), /==== @xterm\/xterm /);
    await page.close();
  });
}
