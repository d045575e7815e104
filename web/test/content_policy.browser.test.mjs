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
import { CountPrompt, PageSession } from './support/page_session.mjs';
import { singleFilePath } from './support/paths.mjs';
import { takeViolations } from './support/policy_violations.mjs';

const suite = browserSuite();
// The directives named, in both engines (Firefox names the frame's once it
// has reached the other origin's server, which it then does not ask).
const Refused = ['connect-src', 'form-action', 'frame-src', 'script-src-elem', 'script-src-elem', 'style-src-elem'];

// Another origin, which counts the requests that reach it.
const elsewhere = { server: createServer(), requests: [], url: null };
before(async () => {
  elsewhere.server.on('request', (request, response) => {
    elsewhere.requests.push(request.url);
    response.end();
  });
  await new Promise((ready) => elsewhere.server.listen(0, '127.0.0.2', ready));
  elsewhere.url = `http://127.0.0.2:${elsewhere.server.address().port}`;
});
after(() => new Promise((closed) => elsewhere.server.close(closed)));

// In the page: each thing the policy must refuse, tried; the directives
// the page's violation events name, once `count` have come.
function tryWhatIsRefused(elsewhere, count) {
  return new Promise((done) => {
    const directives = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      directives.push(event.effectiveDirective);
      if (directives.length === count) done({ directives: directives.sort(), inlineRan: window.inlineRan === true });
    });
    const add = (tag, properties) => document.body.append(Object.assign(document.createElement(tag), properties));
    add('script', { textContent: 'window.inlineRan = true;' });
    add('script', { src: `${elsewhere}/script.js` });
    add('link', { rel: 'stylesheet', href: `${elsewhere}/style.css` });
    add('iframe', { src: `${elsewhere}/frame.html` });
    fetch(`${elsewhere}/data`).catch(() => {});
    const form = Object.assign(document.createElement('form'), { action: `${elsewhere}/form`, method: 'get' });
    document.body.append(form);
    try {
      form.submit();
    } catch {
      // Firefox throws besides reporting it.
    }
  });
}

for (const [where, url] of [
  ['the site', () => suite.server.url],
  ['the single file', () => pathToFileURL(singleFilePath).href],
]) {
  test(`${where} runs the program under its policy, which refuses what the page does not hold`, async () => {
    const page = await suite.browser.newPage();
    await page.goto(url());
    const session = new PageSession(page);
    await session.answerAll([...ReadmeSession]);
    await session.waitForPrompt(CountPrompt);
    assert.match(await session.screen(), /\n {2}2\.00000 {2}1\.00000\n\n Quantas Equacoes \?$/);
    assert.deepEqual(await takeViolations(), []);

    const refused = await page.evaluate(tryWhatIsRefused, elsewhere.url, Refused.length);
    assert.deepEqual(refused, { directives: Refused, inlineRan: false });
    assert.deepEqual(elsewhere.requests, []);
    // What the tests' own watch saw, taken so that the test does not fail on it.
    const seen = await takeViolations();
    assert.equal(seen.length, Refused.length, seen.join('\n'));
    await page.close();
  });
}
