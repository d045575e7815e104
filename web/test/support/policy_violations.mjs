// The page's content security policy, watched: every page a browser test
// opens reports each securitypolicyviolation event of its documents (a
// script, style, connection or worker the policy refused), and a test in
// which one was reported fails, in both engines (answers.mjs, which every
// browser suite imports, checks after each test). A test that means to
// provoke one takes it with takeViolations().

const Mark = 'gauss-seidel test: content security policy violation:';
const reported = [];
const openPages = new Set();

function listenForViolations(mark) {
  document.addEventListener('securitypolicyviolation', (event) => {
    const where = event.sourceFile ? ` at ${event.sourceFile}:${event.lineNumber}` : '';
    const refused = `${event.effectiveDirective} refused ${event.blockedURI || 'an inline one'}${where}`;
    console.error(`${mark} in ${document.location.href.slice(0, 80)}, ${refused}: ${event.sample}`);
  });
}

async function watched(page) {
  await page.evaluateOnNewDocument(listenForViolations, Mark);
  page.on('console', (message) => {
    if (message.text().startsWith(Mark)) reported.push(message.text().slice(Mark.length + 1));
  });
  openPages.add(page);
  page.once('close', () => openPages.delete(page));
  return page;
}

function watchContext(context) {
  const newPage = context.newPage.bind(context);
  context.newPage = async (options) => watched(await newPage(options));
  return context;
}

// `browser`, whose pages, in its default context and in those it creates, are watched.
export function watchViolations(browser) {
  watchContext(browser.defaultBrowserContext());
  const createBrowserContext = browser.createBrowserContext.bind(browser);
  browser.createBrowserContext = async (options) => watchContext(await createBrowserContext(options));
  return browser;
}

// The violations reported so far, and none after: a round trip to each open
// page first, so that what a page reported before it is in.
export async function takeViolations() {
  await Promise.all([...openPages].map((page) => page.evaluate(() => 0).catch(() => {})));
  return reported.splice(0);
}

// Throws when a violation was reported.
export async function failOnViolations() {
  const violations = await takeViolations();
  if (violations.length > 0) throw new Error(`content security policy violations:\n${violations.join('\n')}`);
}
