// A long file of answers run on the page, this build's beside the
// reference page's (reference_page.mjs, 18bbb02 unless named), measured,
// never asserted:
//
//   GAUSS_SEIDEL_BROWSER=chromium|firefox node bench/file_run_bench.mjs [SYSTEMS] [RUNS] [COMMIT]
//
// Each run opens the page in a new browser context, waits for its first
// prompt, and runs a file of SYSTEMS (10,000) systems
// (test/support/soak_answers.mjs) with "Executar um arquivo de respostas…";
// the time is from the file input's change until the terminal panel says
// the run has ended. The two pages alternate, RUNS (3) times each. Before
// any time counts, each page's downloaded transcript must be the native
// program's output on the same file, byte for byte. In Chromium the
// page's long tasks (over 50 ms, the Long Tasks API) during the run are
// counted and the longest printed. The medians and their ratio are printed.
import { execFileSync } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { browserName, launchBrowser } from '../test/support/browser.mjs';
import { contextDownloadingInto, downloaded } from '../test/support/downloads.mjs';
import { PageSession } from '../test/support/page_session.mjs';
import { nativeProgramPath, sitePath } from '../test/support/paths.mjs';
import { soakAnswers } from '../test/support/soak_answers.mjs';
import { startStaticServer } from '../test/support/static_server.mjs';
import { ReferenceCommit, referencePage } from './reference_page.mjs';

const TranscriptName = 'gauss-seidel-transcricao.txt';
const RunDeadlineMs = 600000;

// The page at `url`, waiting at its first prompt with everything on it:
// a page that runs its panels' script after the first prompt has said so
// (data-panels on its body).
async function openedPage(context, url) {
  const page = await context.newPage();
  page.setDefaultTimeout(RunDeadlineMs);
  await page.setViewport({ width: 1440, height: 900 });
  await page.goto(url);
  await page.waitForFunction(() => {
    const panelsLater = document.querySelector('link[href="panels.js"], #panels-script') !== null;
    const waiting = document.getElementById('terminal-panel').dataset.state === 'waiting';
    return waiting && (!panelsLater || document.body.dataset.panels === 'ready');
  });
  return new PageSession(page);
}

// One run of the file in a new context: {milliseconds, longTasks, longest, transcript}.
async function timedRun(browser, url, file, folder) {
  const context = await contextDownloadingInto(browser, folder);
  try {
    const session = await openedPage(context, url);
    await session.page.evaluate(() => {
      const panel = document.getElementById('terminal-panel');
      window.benchRun = { longTasks: [] };
      document.getElementById('answers-file').addEventListener('change', () => {
        window.benchRun.startedAt = performance.now();
      });
      new MutationObserver(() => {
        if (panel.dataset.state === 'ended' && window.benchRun.startedAt !== undefined)
          window.benchRun.endedAt ??= performance.now();
      }).observe(panel, { attributes: true, attributeFilter: ['data-state'] });
      if (PerformanceObserver.supportedEntryTypes?.includes('longtask')) {
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) window.benchRun.longTasks.push([entry.startTime, entry.duration]);
        }).observe({ type: 'longtask' });
      }
    });
    await session.runFile(file);
    await session.page.waitForFunction(() => window.benchRun.endedAt !== undefined, {
      timeout: RunDeadlineMs,
      polling: 100,
    });
    const run = await session.page.evaluate(() => window.benchRun);
    const during = run.longTasks.filter(([at]) => at >= run.startedAt && at <= run.endedAt);
    await session.page.click('#download-transcript');
    const transcript = await downloaded(folder, TranscriptName, RunDeadlineMs);
    return {
      milliseconds: run.endedAt - run.startedAt,
      longTasks: during.length,
      longest: Math.max(0, ...during.map(([, duration]) => duration)),
      transcript,
    };
  } finally {
    await context.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main(systems, runs, commit) {
  const reference = referencePage(commit);
  const answers = soakAnswers(systems);
  const file = join(tmpdir(), `gauss-seidel-file-run-${systems}.in`);
  await writeFile(file, answers);
  const expected = execFileSync(nativeProgramPath, { input: answers, maxBuffer: 1 << 30 });
  const pages = [
    { name: 'this build', server: await startStaticServer(sitePath), runs: [] },
    { name: commit, server: await startStaticServer(join(reference, 'site')), runs: [] },
  ];
  const browser = await launchBrowser();
  const folder = join(tmpdir(), `gauss-seidel-file-run-${browserName}`);
  await mkdir(folder, { recursive: true });
  try {
    for (let round = 0; round < runs; ++round) {
      for (const page of round % 2 === 0 ? pages : [...pages].reverse()) {
        const run = await timedRun(browser, page.server.url, file, folder);
        if (!run.transcript.equals(expected)) {
          throw new Error(
            `${page.name}: the transcript is not the native program's output (${run.transcript.length} bytes)`,
          );
        }
        page.runs.push(run);
      }
    }
  } finally {
    await browser.close();
    for (const page of pages) await page.server.close();
  }
  console.log(
    `${browserName}, a file of ${systems} systems (${expected.length} bytes of transcript), ${runs} runs each:`,
  );
  for (const page of pages) {
    const times = page.runs.map((run) => run.milliseconds.toFixed(0)).join(' ');
    const longTasks = page.runs.map((run) => `${run.longTasks} (longest ${run.longest.toFixed(0)} ms)`).join(', ');
    console.log(
      `  ${page.name}: median ${median(page.runs.map((run) => run.milliseconds)).toFixed(0)} ms; every run ${times}`,
    );
    if (browserName === 'chromium') console.log(`    long tasks over 50 ms: ${longTasks}`);
  }
  const ratio =
    median(pages[0].runs.map((run) => run.milliseconds)) / median(pages[1].runs.map((run) => run.milliseconds));
  console.log(`  this build / ${commit}: ${ratio.toFixed(2)}`);
}

await main(Number(process.argv[2] ?? 10000), Number(process.argv[3] ?? 3), process.argv[4] ?? ReferenceCommit);
