// The teaching panels as a person uses them: the diagnosis of the matrix
// the sweeps run on (its closed forms for [2 −1; −1 2], the row exchange
// beside what was typed, the averaging note and the observed rate); each
// example typed at the terminal as its answers; a pasted system, and a
// malformed one refused; the link that replays a session, a damaged one,
// and links made to flood the page, refused while it goes on answering;
// the trace downloaded as CSV and LaTeX and read back against the
// transcript. Screenshots of the panels at 1280×800 and on a phone.
import assert from 'node:assert/strict';
import { readFile, rm } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { inflateRawSync } from 'node:zlib';

import { Examples } from '../src/teaching/examples.js';
import { browserSuite, ReadmeSession, systemSteps } from './support/answers.mjs';
import { deflateFloodFragment, lzFloodFragment } from './support/crafted_links.mjs';
import { contextDownloadingInto, downloaded, TranscriptName } from './support/downloads.mjs';
import { CountPrompt, FactorPrompt, pageNumber, PageSession, WaitDeadlineMs } from './support/page_session.mjs';
import { goldenPath, outputPath } from './support/paths.mjs';
import { Programs, runProgram } from './support/programs.mjs';
import { diagnosisFigures, explorerSummary, explorerTable, pasteMessage, pasteSystem } from './support/teaching.mjs';
import { latexRows, traceText, traceTexts } from './support/trace_reading.mjs';

const suite = browserSuite();
const Startup = '\n Solucao Simultanea por Gauss-Seidel\n\n Quantas Equacoes ?';

// The first number written with a decimal comma after `words` in `text`.
function numberAfter(text, words) {
  const at = text.indexOf(words);
  assert.ok(at >= 0, `“${words}” in: ${text}`);
  return pageNumber(/−?\d+(,\d+)?/.exec(text.slice(at + words.length))[0]);
}

function near(actual, expected, within, what) {
  assert.ok(Math.abs(actual - expected) <= within, `${what}: ${actual} is not within ${within} of ${expected}`);
}

// Opens the page in a context whose downloads go to a folder of the test's;
// `use(session, download)`, download(name) giving the bytes of a file saved.
// A page opened from a link (options.url) need not wait at a prompt.
/**
 * @param {string} name
 * @param {(session: PageSession, download: (button: string, file: string) => Promise<Buffer>) => Promise<void>} use
 * @param {{ url?: string, [option: string]: unknown }} [options]
 */
async function withDownloads(name, use, { url, ...options } = {}) {
  const folder = join(outputPath, `downloads-${name}`);
  const context = await contextDownloadingInto(suite.browser, folder);
  try {
    let session;
    if (url) {
      const page = await context.newPage();
      page.setDefaultTimeout(WaitDeadlineMs);
      await page.setViewport({ width: 1440, height: 900 });
      await page.goto(url);
      session = new PageSession(page);
    } else {
      session = await PageSession.open(context, suite.server.url, options);
    }
    await use(session, async (button, file) => {
      await rm(join(folder, file), { force: true });
      await session.page.click(button);
      return downloaded(folder, file);
    });
  } finally {
    await context.close();
  }
}

test('the diagnosis of [2 −1; −1 2] shows its closed forms', async () => {
  const session = await suite.open();
  await session.answerAll(
    systemSteps(
      [
        [2, -1, 1],
        [-1, 2, 1],
      ],
      '1.0718',
    ),
  );
  await session.waitForPrompt(CountPrompt);
  const figures = await diagnosisFigures(session);
  const optimal = 4 * (2 - Math.sqrt(3));
  // Four significant digits are shown.
  near(numberAfter(figures.get('Jacobi'), 'Raio espectral de Jacobi: '), 0.5, 5e-5, 'Jacobi');
  near(numberAfter(figures.get('Gauss-Seidel'), 'Raio espectral de Gauss-Seidel: '), 0.25, 5e-5, 'Gauss-Seidel');
  near(numberAfter(figures.get('Fator ótimo'), 'Fator ótimo teórico: '), optimal, 5e-4, 'optimal factor');
  near(numberAfter(figures.get('Método relaxado'), 'fator 1,0718: '), optimal - 1, 5e-6, 'relaxed at 1.0718');
  assert.match(figures.get('Simétrica definida positiva'), /^Simétrica e definida positiva/);
  // Beside the formula, what the explorer measured, its tie included: the explorer's own best.
  const [, best] = (await explorerSummary(session)).match(
    /^Melhor fator encontrado: (\d,\d+, com \d+ varreduras[^.]*\.)/,
  );
  assert.ok(
    (await diagnosisFigures(session)).get('Fator ótimo').includes(`Melhor fator medido pelo explorador: ${best}`),
    best,
  );
  await session.page.close();
});

test('the diagnosis is of the exchanged matrix, shown beside the typed one', async () => {
  const session = await suite.open();
  // Typed [1 2; 2 5] is symmetric positive definite; the program puts the 2 on the diagonal.
  await session.answerAll(
    systemSteps(
      [
        [1, 2, 3],
        [2, 5, 7],
      ],
      '1',
    ),
  );
  await session.waitForPrompt(CountPrompt);
  const tables = await session.page.$$eval('#diagnosis-body table', (tables) =>
    tables.map((table) => [...table.rows].map((row) => [...row.cells].map((cell) => cell.textContent))),
  );
  assert.deepEqual(tables, [
    [
      ['Equação', 'x1', 'x2', 'C'],
      ['1', '1', '2', '3'],
      ['2', '2', '5', '7'],
    ],
    [
      ['Linha', 'Equação digitada', 'x1', 'x2', 'C'],
      ['1', '2', '2', '5', '7'],
      ['2', '1', '1', '2', '3'],
    ],
  ]);
  const body = await session.page.$eval('#diagnosis-body', (element) => element.textContent);
  assert.ok(
    body.includes('Linha 1: a equação 2, trocada de lugar, porque |2| é o maior coeficiente da incógnita 1'),
    body,
  );
  const figures = await diagnosisFigures(session);
  assert.match(figures.get('Simétrica definida positiva'), /^Não é simétrica/);
  near(numberAfter(figures.get('Jacobi'), 'Raio espectral de Jacobi: '), Math.sqrt(5) / 2, 5e-4, 'Jacobi');
  assert.match(figures.get('Jacobi'), /Não é menor que 1/);
  assert.ok(!figures.has('Média de estimativas'), 'nothing was averaged');
  await session.page.close();
});

test('when the run averaged an estimate the diagnosis says so, and the observed rate stands beside the radius', async () => {
  const session = await suite.open();
  // 2x + y = 1, x + 2y = 5: x's estimate changes sign and is averaged.
  await session.answerAll(
    systemSteps(
      [
        [2, 1, 1],
        [1, 2, 5],
      ],
      '0.5',
    ),
  );
  await session.waitForPrompt(CountPrompt);
  const figures = await diagnosisFigures(session);
  assert.match(figures.get('Média de estimativas'), /tirou a média entre uma estimativa e o valor atual/);
  const rate = figures.get('Taxa observada');
  assert.match(rate, /^Taxa observada: \d,\d+\. Nas últimas \d varreduras/);
  const predicted = numberAfter(rate, 'O raio espectral previsto para o fator 0,5 é ');
  near(predicted, numberAfter(figures.get('Método relaxado'), 'fator 0,5: '), 0, 'the relaxed radius');
  near(numberAfter(rate, 'Taxa observada: '), predicted, 0.05, 'observed against predicted');
  await session.page.close();
});

// What the page shows of each example, the claim of its description read
// from the explorer's table (a Map from the factor, as the page writes it,
// to {outcome, sweeps}), the diagnosis' figures and the screen.
const settled = (sweeps) => ({ outcome: 'settled', sweeps });
const settledCounts = (table) =>
  [...table.values()].filter(({ outcome }) => outcome === 'settled').map(({ sweeps }) => sweeps);
const ExampleClaims = {
  programa: ({ table, screen }) => {
    assert.deepEqual(table.get('1'), settled(6));
    assert.match(screen, / {2}2\.00000 {2}1\.00000\n\n Quantas Equacoes \?$/);
  },
  'chapra-canale': ({ table, screen }) => {
    assert.deepEqual(table.get('1'), settled(4));
    assert.match(screen, / {2}3\.00000 -2\.50000 {2}7\.00000\n\n Quantas Equacoes \?$/);
  },
  poisson: ({ table, figures }) => {
    assert.deepEqual([table.get('1'), table.get('1,45')], [settled(49), settled(16)]);
    assert.equal(Math.min(...settledCounts(table)), 16);
    // 1,446, which rounds to the description's 1,45.
    assert.match(figures.get('Fator ótimo'), /^Fator ótimo teórico: 1,446\./);
  },
  'troca-salva': ({ table, figures }) => {
    assert.deepEqual(table.get('1'), settled(6));
    assert.match(figures.get('Dominância diagonal'), /^Todas as linhas são estritamente dominantes/);
  },
  'troca-estraga': ({ table, figures }) => {
    assert.deepEqual(settledCounts(table), []);
    assert.match(figures.get('Gauss-Seidel'), /^Raio espectral de Gauss-Seidel: 3,6\. Não é menor que 1/);
  },
  'fator-abaixo-de-1': ({ table, figures }) => {
    assert.deepEqual(table.get('0,5'), settled(15));
    for (const [factor, run] of table) if (pageNumber(factor) >= 1) assert.notEqual(run.outcome, 'settled', factor);
    assert.match(figures.get('Gauss-Seidel'), /^Raio espectral de Gauss-Seidel: 2\. Não é menor que 1/);
  },
  'nunca-converge': ({ table, screen }) => {
    assert.equal(table.size, 199);
    for (const [factor, run] of table) assert.deepEqual(run, { outcome: 'unsettled', sweeps: 101 }, factor);
    assert.match(screen, /101,Coef\(2\) =[^\n]*\nErro na {2}Matriz singular/);
  },
  'pivo-nulo': ({ status, screen }) => {
    assert.equal(status, 'O sistema é singular: com qualquer fator, o programa não faz nenhuma varredura.');
    assert.match(screen, /Fator de Relaxacao entre 0 e 2 1\nErro na {2}Matriz singular/);
    assert.doesNotMatch(screen, /Coef\(/);
  },
};

test('each example is typed at the terminal as its answers and shows what its description says', async () => {
  await withDownloads('examples', async (session, download) => {
    const shown = await session.page.$$eval('#examples-list li', (items) =>
      items.map((item) => [item.querySelector('button').textContent, item.querySelector('p').textContent]),
    );
    assert.deepEqual(
      shown,
      Examples.map(({ name, description }) => [name, description]),
    );
    assert.deepEqual(
      Object.keys(ExampleClaims),
      Examples.map(({ id }) => id),
    );
    for (const example of Examples) {
      await session.page.click(`[data-example="${example.id}"]`);
      await session.waitForPrompt(CountPrompt);
      const transcript = (await download('#download-transcript', TranscriptName)).toString('latin1');
      assert.equal(transcript, runProgram(Programs[1], example.answers).out, example.id);
      const singular = example.id === 'pivo-nulo';
      const shownNow = {
        status: await session.page.$eval('#explorer-status', (status) => status.textContent),
        table: singular ? null : await explorerTable(session),
        figures: singular ? null : await diagnosisFigures(session),
        screen: await session.screen(),
      };
      try {
        ExampleClaims[example.id](shownNow);
      } catch (/** @type {any} */ error) {
        error.message = `${example.id}: ${error.message}`;
        throw error;
      }
    }
  });
});

test('a pasted system is typed up to the factor; a malformed row is named and nothing runs', async () => {
  await withDownloads('paste', async (session, download) => {
    await pasteSystem(session, '4;1\n1;3;5\n');
    assert.equal(
      await pasteMessage(session),
      'Linha 1: com 2 equações, cada linha precisa de 3 números (2 coeficientes e a constante); esta tem 2.',
    );
    assert.equal(await session.page.$eval('#paste-box', (box) => box.getAttribute('aria-invalid')), 'true');
    assert.equal(await session.screen(), Startup);
    // A spreadsheet's copy: tabs, CR LF, a decimal comma.
    await pasteSystem(session, '4\t1\t9\r\n1\t3\t5,0\r\n');
    await session.waitForPrompt(FactorPrompt);
    assert.match(await pasteMessage(session), /^Sistema de 2 equações digitado no terminal/);
    await session.answer('1');
    await session.answerAll([[CountPrompt, '0']]);
    await session.waitForEnd();
    const golden = (await readFile(join(goldenPath, 'dialogue_one_system.out'), 'latin1')).replaceAll('\n', '\r\n');
    assert.equal((await download('#download-transcript', TranscriptName)).toString('latin1'), golden);
    // Semicolons and decimal points, after the run has ended: a new run.
    await pasteSystem(session, '4;1.5;9\n1;3;-2.25\n');
    await session.waitForPrompt(FactorPrompt);
    await session.answer('1');
    await session.waitForPrompt(CountPrompt);
    assert.equal(
      (await download('#download-transcript', TranscriptName)).toString('latin1'),
      runProgram(Programs[1], '2\n4 1.5 9\n1 3 -2.25\n1\n').out,
    );
  });
});

test('the link replays the same session in a fresh browser; a damaged one says so and the page starts as without it', async () => {
  // A session typed by hand: a system, solved again with another factor,
  // then Ctrl-D, which ends the input.
  /** @type {string} */
  let link = null;
  let typed = null;
  await withDownloads('link-typed', async (session, download) => {
    await session.answerAll([...ReadmeSession, [CountPrompt, '-2'], [FactorPrompt, '1.5']]);
    await session.waitForPrompt(CountPrompt);
    await session.pressWithControl('d');
    const status = await session.waitForEnd();
    await session.page.click('#share-make');
    await session.page.waitForFunction(
      () => /** @type {HTMLInputElement} */ (document.getElementById('share-link')).value !== '',
    );
    link = await session.page.$eval('#share-link', (field) => field.value);
    typed = {
      status,
      screen: await session.screen(),
      transcript: await download('#download-transcript', TranscriptName),
    };
  });
  assert.ok(link.startsWith(`${suite.server.url}#sessao=`), link);
  // Opened from the link in a context of its own, the page types the same
  // keys at the same prompts: the same transcript, screen and ending.
  await withDownloads(
    'link-replayed',
    async (session, download) => {
      assert.equal(await session.waitForEnd(), typed.status);
      assert.equal(await session.screen(), typed.screen);
      assert.deepEqual(await download('#download-transcript', TranscriptName), typed.transcript);
      assert.equal(await session.page.$eval('#link-notice', (notice) => notice.hidden), true);
    },
    { url: link },
  );

  // One character changed where the link still decompresses, to other text:
  // only the check of the answers' length and hash refuses it.
  const fragment = link.slice(link.indexOf('=') + 1);
  const inflated = (text) => {
    try {
      return inflateRawSync(Buffer.from(text, 'base64url')).toString();
    } catch {
      return null;
    }
  };
  const decompressed = inflated(fragment);
  let damagedLink = null;
  for (let at = fragment.length - 1; damagedLink === null; --at) {
    const changed = `${fragment.slice(0, at)}${fragment[at] === 'A' ? 'B' : 'A'}${fragment.slice(at + 1)}`;
    const text = inflated(changed);
    if (typeof text === 'string' && text.includes('\n') && text !== decompressed)
      damagedLink = link.replace(fragment, changed);
  }
  const context = await suite.browser.createBrowserContext();
  try {
    const damaged = await context.newPage();
    await damaged.goto(damagedLink);
    const fresh = new PageSession(damaged);
    await fresh.waitForPrompt(CountPrompt);
    assert.equal(
      await damaged.$eval('#link-notice', (notice) => (notice.hidden ? '' : notice.textContent)),
      'O link está incompleto ou corrompido: as respostas não foram carregadas. Peça o link de novo. ' +
        'A página começou como sem link.',
    );
    assert.equal(await fresh.screen(), Startup);
  } finally {
    await context.close();
  }
});

test('a link whose text floods is refused in both forms, and the page goes on answering', async () => {
  // 200 MB of zeros in 259 KiB of fragment; 12.8 billion characters in 427 KiB.
  const floods = [
    deflateFloodFragment('gauss-seidel 1 10 00000000\n', 200e6),
    lzFloodFragment('gauss-seidel 1 1048576 00000000\n', 160000),
    lzFloodFragment('gauss-seidel 1 30000000 00000000\n', 160000),
  ];
  const refusals = [
    'O link está incompleto ou corrompido: as respostas não foram carregadas. Peça o link de novo.',
    'O link está incompleto ou corrompido: as respostas não foram carregadas. Peça o link de novo.',
    'O link é longo demais para ser de uma sessão digitada: as respostas não foram carregadas.',
  ];
  for (const [index, flood] of floods.entries()) {
    const context = await suite.browser.createBrowserContext();
    try {
      const page = await context.newPage();
      page.setDefaultTimeout(WaitDeadlineMs);
      await page.setViewport({ width: 1440, height: 900 });
      await page.goto(`${suite.server.url}${flood}`);
      const session = new PageSession(page);
      await session.waitForPrompt(CountPrompt);
      assert.equal(
        await page.$eval('#link-notice', (notice) => (notice.hidden ? '' : notice.textContent)),
        `${refusals[index]} A página começou como sem link.`,
      );
      assert.equal(await session.screen(), Startup);
      await session.answerAll(ReadmeSession);
      await session.waitForPrompt(CountPrompt);
      assert.match(await session.screen(), /\n {2}2\.00000 {2}1\.00000\n\n Quantas Equacoes \?$/);
    } finally {
      await context.close();
    }
  }
});

test('the trace downloads as CSV and as LaTeX, and both read back as the transcript', async () => {
  await withDownloads('trace', async (session, download) => {
    // Rows exchanged, over-relaxed and averaged: the tested differences are
    // not the changes of the values.
    await session.answerAll(
      systemSteps(
        [
          [1, 2, 5],
          [3, 4, 11],
        ],
        '1.5',
      ),
    );
    await session.waitForPrompt(CountPrompt);
    const transcript = (await download('#download-transcript', TranscriptName)).toString('latin1');
    const texts = traceTexts(transcript);
    const table = await session.table();
    const csv = (await download('#export-csv', 'gauss-seidel-traco.csv')).toString('utf8');
    const [header, ...records] = csv
      .slice(0, -2)
      .split('\r\n')
      .map((record) => record.split(','));
    assert.deepEqual(header, ['varredura', 'x1', 'x2', 'maior_diferenca_testada']);
    assert.equal(records.length, texts.length);
    records.forEach((record, k) => {
      assert.deepEqual(record.slice(1, 3).map(Number).map(traceText), texts[k], `CSV, sweep ${k + 1}`);
      near(
        Number(record[3]),
        pageNumber(table.rows[k][3]),
        Math.abs(Number(record[3])) * 1e-5,
        `CSV difference, sweep ${k + 1}`,
      );
    });
    const latex = (await download('#export-latex', 'gauss-seidel-traco.tex')).toString('utf8');
    assert.ok(latex.includes(`fator $\\omega = 1{,}5$: convergiu em ${texts.length} varreduras.}`), latex);
    assert.ok(latex.includes('3x_{1} + 4x_{2} &= 11 \\\\\n  x_{1} + 2x_{2} &= 5'), latex);
    const rows = latexRows(latex);
    assert.equal(rows.length, texts.length);
    rows.forEach((row, k) => {
      assert.deepEqual(row.slice(1, 3).map(traceText), texts[k], `LaTeX, sweep ${k + 1}`);
      near(row[3], Number(records[k][3]), Math.abs(row[3]) * 1e-5, `LaTeX difference, sweep ${k + 1}`);
    });
  });
});

test('screenshots of the panels at 1280×800 and on a phone', async () => {
  for (const [name, viewport] of [
    ['panels-1280x800', { width: 1280, height: 800 }],
    ['panels-phone', { width: 390, height: 844, hasTouch: true }],
  ]) {
    const session = await suite.open({ viewport });
    await session.page.click('[data-example="poisson"]');
    await session.waitForPrompt(CountPrompt);
    await explorerSummary(session);
    await session.page.evaluate(() => document.getElementById('explorer-panel').scrollIntoView());
    await session.page.screenshot({ path: join(outputPath, `${name}-explorer.png`) });
    await session.page.screenshot({ path: join(outputPath, `${name}.png`), fullPage: true });
    const overflow = await session.page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `${name}: the page scrolls sideways by ${overflow} pixels`);
    await session.page.close();
  }
});
