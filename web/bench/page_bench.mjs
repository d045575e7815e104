// What the page costs a person who opens it, measured, never asserted:
//
//   node bench/page_bench.mjs [RUNS]        (after the web preset's build)
//
// - Size: the program's gauss-seidel.wasm and gauss-seidel.js, gzipped at
//   level 9 as a server would send them, apart from the page's bundle with
//   the terminal and chart libraries.
// - First prompt: headless Chromium opens the site from a local server,
//   RUNS times (15), each in a new browser context with an empty cache; the
//   time is the page's mark "first-prompt" (web/src/page.js): from the start
//   of the navigation until the terminal has drawn the count prompt and the
//   program waits for its answer. The median and the slowest are printed.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchChromium } from '../test/support/chromium.mjs';
import { sitePath } from '../test/support/paths.mjs';
import { startStaticServer } from '../test/support/static_server.mjs';

async function gzippedSize(name) {
  const bytes = await readFile(join(sitePath, name));
  return { bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
}

function kilobytes(bytes) {
  return `${(bytes / 1024).toFixed(1)} KiB`;
}

async function printSizes() {
  const wasm = await gzippedSize('gauss-seidel.wasm');
  const script = await gzippedSize('gauss-seidel.js');
  const page = await gzippedSize('page.js');
  console.log(`gauss-seidel.wasm: ${kilobytes(wasm.bytes)}, gzipped ${kilobytes(wasm.gzipped)}`);
  console.log(`gauss-seidel.js:   ${kilobytes(script.bytes)}, gzipped ${kilobytes(script.gzipped)}`);
  console.log(`the program, gzipped: ${kilobytes(wasm.gzipped + script.gzipped)}`);
  console.log(`page.js (the page with the terminal and chart libraries): ${kilobytes(page.bytes)}, gzipped ${kilobytes(page.gzipped)}`);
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

async function printFirstPrompt(runs) {
  const server = await startStaticServer(sitePath);
  const browser = await launchChromium();
  try {
    const times = [];
    for (let run = 0; run < runs; ++run) times.push(await firstPromptMilliseconds(browser, server.url));
    times.sort((a, b) => a - b);
    const median = times[Math.floor(times.length / 2)];
    console.log(`first prompt on screen, ${runs} navigations: median ${median.toFixed(0)} ms, slowest ${times[times.length - 1].toFixed(0)} ms`);
    console.log(`  every run (ms): ${times.map((time) => time.toFixed(0)).join(' ')}`);
  } finally {
    await browser.close();
    await server.close();
  }
}

await printSizes();
await printFirstPrompt(Number(process.argv[2] ?? 15));
