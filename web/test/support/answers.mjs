// Answers as a person types them at the program's prompts, and the suite's
// browser and server. Every test of a browser suite fails when a page
// it opened reported a violation of the content security policy.
import { after, afterEach, before } from 'node:test';

import { launchBrowser } from './browser.mjs';
import { CoefficientPrompt, ConstantPrompt, CountPrompt, FactorPrompt, PageSession } from './page_session.mjs';
import { sitePath } from './paths.mjs';
import { failOnViolations } from './policy_violations.mjs';
import { startStaticServer } from './static_server.mjs';

afterEach(failOnViolations);
after(failOnViolations);

// The steps [prompt, answer] of one system, typed: the count, each
// equation's coefficients and constant (rows of numbers), the factor.
export function systemSteps(rows, factor) {
  const steps = [[CountPrompt, String(rows.length)]];
  for (const row of rows) {
    row.slice(0, -1).forEach((value, index) => steps.push([CoefficientPrompt(index + 1), String(value)]));
    steps.push([ConstantPrompt, String(row[row.length - 1])]);
  }
  steps.push([FactorPrompt, String(factor)]);
  return steps;
}

// The README's example system: 4x + y = 9, x + 3y = 5, factor 1.
export const ReadmeSystem = [
  [4, 1, 9],
  [1, 3, 5],
];
export const ReadmeSession = systemSteps(ReadmeSystem, 1);

// A browser and a server for the suite's tests, started before them and
// ended after: session.open() opens the page as a person does.
export function browserSuite() {
  const suite = {
    server: null,
    browser: null,
    open(options) {
      return PageSession.open(suite.browser, suite.server.url, options);
    },
  };
  before(async () => {
    suite.server = await startStaticServer(sitePath);
    suite.browser = await launchBrowser();
  });
  after(async () => {
    await suite.browser?.close();
    await suite.server?.close();
  });
  return suite;
}
