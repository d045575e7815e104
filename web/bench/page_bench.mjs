// What the page costs a person who opens it, measured, never asserted:
//
//   GAUSS_SEIDEL_BROWSER=chromium|firefox node bench/page_bench.mjs [RUNS] [COMMIT]
//                                           (after the web preset's build)
//
// GAUSS_SEIDEL_BENCH=first-prompt measures the sizes and the first prompt
// alone, without the long run.
//
// - Size: the program's gauss-seidel.wasm and gauss-seidel.js, gzipped at
//   level 9 as a server would send them, apart from the page's scripts for
//   the first prompt (the first, inline in index.html's head, which holds
//   gauss-seidel.js as text, and page.js, with the terminal library) and
//   the one run after it (panels.js).
// - First prompt: the browser opens this build's page and the reference
//   page's (reference_page.mjs: 18bbb02 unless COMMIT is named), each as the
//   site from a local server and as the single file from the disk, RUNS
//   times (15) each, in turn, each in a new browser context with an empty
//   cache; the time is the page's mark "first-prompt"
//   (web/src/page/page_controller.js): from the start of the navigation
//   until the terminal has drawn the count prompt and the program waits
//   for its answer. The medians, the slowest and their ratios are printed.
// - A long run (in Chromium): a file of 10,000 systems (test/support/soak_answers.mjs) runs
//   through the page, whose caption names the system it shows; the times
//   at which it first names system 1000 and 10,000, after system 1 and 9000,
//   give the first thousand systems' time and the last thousand's, and their
//   ratio; three runs, each in a new page, and the median ratio. The page's heap (JavaScript objects and the buffers they hold,
//   after a full collection, as Chromium's DevTools protocol tells it)
//   before and after, beside the transcript's length.
import { execFileSync } from 'node:child_process';
import { readFile, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { browserName, launchBrowser } from '../test/support/browser.mjs';
import { PageSession } from '../test/support/page_session.mjs';
import { nativeProgramPath, singleFilePath, sitePath } from '../test/support/paths.mjs';
import { soakAnswers } from '../test/support/soak_answers.mjs';
import { startStaticServer } from '../test/support/static_server.mjs';
import { ReferenceCommit, referencePage } from './reference_page.mjs';

function sizes(bytes) {
  return { bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
}

async function gzippedSize(name) {
  return sizes(await readFile(join(sitePath, name)));
}

// The first script, inline in the head of the site's index.html.
async function startScriptSize() {
  const html = await readFile(join(sitePath, 'index.html'), 'utf8');
  const script = /<head>[\s\S]*?<script>([\s\S]*?)<\/script>/.exec(html)?.[1];
  if (!script) throw new Error("no inline script in the head of the site's index.html");
  return sizes(Buffer.from(script, 'utf8'));
}

function kilobytes(bytes) {
  return `${(bytes / 1024).toFixed(1)} KiB`;
}

async function printSizes() {
  const wasm = await gzippedSize('gauss-seidel.wasm');
  const script = await gzippedSize('gauss-seidel.js');
  const start = await startScriptSize();
  const html = await gzippedSize('index.html');
  const page = await gzippedSize('page.js');
  const panels = await gzippedSize('panels.js');
  const single = await gzippedSize('../gauss-seidel.html');
  console.log(`gauss-seidel.wasm: ${kilobytes(wasm.bytes)}, gzipped ${kilobytes(wasm.gzipped)}`);
  console.log(`gauss-seidel.js:   ${kilobytes(script.bytes)}, gzipped ${kilobytes(script.gzipped)}`);
  console.log(`the program, gzipped: ${kilobytes(wasm.gzipped + script.gzipped)}`);
  console.log(
    `the first script, inline in index.html (with the program's script, gauss-seidel.js, as text): ` +
      `${kilobytes(start.bytes)}, gzipped ${kilobytes(start.gzipped)}; index.html with it: ` +
      `${kilobytes(html.bytes)}, gzipped ${kilobytes(html.gzipped)}`,
  );
  console.log(
    `page.js (the controller with the terminal library): ${kilobytes(page.bytes)}, gzipped ${kilobytes(page.gzipped)}`,
  );
  console.log(
    `the first prompt's scripts, the first and page.js: ` +
      `${kilobytes(start.bytes + page.bytes)}, gzipped ${kilobytes(start.gzipped + page.gzipped)}`,
  );
  console.log(
    `panels.js (after the first prompt: the charts and the teaching panels with their libraries): ` +
      `${kilobytes(panels.bytes)}, gzipped ${kilobytes(panels.gzipped)}`,
  );
  console.log(`gauss-seidel.html (all in one file): ${kilobytes(single.bytes)}, gzipped ${kilobytes(single.gzipped)}`);
}

async function firstPromptMilliseconds(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('first-prompt').length > 0, { timeout: 10000 });
    return await page.evaluate(() => performance.getEntriesByName('first-prompt')[0].startTime);
  } finally {
    await context.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// This build's page and the reference's, the site and the single file,
// loaded in turn, `runs` times each.
async function printFirstPrompt(runs, commit) {
  const reference = referencePage(commit);
  const servers = [await startStaticServer(sitePath), await startStaticServer(join(reference, 'site'))];
  const browser = await launchBrowser();
  const pages = [
    { name: 'this build, the site', url: servers[0].url },
    { name: `${commit}, the site`, url: servers[1].url },
    { name: 'this build, the single file', url: pathToFileURL(singleFilePath).href },
    { name: `${commit}, the single file`, url: pathToFileURL(join(reference, 'gauss-seidel.html')).href },
  ];
  try {
    for (const page of pages) page.times = [];
    for (let run = 0; run < runs; ++run) {
      for (const page of run % 2 === 0 ? pages : [...pages].reverse()) {
        page.times.push(await firstPromptMilliseconds(browser, page.url));
      }
    }
    console.log(`first prompt on screen in ${browserName}, ${runs} navigations each, in new contexts, alternating:`);
    for (const page of pages) {
      const slowest = Math.max(...page.times);
      console.log(`  ${page.name}: median ${median(page.times).toFixed(0)} ms, slowest ${slowest.toFixed(0)} ms`);
      console.log(`    every run (ms): ${page.times.map((time) => time.toFixed(0)).join(' ')}`);
    }
    for (const [ours, theirs] of [
      [pages[0], pages[1]],
      [pages[2], pages[3]],
    ]) {
      console.log(`  ${ours.name} / ${theirs.name}: ${(median(ours.times) / median(theirs.times)).toFixed(2)}`);
    }
  } finally {
    await browser.close();
    for (const server of servers) await server.close();
  }
}

async function printLongRun(systems = 10000, runs = 3) {
  const file = join(tmpdir(), 'gauss-seidel-page-bench.in');
  await writeFile(file, soakAnswers(systems));
  const server = await startStaticServer(sitePath);
  const browser = await launchBrowser();
  const ratios = [];
  try {
    for (let run = 0; run < runs; ++run) ratios.push(await longRun(browser, server.url, file, systems));
    ratios.sort((a, b) => a - b);
    console.log(
      `  median ratio of the last thousand systems' time to the first thousand's: ${ratios[Math.floor(runs / 2)].toFixed(2)}`,
    );
  } finally {
    await browser.close();
    await server.close();
  }
}

// One long run in a new page: prints its figures, gives its ratio.
async function longRun(browser, url, file, systems) {
  const session = await PageSession.open(browser, url);
  try {
    const devtools = await session.page.createCDPSession();
    const heap = async () => {
      await devtools.send('HeapProfiler.collectGarbage');
      const usage = await devtools.send('Runtime.getHeapUsage');
      return usage.usedSize + usage.backingStorageSize;
    };
    const before = await heap();
    // When the caption first names each system.
    await session.page.evaluate(() => {
      window.benchSeen = [];
      const caption = document.getElementById('plot-caption');
      new MutationObserver(() => {
        const shown = /Sistema (\d+) desta/.exec(caption.textContent);
        if (shown) window.benchSeen.push([Number(shown[1]), performance.now()]);
      }).observe(caption, { childList: true, characterData: true, subtree: true });
    });
    await session.runFile(file);
    await session.waitForEnd();
    const seen = await session.page.evaluate(() => window.benchSeen);
    const firstAt = (system) => seen.find(([shown]) => shown >= system)[1];
    const part = systems / 10;
    const first = firstAt(part) - firstAt(1);
    const last = firstAt(systems) - firstAt(systems - part);
    const after = await heap();
    const transcript = execFileSync(nativeProgramPath, { input: await readFile(file), maxBuffer: 1 << 28 }).length;
    console.log(
      `${systems} systems: first tenth ${first.toFixed(0)} ms, last tenth ${last.toFixed(0)} ms, ratio ${(last / first).toFixed(2)}`,
    );
    console.log(
      `  heap before ${kilobytes(before)}, after ${kilobytes(after)}: grew ${kilobytes(after - before)}, ` +
        `the transcript ${kilobytes(transcript)} and ${kilobytes(after - before - transcript)} more`,
    );
    return last / first;
  } finally {
    await session.page.close();
  }
}

await printSizes();
await printFirstPrompt(Number(process.argv[2] ?? 15), process.argv[3] ?? ReferenceCommit);
if (browserName === 'chromium' && process.env.GAUSS_SEIDEL_BENCH !== 'first-prompt') await printLongRun();
