// The page on any screen: at 320 pixels (the reflow width of the
// accessibility guidelines, on a small phone's 568-pixel height), a phone,
// a tablet, a laptop and a wide screen the terminal fits the width, what is
// typed and the cursor stay in view, nothing scrolls sideways, with the
// teaching panels too, whose controls stay in reach, and the charts stand
// beside the terminal or under it; where the charts stand beside it, the
// terminal has the program's 80 columns from the start, and keeps its size
// when an explanation shows below it. On a phone the soft keyboard types
// into the terminal. At 320 pixels the charts' legends are plain text, no
// entry of theirs takes three lines, their labels stand above the curves,
// and a line of a megabyte is quoted by its start; at every width the
// introduction says where the charts are.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { axeViolations } from './support/axe.mjs';
import { browserSuite, ReadmeSession, systemSteps } from './support/answers.mjs';
import { CountPrompt, FactorPrompt, PageSession } from './support/page_session.mjs';
import { outputPath } from './support/paths.mjs';
import { explorerSummary } from './support/teaching.mjs';
import { shareFragment } from '../src/teaching/share_link.js';

const suite = browserSuite();

const Screens = [
  { width: 320, height: 568, beside: false },
  { width: 390, height: 844, beside: false },
  { width: 768, height: 1024, beside: false },
  { width: 1280, height: 800, beside: true },
  { width: 1920, height: 1080, beside: true },
];

// Seven equations of seven unknowns: the echo rows are 73 characters long.
const Seven = Array.from({ length: 7 }, (_, row) => [
  ...Array.from({ length: 7 }, (_, column) => (row === column ? 8 : 1)),
  row + 1,
]);

function layoutOf(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { left, right, top, bottom } = element.getBoundingClientRect();
      return { left, right, top, bottom };
    };
    const rows = [...document.querySelectorAll('#terminal .xterm-rows > div')];
    const span = rows.map((row) => row.querySelector('span')).find((found) => found && found.textContent.length > 0);
    return {
      height: window.innerHeight,
      columns: Math.round(
        rows[0].getBoundingClientRect().width / (span.getBoundingClientRect().width / span.textContent.length),
      ),
      rowTexts: rows.map((row) => row.textContent.replace(/\u00a0/g, ' ')),
      width: window.innerWidth,
      scrollWidth: document.documentElement.scrollWidth,
      terminal: box(document.getElementById('terminal')),
      rows: rows.length > 0 ? box(rows[0]) : null,
      // (None once the run has ended, in some browsers.)
      cursor:
        document.querySelector('#terminal .xterm-cursor') && box(document.querySelector('#terminal .xterm-cursor')),
      charts: box(document.getElementById('plot-panel')),
    };
  });
}

test('at every width the terminal fits, the cursor shows, nothing scrolls sideways, and the charts follow', async () => {
  await mkdir(outputPath, { recursive: true });
  for (const { width, height, beside } of Screens) {
    const session = await suite.open({ viewport: { width, height } });
    const name = `${width}x${height}`;
    const start = await layoutOf(session.page);
    if (beside) assert.equal(start.columns, 80, `${name}: the terminal's columns at the start`);
    const steps = systemSteps(Seven, 1);
    await session.answerAll(steps.slice(0, -1));
    await session.waitForPrompt(FactorPrompt);
    await session.page.keyboard.type('1.5');
    await session.waitForPrompt(`${FactorPrompt}1.5`);
    const layout = await layoutOf(session.page);
    assert.ok(layout.scrollWidth <= layout.width, `${name}: the page scrolls sideways (${layout.scrollWidth})`);
    assert.ok(
      layout.terminal.left >= 0 && layout.terminal.right <= layout.width,
      `${name}: the terminal leaves the screen`,
    );
    assert.ok(layout.rows.right <= layout.terminal.right, `${name}: the terminal's rows leave its box`);
    // The cursor, after what was typed, is inside the terminal, and the
    // terminal where the cursor is inside the window, as the page opened.
    for (const side of ['left', 'right', 'top', 'bottom']) {
      const inside =
        side === 'left' || side === 'top'
          ? layout.cursor[side] >= layout.terminal[side]
          : layout.cursor[side] <= layout.terminal[side];
      assert.ok(inside, `${name}: the cursor's ${side} is outside the terminal`);
    }
    const view = { left: 0, top: 0, right: layout.width, bottom: layout.height };
    for (const side of ['left', 'right', 'top', 'bottom']) {
      const inside =
        side === 'left' || side === 'top' ? layout.cursor[side] >= view[side] : layout.cursor[side] <= view[side];
      assert.ok(inside, `${name}: the cursor's ${side} (${layout.cursor[side]}) is outside the window`);
    }
    // Beside the charts, a 73-character echo row stands on one row.
    if (beside) {
      assert.equal(layout.columns, 80, `${name}: the terminal's columns`);
      assert.ok(
        layout.rowTexts.includes(' 1.0000   1.0000   1.0000   1.0000   1.0000   1.0000   8.0000   :  7.0000'),
        `${name}: ${layout.rowTexts.join('|')}`,
      );
    }
    assert.ok(
      beside ? layout.charts.left >= layout.terminal.right : layout.charts.top >= layout.terminal.bottom,
      `${name}: the charts are not ${beside ? 'beside' : 'under'} the terminal`,
    );
    // The 73-character echo rows wrap inside a narrow terminal and are read on.
    const words = (text) => text.replace(/\s+/g, ' ');
    const screen = words(await session.screen());
    assert.ok(
      screen.includes(words(' 1.0000   1.0000   8.0000   :  7.0000 Qual o fator de relaxacao')),
      `${name}: ${screen}`,
    );
    assert.ok(screen.endsWith('entre 0 e 2 1.5'), `${name}: ${screen}`);
    await session.page.keyboard.press('Enter');
    await session.waitForPrompt(CountPrompt);
    // The teaching panels of the 7-unknown solve, the explorer's table open:
    // still nothing scrolls sideways, and every control is within reach.
    await explorerSummary(session);
    await session.page.click('#explorer-table-toggle');
    const panels = await session.page.evaluate(() => ({
      scrollWidth: document.documentElement.scrollWidth,
      outside: [
        .../** @type {NodeListOf<HTMLElement>} */ (
          document.querySelectorAll('#teaching button, #teaching input, #teaching textarea')
        ),
      ]
        .filter((control) => {
          const { left, right } = control.getBoundingClientRect();
          return left < 0 || right > document.documentElement.clientWidth;
        })
        .map((control) => control.id || control.dataset.example),
    }));
    assert.ok(
      panels.scrollWidth <= layout.width,
      `${name}: with the panels, the page scrolls sideways (${panels.scrollWidth})`,
    );
    assert.deepEqual(panels.outside, [], `${name}: controls outside the screen`);
    await session.page.screenshot({ path: join(outputPath, `seven-unknowns-${name}.png`), fullPage: true });
    // An explanation below the terminal leaves it as it was. (Back at the
    // terminal, as a person scrolls and clicks there, wherever the page was.)
    await session.page.evaluate(() => window.scrollTo(0, 0));
    await session.page.focus('#terminal textarea');
    await session.pressWithControl('c');
    await session.waitForEnd();
    await session.page.evaluate(() => window.scrollTo(0, 0));
    assert.ok((await session.explanation()) !== null, name);
    const ended = await layoutOf(session.page);
    assert.equal(ended.columns, layout.columns, `${name}: the terminal's columns once an explanation shows`);
    assert.deepEqual(
      [ended.terminal.left, ended.terminal.right],
      [layout.terminal.left, layout.terminal.right],
      `${name}: the terminal's box`,
    );
    assert.deepEqual(
      [ended.charts.left, ended.charts.right],
      [layout.charts.left, layout.charts.right],
      `${name}: the charts' sides`,
    );
    await session.page.close();
  }
});

test('on a phone, a tap on the terminal and the soft keyboard type the answers', async () => {
  const session = await suite.open({ viewport: { width: 390, height: 844, hasTouch: true } });
  // Focus leaves the terminal, then a tap brings it back.
  await session.page.click('#table-toggle');
  // Back up the page to the terminal, as a person scrolls.
  await session.page.$eval('#terminal', (terminal) => terminal.scrollIntoView({ block: 'center' }));
  const box = await (await session.page.$('#terminal')).boundingBox();
  await session.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  assert.equal(await session.page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
  // A soft keyboard sends text input, not key presses.
  for (const [prompt, answer] of ReadmeSession) {
    await session.waitForPrompt(prompt);
    await session.page.keyboard.sendCharacter(answer);
    await session.page.keyboard.press('Enter');
  }
  await session.waitForPrompt(CountPrompt);
  assert.match(await session.screen(), /\n {2}2\.00000 {2}1\.00000\n\n Quantas Equacoes \?$/);
  await session.page.screenshot({ path: join(outputPath, 'phone-solved.png'), fullPage: true });
  await session.page.close();
});

// What a person sees of the charts' legends and labels: for each legend
// cell its border, for each legend entry its height in lines, for each
// label its box and that of the plotting area it belongs to.
function chartMarksOf(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const { left, right, top, bottom } = element.getBoundingClientRect();
      return { left, right, top, bottom };
    };
    const entries = [...document.querySelectorAll('.u-legend .u-series')].map((entry) => {
      const lineHeight = parseFloat(getComputedStyle(entry.querySelector('.u-label')).lineHeight);
      return { text: entry.textContent, lines: entry.getBoundingClientRect().height / lineHeight };
    });
    const cells = [...document.querySelectorAll('.u-legend th, .u-legend td')].map((cell) => {
      const style = getComputedStyle(cell);
      return { text: cell.textContent, border: style.borderTopStyle === 'none' ? 0 : parseFloat(style.borderTopWidth) };
    });
    const labels = [...document.querySelectorAll('.chart-label')].map((label) => ({
      text: label.textContent,
      box: box(label),
      plot: box(label.closest('.uplot').querySelector('.u-over')),
      chart: box(label.closest('.u-wrap')),
    }));
    return {
      entries,
      cells,
      labels,
      width: document.documentElement.clientWidth,
      scrollWidth: document.documentElement.scrollWidth,
      charts: [...document.querySelectorAll('.uplot')].map(box),
    };
  });
}

test('at 320 pixels: legends are text, not fields; no entry takes three lines; labels stand clear of the curves; nothing scrolls sideways', async () => {
  const session = await suite.open({ viewport: { width: 320, height: 568 } });
  // Three equations, settled at 1,3, then again at 1,99, which does not
  // settle: the limit's line, a run compared, the best and current factors.
  const rows = [
    [4, 1, 2, 9],
    [1, 3, 1, 5],
    [1, 1, 5, 2],
  ];
  await session.answerAll([...systemSteps(rows, 1.3), [CountPrompt, '-3'], [FactorPrompt, '1.99']]);
  await session.waitForPrompt(CountPrompt);
  await session.waitForCaption(/101 varreduras sem se acomodar/);
  await explorerSummary(session);
  const marks = await chartMarksOf(session.page);
  assert.deepEqual(
    marks.cells.filter((cell) => cell.border > 0),
    [],
    'legend cells drawn as boxes',
  );
  assert.ok(marks.entries.length >= 12, String(marks.entries.length));
  for (const entry of marks.entries) assert.ok(entry.lines < 2.6, `${entry.text}: ${entry.lines} lines`);
  assert.deepEqual(marks.labels.map((label) => label.text).sort(), [
    'atual: 1,99',
    'limite: 101',
    `melhor: ${await bestFactorText(session)}`,
  ]);
  for (const { text, box, plot, chart } of marks.labels) {
    assert.ok(box.bottom <= plot.top, `${text} reaches into the plotting area (${box.bottom} > ${plot.top})`);
    assert.ok(box.top >= chart.top, `${text} leaves its chart's margin (${box.top} < ${chart.top})`);
    assert.ok(box.left >= plot.left - 0.5 && box.right <= plot.right + 0.5, `${text} leaves the chart's width`);
  }
  const [first, second] = marks.labels.filter((label) => label.text !== 'limite: 101').map((label) => label.box);
  assert.ok(first.bottom <= second.top || second.bottom <= first.top, 'the factor labels overlap');
  assert.ok(marks.scrollWidth <= marks.width, `the page scrolls sideways (${marks.scrollWidth})`);
  for (const chart of marks.charts) assert.ok(chart.left >= 0 && chart.right <= marks.width, JSON.stringify(chart));
  assert.deepEqual(await axeViolations(session), [], 'the charts at 320 pixels');
  await session.page.screenshot({ path: join(outputPath, 'charts-320.png'), fullPage: true });
  await session.page.close();
});

async function bestFactorText(session) {
  const summary = await explorerSummary(session);
  return /^Melhor fator encontrado: ([\d,]+),/.exec(summary)[1];
}

test('a line of a megabyte, typed from a link, is quoted by its first 40 characters and leaves the page as wide as the screen', async () => {
  // As long as a link may hold: its answers, the line and two more lines, within 1 MiB.
  const line = `x${'1'.repeat((1 << 20) - 4)}`;
  const page = await suite.browser.newPage();
  await page.setViewport({ width: 320, height: 568 });
  const session = new PageSession(page);
  await page.goto(`${suite.server.url}${await shareFragment(`2\n${line}\n`)}`);
  await session.waitForEnd();
  const explanation = await session.explanation();
  assert.equal(explanation.title, 'Um número não pôde ser lido');
  assert.ok(explanation.text.includes(`“x${'1'.repeat(38)}…”`), explanation.text.slice(0, 300));
  assert.ok(explanation.text.length < 1000, String(explanation.text.length));
  const widths = await page.evaluate(() => ({
    width: document.documentElement.clientWidth,
    scrollWidth: document.documentElement.scrollWidth,
    explanation: document.getElementById('explanation').getBoundingClientRect().right,
  }));
  assert.ok(widths.scrollWidth <= widths.width, JSON.stringify(widths));
  assert.ok(widths.explanation <= widths.width, JSON.stringify(widths));
  await page.close();
});

test('the introduction says where the charts are, beside the terminal or under it, at every width', async () => {
  for (const width of [320, 768, 1099, 1100, 1280]) {
    const session = await suite.open({ viewport: { width, height: 800 } });
    const seen = await session.page.evaluate(() => {
      const terminal = document.getElementById('terminal').getBoundingClientRect();
      const charts = document.getElementById('plot-panel').getBoundingClientRect();
      return {
        intro: /** @type {HTMLElement} */ (document.querySelector('header p')).innerText.replace(/\s+/g, ' '),
        beside: charts.left >= terminal.right,
        under: charts.top >= terminal.bottom,
      };
    });
    assert.ok(seen.beside !== seen.under, `${width}: ${JSON.stringify(seen)}`);
    assert.ok(
      seen.intro.includes(seen.beside ? 'e veja, ao lado, como' : 'e veja, abaixo, como'),
      `${width}: ${seen.intro}`,
    );
    await session.page.close();
  }
});
