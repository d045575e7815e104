// The factor explorer tells the terminal's own counts: for 20 systems of 2
// to 7 equations (diagonally dominant, symmetric positive definite and
// neither, some so badly scaled that they overflow), put into "colar
// sistema" as semicolon-separated rows, the explorer's table gives for each
// of 10 factors what the terminal run then prints for it, typed at the
// relaxation prompt: the sweep it stops at, 101 sweeps without settling, or
// the fault that ends the run; and for a system on the edge, the count of
// the factor the program reads from "0.35", not of 35 × 0.01. A click on the chart, and the slider and its button from the
// keyboard, solve the system with the factor chosen, at the terminal.
import assert from 'node:assert/strict';
import { rm } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { browserSuite } from './support/answers.mjs';
import { contextDownloadingInto, downloaded, TranscriptName } from './support/downloads.mjs';
import { CountPrompt, FactorPrompt, PageSession, WaitDeadlineMs } from './support/page_session.mjs';
import { outputPath } from './support/paths.mjs';
import { Programs, runProgram, solveEndings } from './support/programs.mjs';
import { clickFactor, explorerSummary, explorerTable, pasteSystem } from './support/teaching.mjs';

const suite = browserSuite();
const Factors = ['0.1', '0.35', '0.5', '0.75', '1', '1.15', '1.3', '1.5', '1.75', '1.95'];
const pageFactor = (factor) => factor.replace('.', ',');

// The 20 systems of the native cross-check (tests/program/factor_explorer_test.cpp),
// made from the same seed by the same steps: Knuth's 64-bit linear
// congruential generator, coefficients in hundredths.
function crossCheckSystems() {
  let state = 20250117n;
  const between = (low, high) => {
    state = (state * 6364136223846793005n + 1442695040888963407n) & ((1n << 64n) - 1n);
    return low + Number((state >> 33n) % BigInt(high - low + 1));
  };
  const hundredths = (value) =>
    `${value < 0 ? '-' : ''}${Math.floor(Math.abs(value) / 100)}.${String(Math.abs(value) % 100).padStart(2, '0')}`;
  const coefficients = (kind, count) => {
    const a = Array.from({ length: count }, () => new Array(count).fill(0));
    if (kind === 'spd') {
      // BᵀB plus the identity, B of small whole numbers.
      const b = Array.from({ length: count }, () => Array.from({ length: count }, () => between(-3, 3)));
      for (let i = 0; i < count; ++i) {
        for (let j = 0; j < count; ++j) {
          let sum = i === j ? 1 : 0;
          for (let k = 0; k < count; ++k) sum += b[k][i] * b[k][j];
          a[i][j] = 100 * sum;
        }
      }
      return a;
    }
    for (let i = 0; i < count; ++i) {
      let offDiagonal = 0;
      for (let j = 0; j < count; ++j) {
        if (j === i) continue;
        a[i][j] = between(-500, 500);
        offDiagonal += Math.abs(a[i][j]);
      }
      const diagonal =
        kind === 'dominant' ? offDiagonal + between(1, 300) : between(1, Math.floor(offDiagonal / 2) + 1);
      a[i][i] = between(0, 3) === 0 ? -diagonal : diagonal;
    }
    return a;
  };
  const kinds = ['dominant', 'spd', 'neither'];
  return Array.from({ length: 20 }, (_, index) => {
    const kind = kinds[index % 3];
    const count = 2 + (index % 6);
    const badlyScaled = kind === 'neither' && index % 2 === 1;
    const a = coefficients(kind, count);
    const rows = a.map((row, i) => [
      ...row.map((value, j) => hundredths(value) + (badlyScaled && j > i ? 'e30' : '')),
      hundredths(between(-2000, 2000)),
    ]);
    return { kind, count, rows };
  });
}

// How a solve ended at the terminal, from the transcript the page saves
// and, for a fault, the report on the screen.
async function terminalEndings(session, folder, ended) {
  await rm(join(folder, TranscriptName), { force: true });
  await session.page.click('#download-transcript');
  const out = (await downloaded(folder, TranscriptName)).toString('latin1');
  const report = ended ? await reportOnScreen(session) : '';
  return solveEndings({ out, err: report, status: ended ? 1 : 0 });
}

// The failure report's first line, once the terminal has drawn it: the run's
// end reaches the page with the report's bytes, which the terminal draws at
// its next frame, so the end may be known before the report is on screen.
async function reportOnScreen(session) {
  const deadline = Date.now() + WaitDeadlineMs;
  for (;;) {
    const report = /Exception \w+ in module [^\n]*/.exec(await session.screen())?.[0];
    if (report || Date.now() > deadline) return report ?? '';
    await new Promise((wait) => setTimeout(wait, 50));
  }
}

// Waits until the program waits at the count prompt, or the run ends.
async function solveDone(session) {
  await session.page.waitForFunction(
    (count) => {
      const state = document.getElementById('terminal-panel').dataset.state;
      const rows = [...document.querySelectorAll('#terminal .xterm-rows > div')].map((row) =>
        row.textContent.trimEnd(),
      );
      const last = rows.filter(Boolean).at(-1) ?? '';
      return state === 'ended' || (state === 'waiting' && last.endsWith(count));
    },
    { timeout: WaitDeadlineMs, polling: 50 },
    CountPrompt.trimEnd(),
  );
  return session.page.$eval('#terminal-panel', (panel) => panel.dataset.state === 'ended');
}

test('for 20 systems at 10 factors each, the explorer gives the count the terminal run prints', async () => {
  const folder = join(outputPath, 'downloads-explorer-counts');
  const context = await contextDownloadingInto(suite.browser, folder);
  const seen = new Map();
  try {
    const session = await PageSession.open(context, suite.server.url);
    for (const system of crossCheckSystems()) {
      const what = `${system.kind} ${system.count}: ${system.rows.map((row) => row.join(' ')).join(' / ')}`;
      let explorer = null;
      let factor = 0;
      while (factor < Factors.length) {
        // A run of its own from the first factor, and after a fault.
        await pasteSystem(session, `${system.rows.map((row) => row.join(';')).join('\n')}\n`);
        await session.waitForPrompt(FactorPrompt);
        const first = factor;
        let ended = false;
        for (; factor < Factors.length && !ended; ++factor) {
          if (factor > first) {
            await session.answer(`-${system.count}`);
            await session.waitForPrompt(FactorPrompt);
          }
          await session.answer(Factors[factor]);
          ended = await solveDone(session);
        }
        explorer ??= await explorerTable(session);
        const endings = await terminalEndings(session, folder, ended);
        assert.equal(endings.length, factor - first, what);
        endings.forEach((ending, index) => {
          const text = Factors[first + index];
          const expected = explorer.get(pageFactor(text));
          assert.deepEqual(
            [ending.outcome, ending.sweeps, ending.fault],
            [expected.outcome, expected.sweeps, expected.fault],
            `${what}, factor ${text}`,
          );
          seen.set(ending.outcome, (seen.get(ending.outcome) ?? 0) + 1);
        });
      }
    }
  } finally {
    await context.close();
  }
  assert.equal(
    [...seen.values()].reduce((sum, count) => sum + count, 0),
    200,
  );
  // Counts, and factors drawn apart: settling, not settling and faults.
  for (const outcome of ['settled', 'unsettled', 'fault']) assert.ok(seen.get(outcome) > 0, `${outcome}: ${[...seen]}`);
});

test('the explorer reads each factor as the program reads its text: 0.35, not 35 × 0.01', async () => {
  // x = 0.5517379629982099, y = 0: the first value for which "0.35" takes
  // 22 sweeps; with the next double up, 35 × 0.01 in JavaScript, the
  // tested difference of sweep 22 is already below the tolerance.
  const folder = join(outputPath, 'downloads-explorer-edge');
  const context = await contextDownloadingInto(suite.browser, folder);
  try {
    const session = await PageSession.open(context, suite.server.url);
    await pasteSystem(session, '1;0;0.5517379629982099\n0;1;0\n');
    await session.waitForPrompt(FactorPrompt);
    await session.answer('0.35');
    await session.waitForPrompt(CountPrompt);
    await session.answerAll([
      [CountPrompt, '-2'],
      [FactorPrompt, String(35 * 0.01)],
    ]);
    await session.waitForPrompt(CountPrompt);
    const endings = await terminalEndings(session, folder, false);
    assert.deepEqual(
      endings.map(({ sweeps }) => sweeps),
      [22, 21],
    );
    assert.deepEqual((await explorerTable(session)).get('0,35'), { outcome: 'settled', sweeps: 22 });
  } finally {
    await context.close();
  }
});

// The Poisson example: 7 unknowns, 2 on the diagonal and −1 beside it.
const Poisson = [
  '7',
  '2 -1 0 0 0 0 0 1',
  '-1 2 -1 0 0 0 0 0',
  '0 -1 2 -1 0 0 0 0',
  '0 0 -1 2 -1 0 0 0',
  '0 0 0 -1 2 -1 0 0',
  '0 0 0 0 -1 2 -1 0',
  '0 0 0 0 0 -1 2 1',
];

test('a click on the chart solves the system with that factor at the terminal, as typed answers', async () => {
  const folder = join(outputPath, 'downloads-explorer-click');
  const context = await contextDownloadingInto(suite.browser, folder);
  try {
    const session = await PageSession.open(context, suite.server.url);
    await session.page.click('[data-example="poisson"]');
    await session.waitForPrompt(CountPrompt);
    const explorer = await explorerTable(session);
    assert.match(
      await explorerSummary(session),
      /^Melhor fator encontrado: 1,45, com 16 varreduras, em empate com 6 outros fatores, entre 1,46 e 1,51 \(fica o menor\)\. Fator atual, 1: 49 varreduras\./,
    );
    // At the count prompt: the stored system again in the same run, with the
    // factor clicked; the change chart compares it with the solve before.
    await clickFactor(session, 1.45);
    await session.waitForCaption(
      /^Sistema 1 desta execução, resolvido pela 2ª vez, fator 1,45\. Acomodou-se na varredura 16,.* fator 1 \(49 varreduras\)\.$/,
    );
    await session.waitForPrompt(CountPrompt);
    assert.match(await explorerSummary(session), /Fator atual, 1,45: 16 varreduras\./);
    await session.page.click('#download-transcript');
    const sameRun = (await downloaded(folder, TranscriptName)).toString('latin1');
    assert.equal(sameRun, runProgram(Programs[1], `${Poisson.join('\n')}\n1\n-7\n1.45\n`).out);
    await rm(join(folder, TranscriptName));
    // After the end of the run: a new run types the system, then the factor.
    await session.page.click('#terminal');
    await session.answer('0');
    await session.waitForEnd();
    await clickFactor(session, 0.5);
    await session.waitForPrompt(CountPrompt);
    await session.page.click('#download-transcript');
    const transcript = (await downloaded(folder, TranscriptName)).toString('latin1');
    const answers = `${Poisson.join('\n')}\n0.5\n`;
    assert.equal(transcript, runProgram(Programs[1], answers).out);
    const [ending] = solveEndings({ out: transcript, err: '', status: 0 });
    assert.deepEqual([ending.outcome, ending.sweeps], [explorer.get('0,5').outcome, explorer.get('0,5').sweeps]);
  } finally {
    await context.close();
  }
});

test('from the keyboard: the slider chooses a factor and its button solves with it', async () => {
  const session = await suite.open();
  await session.page.click('[data-example="programa"]');
  await session.waitForPrompt(CountPrompt);
  await explorerSummary(session);
  // The slider starts at the best factor; three steps down, then its button.
  await session.page.focus('#explorer-factor');
  const best = await session.page.$eval('#explorer-factor', (slider) => Number(slider.value));
  for (let step = 0; step < 3; ++step) await session.page.keyboard.press('ArrowLeft');
  const chosen = ((best - 3) / 100).toFixed(2).replace(/\.?0+$/, '');
  const readout = await session.page.$eval('#explorer-readout', (output) => output.textContent);
  assert.match(readout, new RegExp(`^Fator ${chosen.replace('.', ',')}: \\d+ varreduras$`));
  assert.equal(
    await session.page.$eval('#explorer-factor', (slider) => slider.getAttribute('aria-valuetext')),
    readout,
  );
  await session.page.keyboard.press('Tab');
  assert.equal(await session.page.evaluate(() => document.activeElement.id), 'explorer-choose');
  await session.page.keyboard.press('Enter');
  await session.waitForPrompt(CountPrompt);
  const sweeps = Number(/: (\d+) varreduras$/.exec(readout)[1]);
  const screen = await session.screen();
  assert.ok(screen.includes(`Fator de Relaxacao entre 0 e 2 ${chosen}\n`), screen);
  assert.match(
    screen,
    new RegExp(`\\n {1,3}${sweeps},Coef\\(2\\) =[^\\n]*\\n {2}2\\.00000 {2}1\\.00000\\n\\n Quantas Equacoes \\?$`),
  );
  await session.page.close();
});
