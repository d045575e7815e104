// What the factor explorer costs, measured in headless Chromium, never
// asserted:
//
//   node bench/explorer_bench.mjs [ROUNDS]          (after the web preset's build)
//   taskset -c 0,1 node bench/explorer_bench.mjs    (the browser on two cores)
//
// The page scans every factor of (0, 2), 199 of them, for a system of 7
// unknowns, in the explorer's worker; the time is the page's measure
// "explorer-scan" (web/src/teaching/explorer_client.js), from the request to the
// last part of the answer on the page. Two systems take turns, ROUNDS (5)
// times each, each entered as a person does, so that each turn is a new
// scan: the Poisson example (from 16 sweeps near the best factor to 101
// at the ends) and a system that never settles (101 sweeps for every
// factor, the most a scan can cost). The first scan also makes the worker
// and its module; it is printed apart.
import { launchBrowser } from '../test/support/browser.mjs';
import { CountPrompt, FactorPrompt, PageSession } from '../test/support/page_session.mjs';
import { sitePath } from '../test/support/paths.mjs';
import { startStaticServer } from '../test/support/static_server.mjs';
import { pasteSystem } from '../test/support/teaching.mjs';

// x + y = 1, x + y = 0 and five equations 2x_i = 2: no factor settles.
const NeverSettles = [
  '1\t1\t0\t0\t0\t0\t0\t1',
  '1\t1\t0\t0\t0\t0\t0\t0',
  ...Array.from({ length: 5 }, (_, i) =>
    Array.from({ length: 8 }, (_, j) => (j === i + 2 ? 2 : j === 7 ? 2 : 0)).join('\t'),
  ),
].join('\n');

async function scans(session) {
  return session.page.evaluate(() => performance.getEntriesByName('explorer-scan').map((entry) => entry.duration));
}

// Enters a system by `enter`, then waits for its scan; gives its duration.
async function scanned(session, enter) {
  const before = (await scans(session)).length;
  await enter();
  await session.page.waitForFunction(
    (count) => performance.getEntriesByName('explorer-scan').length > count,
    { timeout: 60000, polling: 20 },
    before,
  );
  return (await scans(session))[before];
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const rounds = Number(process.argv[2] ?? 5);
const server = await startStaticServer(sitePath);
const browser = await launchBrowser();
try {
  const session = await PageSession.open(browser, server.url);
  const poisson = () => session.page.click('[data-example="poisson"]');
  const never = async () => {
    await pasteSystem(session, NeverSettles);
    await session.waitForPrompt(FactorPrompt);
    await session.answer('1');
    await session.waitForPrompt(CountPrompt);
  };
  const first = await scanned(session, poisson);
  const times = { poisson: [], never: [] };
  for (let round = 0; round < rounds; ++round) {
    times.never.push(await scanned(session, never));
    times.poisson.push(await scanned(session, poisson));
  }
  const cores = (await session.page.evaluate(() => navigator.hardwareConcurrency)) ?? '?';
  console.log(`199 factors, 7 unknowns, in Chromium (${cores} cores seen by the page):`);
  console.log(`  first scan, with the worker and its module made: ${first.toFixed(0)} ms (the Poisson system)`);
  for (const [name, values] of Object.entries(times)) {
    console.log(
      `  ${name === 'poisson' ? 'the Poisson system   ' : 'a system never settling'}: median ${median(values).toFixed(0)} ms, ` +
        `slowest ${Math.max(...values).toFixed(0)} ms (${values.map((value) => value.toFixed(0)).join(' ')})`,
    );
  }
} finally {
  await browser.close();
  await server.close();
}
