// The page's content security policy, on the site and in the single file
// opened from the disk: the page runs (every browser suite fails on a
// violation, policy_violations.mjs), and what it does not hold is refused
// and reported: an inline script without its hash, a script, a style
// sheet, a connection and a frame from another origin, a form sent away;
// the other origin, a server of the test's, never sees a request.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { browserSuite, ReadmeSession } from './support/answers.mjs';
import { CountPrompt, PageSession, WaitDeadlineMs } from './support/page_session.mjs';
import { singleFilePath } from './support/paths.mjs';
import { takeViolations } from './support/policy_violations.mjs';

const suite = browserSuite();
// What the policy must refuse, each tried on its own, and the directive
// its violation event names, in both engines.
const Refused = [
  ['a frame from another origin', 'frame-src'],
  ['an inline script without its hash', 'script-src-elem'],
  ['a script from another origin', 'script-src-elem'],
  ['a style sheet from another origin', 'style-src-elem'],
  ['a connection to another origin', 'connect-src'],
  ['a form sent to another origin', 'form-action'],
];

// Another origin, which counts the requests that reach it.
/** @type {{ server: import('node:http').Server, requests: string[], url: string }} */
const elsewhere = { server: createServer(), requests: [], url: '' };
before(async () => {
  elsewhere.server.on('request', (request, response) => {
    elsewhere.requests.push(request.url ?? '');
    response.end();
  });
  await new Promise((ready) => elsewhere.server.listen({ port: 0, host: '127.0.0.2' }, () => ready(null)));
  const address = /** @type {import('node:net').AddressInfo} */ (elsewhere.server.address());
  elsewhere.url = `http://127.0.0.2:${address.port}`;
});
after(() => new Promise((closed) => elsewhere.server.close(closed)));

// In the page: `attempt` (a name of Refused) tried; the directive its
// violation event names.
function tryRefused(attempt, elsewhere) {
  return new Promise((done) => {
    document.addEventListener('securitypolicyviolation', (event) => done(event.effectiveDirective), { once: true });
    const add = (tag, properties) => document.body.append(Object.assign(document.createElement(tag), properties));
    if (attempt === 'a frame from another origin') add('iframe', { src: `${elsewhere}/frame.html` });
    if (attempt === 'an inline script without its hash') add('script', { textContent: 'window.inlineRan = true;' });
    if (attempt === 'a script from another origin') add('script', { src: `${elsewhere}/script.js` });
    if (attempt === 'a style sheet from another origin')
      add('link', { rel: 'stylesheet', href: `${elsewhere}/style.css` });
    if (attempt === 'a connection to another origin') fetch(`${elsewhere}/data`).catch(() => {});
    if (attempt === 'a form sent to another origin') {
      const form = Object.assign(document.createElement('form'), { action: `${elsewhere}/form`, method: 'get' });
      document.body.append(form);
      try {
        form.submit();
      } catch {
        // Firefox throws besides reporting it.
      }
    }
  });
}

// The violations the tests' own watch saw, as many as `count`: they come
// apart from the page's answers, and may follow them.
async function violationsSeen(count) {
  const seen = [];
  const deadline = Date.now() + WaitDeadlineMs;
  while (seen.length < count && Date.now() < deadline) seen.push(...(await takeViolations()));
  return seen;
}

for (const [where, url] of /** @type {Array<[string, () => string]>} */ ([
  ['the site', () => suite.server.url],
  ['the single file', () => pathToFileURL(singleFilePath).href],
])) {
  test(`${where} runs the program under its policy, which refuses what the page does not hold`, async () => {
    const page = await suite.browser.newPage();
    await page.goto(url());
    const session = new PageSession(page);
    await session.answerAll([...ReadmeSession]);
    await session.waitForPrompt(CountPrompt);
    assert.match(await session.screen(), /\n {2}2\.00000 {2}1\.00000\n\n Quantas Equacoes \?$/);
    assert.deepEqual(await takeViolations(), []);

    for (const [attempt, directive] of Refused) {
      assert.equal(await page.evaluate(tryRefused, attempt, elsewhere.url), directive, attempt);
    }
    assert.equal(await page.evaluate(() => /** @type {any} */ (window).inlineRan), undefined);
    assert.deepEqual(elsewhere.requests, []);
    // Taken from the tests' own watch, so that the test does not fail on them.
    const seen = await violationsSeen(Refused.length);
    assert.equal(seen.length, Refused.length, seen.join('\n'));
    await page.close();
  });
}
