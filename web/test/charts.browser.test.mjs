// The charts and their table tell what the program tested: the largest
// difference each sweep compared with the tolerance, whether the sweep met
// it (the sweep's own answer), and where the program stopped, for any
// factor; axes that hold for a diverging system; earlier runs compared.
// The numbers are read from the "ver como tabela" view, and the whole trace
// from the transcript the page saves.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { browserSuite, ReadmeSystem, systemSteps } from './support/answers.mjs';
import { contextDownloadingInto, downloaded, TranscriptName } from './support/downloads.mjs';
import {
  CountPrompt,
  FactorPrompt,
  pageNumber,
  PageSession,
  traceOf,
  WaitDeadlineMs,
} from './support/page_session.mjs';
import { fixturesPath, goldenPath, outputPath } from './support/paths.mjs';

const suite = browserSuite();

// Waits two frames: a scroll of the page (a click scrolls to its button)
// has then been told to the charts, which place the mouse from where they
// stood when last told.
function scrollEventsDispatched(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// For each sweep of a trace, the largest change of a printed value from
// the sweep before: the curve a chart of the printed values would show.
function printedChanges(trace) {
  const sweeps = [];
  for (const { sweep, unknown, value } of trace) (sweeps[sweep - 1] ??= [])[unknown - 1] = value;
  return sweeps.map((values, index) =>
    Math.max(...values.map((value, unknown) => Math.abs(value - (index > 0 ? sweeps[index - 1][unknown] : 0)))),
  );
}

// Types `rows` with `factor`, then 0; returns the table, the caption, the
// legend of the change chart and the whole trace the program wrote.
async function solved(rows, factor, name) {
  const folder = join(outputPath, `downloads-${name}`);
  const context = await contextDownloadingInto(suite.browser, folder);
  try {
    const session = await PageSession.open(context, suite.server.url);
    await session.answerAll([...systemSteps(rows, factor), [CountPrompt, '0']]);
    await session.waitForEnd();
    const table = await session.table();
    const caption = await session.caption();
    const legend = await session.legend(1);
    await session.page.click('#download-transcript');
    const trace = traceOf((await downloaded(folder, TranscriptName)).toString('latin1'));
    return { table, caption, legend, trace };
  } finally {
    await context.close();
  }
}

/** @type {[string, number[][], number, boolean][]} */
const Cases = [
  // name, rows, factor, and whether the estimates are averaged somewhere
  ['factor 0,5', ReadmeSystem, 0.5, false],
  // 1x + 2y = 5, 3x + 4y = 11: rows exchanged; y overshoots and is
  // averaged, and the printed values move by more than 1/10000 up to the
  // last sweep.
  [
    'factor 1,5',
    [
      [1, 2, 5],
      [3, 4, 11],
    ],
    1.5,
    true,
  ],
  // Over-relaxed this far, y overshoots and is averaged too.
  ['factor 1,9', ReadmeSystem, 1.9, true],
  // 2x + y = 1, x + 2y = 5: x's estimate changes sign and is averaged.
  [
    'averaged, factor 0,5',
    [
      [2, 1, 1],
      [1, 2, 5],
    ],
    0.5,
    true,
  ],
  // x = 0.0001: its first difference rounds to the double 0.0001, yet it
  // exceeds the tolerance, 1/10000 with a 64-bit mantissa, which lies below.
  [
    'a difference of 0,0001 beyond the tolerance',
    [
      [1, 0, 0.0001],
      [0, 1, 0],
    ],
    1,
    false,
  ],
];

test('the program stops at the first sweep whose tested difference met the tolerance, whatever the printed values did', async () => {
  for (const [name, rows, factor, averaged] of Cases) {
    const { table, caption, legend, trace } = await solved(rows, factor, name.replace(/\W+/g, '-'));
    const sweeps = trace[trace.length - 1].sweep;
    const count = rows.length;
    assert.deepEqual(table.head, ['Varredura', 'x1', 'x2', 'Maior diferença testada', 'Atingiu a tolerância'], name);
    assert.equal(table.rows.length, sweeps, name);
    // Every value of the table is the trace's.
    table.rows.forEach((row, index) => {
      for (let unknown = 0; unknown < count; ++unknown) {
        assert.equal(pageNumber(row[1 + unknown]), trace[index * count + unknown].value, `${name}: sweep ${index + 1}`);
      }
    });
    const met = table.rows.map((row) => row[count + 2]);
    assert.deepEqual(met, [...Array(sweeps - 1).fill('não'), 'sim'], name);
    assert.match(caption, new RegExp(`Acomodou-se na varredura ${sweeps}, a primeira`), name);
    assert.ok(
      legend.some((label) => label.endsWith('(atual)')),
      String(legend),
    );
    assert.equal(
      table.rows.some((row) => row.some((cell) => cell.endsWith('(média)'))),
      averaged,
      `${name}: averaged`,
    );

    if (name === 'factor 1,5') {
      // The system the sweeps ran on: typed equation 2 moved up.
      assert.deepEqual(table.system.rows, [
        ['2', '3', '4', '11'],
        ['1', '1', '2', '5'],
      ]);
    } else {
      assert.deepEqual(
        table.system.rows.map((row) => row[0]),
        ['1', '2'],
        name,
      );
    }
    if (name.startsWith('a difference')) {
      assert.equal(table.rows[0][count + 1], '0,0001');
      assert.equal(sweeps, 2);
    } else {
      // The printed values' curve crosses 1/10000 at another sweep, or never.
      const crossing = printedChanges(trace).findIndex((change) => change <= 0.0001) + 1;
      assert.notEqual(crossing, sweeps, `${name}: the printed values cross where the program stops`);
    }
  }
});

test('a run that ends at the sweep limit is marked so, also when its 101st sweep met the tolerance', async () => {
  /** @type {[string, RegExp, string, string][]} */
  const cases = [
    [
      'solver_settles_at_sweep_101.in',
      /A varredura 101 atingiu a tolerância, mas passou do limite/,
      'sim',
      'A tolerância só foi atingida na varredura 101',
    ],
    // x + y = 1, x + y = 0: every sweep moves both unknowns by 1.
    ['solver_unsettled.in', /101 varreduras sem se acomodar/, 'não', 'As varreduras não se aproximam de uma solução'],
  ];
  for (const [file, caption, last, title] of cases) {
    const session = await suite.open();
    await session.runFile(join(goldenPath, file));
    await session.waitForEnd();
    await session.waitForCaption(/varredura/);
    const table = await session.table();
    assert.equal(table.rows.length, 101, file);
    assert.equal(table.rows[100][table.rows[100].length - 1], last, file);
    assert.match(await session.caption(), caption, file);
    assert.match(table.caption, /não se acomodou em 101 varreduras/, file);
    const explanation = await session.explanation();
    assert.equal(explanation.title, title, file);
    await session.page.close();
  }
});

test('seven unknowns: the legend and both charts fit beside the terminal on 1280×800', async () => {
  const session = await suite.open({ viewport: { width: 1280, height: 800 } });
  await session.runFile(join(fixturesPath, 'seven_unknowns_unsettled.in'));
  await session.waitForEnd();
  await session.waitForCaption(/101 varreduras/);
  await mkdir(outputPath, { recursive: true });
  await session.page.screenshot({ path: join(outputPath, 'seven-unknowns-1280x800.png') });
  assert.deepEqual(await session.legend(0), ['varredura', ...Array.from({ length: 7 }, (_, index) => `x${index + 1}`)]);
  const layout = await session.page.evaluate(() => {
    const box = (id) => {
      const { left, right, top, bottom } = document.getElementById(id).getBoundingClientRect();
      return { left, right, top, bottom };
    };
    return {
      terminal: box('terminal'),
      charts: box('changes-plot'),
      values: box('values-plot'),
      height: window.innerHeight,
      scrollWidth: document.documentElement.scrollWidth,
      width: window.innerWidth,
    };
  });
  assert.ok(
    layout.values.left >= layout.terminal.right,
    `the charts stand beside the terminal: ${JSON.stringify(layout)}`,
  );
  assert.ok(
    layout.charts.bottom <= layout.terminal.bottom + 1,
    `charts end at ${layout.charts.bottom}, the terminal at ${layout.terminal.bottom}`,
  );
  assert.ok(layout.terminal.bottom <= layout.height, 'the terminal fits the window');
  assert.ok(layout.scrollWidth <= layout.width);
  await session.page.close();
});

test('a diverging system keeps its axes: the values on a signed logarithmic scale, and short hover values', async () => {
  // x + 1e100 y = 1, x + y = 0 reaches 1e300 in four sweeps, then overflows.
  const session = await suite.open({ viewport: { width: 1440, height: 900 } });
  await session.runFile(join(goldenPath, 'solver_overflow_in_sweep.in'));
  await session.waitForEnd();
  // The fifth sweep overflows as it stores its first value.
  await session.waitForCaption(/Parou na varredura 5 numa falha de ponto flutuante/);
  assert.match(
    await session.page.$eval('#values-plot', (element) => element.getAttribute('aria-label')),
    /escala logarítmica com sinal/,
  );
  const table = await session.table();
  assert.deepEqual(
    table.rows.map((row) => row[1]),
    ['1', '1 × 10¹⁰⁰', '1 × 10²⁰⁰', '1 × 10³⁰⁰'],
  );
  // Over the last sweep the legends show the values, short, with a decimal comma.
  await scrollEventsDispatched(session.page);
  const box = await (await session.page.$('#changes-plot .u-over')).boundingBox();
  await session.page.mouse.move(box.x + box.width - 2, box.y + box.height / 2);
  const values = await session.page.$$eval('#changes-plot .u-legend .u-value', (cells) =>
    cells.map((cell) => cell.textContent),
  );
  assert.ok(values.includes('4'), String(values));
  assert.ok(
    values.some((value) => value === '1 × 10³⁰⁰'),
    String(values),
  );
  assert.ok(
    values.every((value) => value.length <= 16),
    String(values),
  );
  await session.page.screenshot({ path: join(outputPath, 'diverging.png') });
  assert.equal((await session.explanation()).title, 'Um valor saiu do alcance de um double nas varreduras');
  await session.page.close();
});

test('solving the stored system again keeps the earlier change curves, greyed, labelled with their factor, six at most', async () => {
  const session = await suite.open();
  await session.answerAll(systemSteps(ReadmeSystem, 1));
  const factors = ['0.5', '1.5', '0.8', '1.2', '1.1', '0.9', '1.3'];
  for (const factor of factors) {
    await session.answerAll([
      [CountPrompt, '-2'],
      [FactorPrompt, factor],
    ]);
  }
  await session.waitForPrompt(CountPrompt);
  await session.waitForCaption(/Sistema 1 desta execução, resolvido pela 8ª vez, fator 1,3/);
  const legend = await session.legend(1);
  assert.deepEqual(legend.slice(1, 7), ['fator 0,5', 'fator 1,5', 'fator 0,8', 'fator 1,2', 'fator 1,1', 'fator 0,9']);
  assert.equal(legend[7], 'fator 1,3 (atual)');
  assert.match(
    await session.caption(),
    /Em cinza, as soluções anteriores do mesmo sistema: fator 0,5 \(17 varreduras\); fator 1,5/,
  );
  await session.page.screenshot({ path: join(outputPath, 'compared-runs.png') });
  // Another system starts the comparison afresh.
  await session.answerAll(
    systemSteps(
      [
        [2, 0, 2],
        [0, 2, 4],
      ],
      1,
    ),
  );
  await session.waitForPrompt(CountPrompt);
  await session.waitForCaption(/Sistema 2 desta execução, fator 1\./);
  assert.deepEqual(
    (await session.legend(1)).filter((label) => label.startsWith('fator')),
    ['fator 1 (atual)'],
  );
  await session.page.close();
});

// Hovers the change chart at `sweep` of `sweeps`; returns the legend's
// values, and the colour the canvas has where the cursor marks the lowest
// of the hovered points, and how far above the plot's bottom that point is.
async function hoverChanges(page, sweep, sweeps) {
  await scrollEventsDispatched(page);
  const box = await (await page.$('#changes-plot .u-over')).boundingBox();
  // (Firefox moves the mouse to whole pixels: the last sweep is hovered
  // within a pixel of the right edge.)
  await page.mouse.move(
    box.x + Math.min(box.width - 0.75, ((sweep - 1) / (sweeps - 1)) * box.width),
    box.y + box.height / 2,
  );
  await page.waitForFunction(
    (shown) => document.querySelector('#changes-plot .u-legend .u-value')?.textContent === shown,
    { timeout: WaitDeadlineMs, polling: 50 },
    String(sweep),
  );
  return page.evaluate(() => {
    const chart = document.getElementById('changes-plot');
    const over = chart.querySelector('.u-over').getBoundingClientRect();
    const canvas = chart.querySelector('canvas');
    const frame = canvas.getBoundingClientRect();
    const points = [...chart.querySelectorAll('.u-cursor-pt')].map((point) => {
      const { left, top, width, height } = point.getBoundingClientRect();
      return { x: left + width / 2, y: top + height / 2 };
    });
    const lowest = points.filter(({ y }) => y >= over.top && y <= over.bottom + 1).sort((a, b) => b.y - a.y)[0];
    const scale = canvas.width / frame.width;
    const [r, g, b] = canvas
      .getContext('2d')
      .getImageData(Math.round((lowest.x - frame.left) * scale), Math.round((lowest.y - frame.top) * scale), 1, 1).data;
    return {
      values: [...chart.querySelectorAll('.u-legend .u-value')].map((cell) => cell.textContent),
      colour: `#${[r, g, b].map((c) => c.toString(16).padStart(2, '0')).join('')}`,
      aboveBottom: over.bottom - lowest.y,
    };
  });
}

test('a sweep that tested 0 is drawn at the bottom of the change chart, its hover says 0 as the table does', async () => {
  // Factor 1: the 101st sweep tests 0 and meets the tolerance, past the limit.
  const session = await suite.open({ viewport: { width: 1280, height: 800 } });
  await session.runFile(join(goldenPath, 'solver_settles_at_sweep_101.in'));
  await session.waitForEnd();
  await session.waitForCaption(/passou do limite/);
  const table = await session.table();
  assert.deepEqual(table.rows[100].slice(-2), ['0', 'sim']);
  const hovered = await hoverChanges(session.page, 101, 101);
  // The sweep, then the current run's difference, met, not met, the tolerance.
  assert.deepEqual(hovered.values, ['101', '0', '0', '—', '0,0001']);
  // A filled point of the colour of a met sweep (page.css's), on the plot's bottom edge.
  const metColour = await session.page.evaluate(() =>
    getComputedStyle(document.documentElement).getPropertyValue('--chart-met').trim(),
  );
  assert.equal(hovered.colour, metColour);
  assert.ok(Math.abs(hovered.aboveBottom) <= 2, String(hovered.aboveBottom));
  await session.page.screenshot({ path: join(outputPath, 'tested-zero.png') });
  await session.page.close();
});
