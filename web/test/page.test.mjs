// The page in Chromium, served as any static server serves it, used as a
// person uses it: each test waits for the program to wait for input with
// its prompt on the screen, types, and reads the screen, the charts or the
// files it saves.
import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { launchChromium } from './support/chromium.mjs';
import { downloaded, downloadsInto } from './support/downloads.mjs';
import { PageSession } from './support/page_session.mjs';
import { fixturesPath, goldenPath, outputPath, readmePath, sitePath } from './support/paths.mjs';
import { startStaticServer } from './support/static_server.mjs';

const CountPrompt = ' Quantas Equacoes ? ';
const FactorPrompt = ' Fator de Relaxacao entre 0 e 2 ';
const TranscriptName = 'gauss-seidel-transcricao.txt';
const Report = (message) => new RegExp(`Exception EInOutError in module gauss-seidel at [0-9A-F]{8}\\.\\n${message}\\.$`);

// The README's example system, each answer after the prompt it answers.
const ReadmeSession = [
  [CountPrompt, '2'],
  ['  1: ', '4'],
  ['  2: ', '1'],
  [' C: ', '9'],
  ['  1: ', '1'],
  ['  2: ', '3'],
  [' C: ', '5'],
  [FactorPrompt, '1'],
];

let server;
let browser;

before(async () => {
  server = await startStaticServer(sitePath);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage() {
  return PageSession.open(browser, server.url);
}

async function answerAll(session, steps) {
  for (const [prompt, answer] of steps) {
    await session.waitForPrompt(prompt);
    await session.answer(answer);
  }
}

function golden(name) {
  return readFile(join(goldenPath, name), 'latin1').then((text) => text.replaceAll('\n', '\r\n'));
}

// The README's first example: the lines between its ``` fences.
async function readmeExample() {
  const readme = await readFile(readmePath, 'utf8');
  const section = readme.slice(readme.indexOf('## Example session'));
  const start = section.indexOf('```\n') + 4;
  return section.slice(start, section.indexOf('\n```', start));
}

test("the README's example session, typed, gives the screen the README shows", async () => {
  const session = await openPage();
  await session.page.setViewport({ width: 1440, height: 900 });
  await answerAll(session, ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  await mkdir(outputPath, { recursive: true });
  await session.page.screenshot({ path: join(outputPath, 'solved-system.png') });
  await session.answer('0');

  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 0.');
  assert.equal(await session.screen(), await readmeExample());
});

test('with the keyboard alone: Enter on the button at the end starts a new run, Tab leaves the terminal', async () => {
  const session = await openPage();
  await session.answer('0');
  await session.waitForEnd();
  // The button has the focus once the run has ended.
  await session.page.keyboard.press('Enter');
  await session.waitForPrompt(CountPrompt);
  assert.equal(await session.screen(), '\n Solucao Simultanea por Gauss-Seidel\n\n Quantas Equacoes ?');

  await session.page.keyboard.press('Tab');
  assert.equal(await session.page.evaluate(() => document.activeElement.id), 'download-transcript');
  assert.equal(await session.screen(), '\n Solucao Simultanea por Gauss-Seidel\n\n Quantas Equacoes ?');
});

test('on a wide screen the plot stands beside the terminal, on a narrow one under it', async () => {
  const session = await openPage();
  const layout = async (width) => {
    await session.page.setViewport({ width, height: 900 });
    return session.page.evaluate(() => {
      const terminal = document.getElementById('terminal-panel').getBoundingClientRect();
      const plot = document.getElementById('plot-panel').getBoundingClientRect();
      return { beside: plot.left >= terminal.right, under: plot.top >= terminal.bottom };
    });
  };
  assert.deepEqual(await layout(1440), { beside: true, under: false });
  assert.deepEqual(await layout(800), { beside: false, under: true });
});

test('a bad number ends the run with the failure report, in red, and status 1', async () => {
  const session = await openPage();
  await answerAll(session, [[CountPrompt, '2'], ['  1: ', '4'], ['  2: ', '1,5']]);

  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 1.');
  const screen = await session.screen();
  assert.match(screen, /\n {2}1: 4\n {2}2: 1,5\nException/);
  assert.match(screen, Report('Invalid numeric input'));
  const reportClasses = await session.page.$$eval('.xterm-rows > div', (rows) =>
    rows.filter((row) => row.textContent.startsWith('Exception')).map((row) => row.querySelector('span').className),
  );
  assert.deepEqual(reportClasses, ['xterm-fg-1']);
});

test('Ctrl-Z and Ctrl-D end the input: at the count, during a system, and at the relaxation prompt', async () => {
  const System = ReadmeSession.slice(0, 7);
  const Factor = ` Qual o fator de relaxacao ${FactorPrompt}`;
  const cases = [
    // the answers before the key, how the screen ends, the report, the status
    { steps: [], screenEnd: `${CountPrompt}^Z`, status: 0 },
    // Ctrl-D echoes nothing.
    { steps: [], key: 'd', screenEnd: CountPrompt.trimEnd(), status: 0 },
    {
      steps: System.slice(0, 2),
      // The rest reads as 0: its prompts and the table are still written,
      // then the relaxation prompt, where the input has ended.
      screenEnd:
        '  1: 4\n  2: ^Z C:\n Equacao  2\n  1:   2:  C:\n 4.0000   0.0000   :  0.0000\n 0.0000   0.0000   :  0.0000\n\n' +
        `${Factor}Exception`,
      report: 'Read beyond end of file',
      status: 1,
    },
    {
      // What was typed before Ctrl-D is sent without a line end: the count 2.
      steps: [],
      typed: '2',
      key: 'd',
      screenEnd:
        `${CountPrompt}2\n Equacao  1\n  1:   2:  C:\n Equacao  2\n  1:   2:  C:\n` +
        ` 0.0000   0.0000   :  0.0000\n 0.0000   0.0000   :  0.0000\n\n${Factor}Exception`,
      report: 'Read beyond end of file',
      status: 1,
    },
    {
      steps: System,
      // Its texts stand once: asking again could never end.
      screenEnd: ` 1.0000   3.0000   :  5.0000\n\n${Factor}^ZException`,
      report: 'Read beyond end of file',
      status: 1,
    },
  ];
  for (const { steps, typed = '', key = 'z', screenEnd, report, status } of cases) {
    const session = await openPage();
    await answerAll(session, steps);
    await session.waitForPrompt(steps.length === 0 ? CountPrompt : ReadmeSession[steps.length][0]);
    await session.page.keyboard.type(typed);
    await session.pressWithControl(key);

    assert.equal(await session.waitForEnd(), `O programa terminou com o código de saída ${status}.`);
    const screen = await session.screen();
    if (report) {
      assert.match(screen, Report(report));
      assert.ok(screen.includes(screenEnd), screen);
    } else {
      assert.ok(screen.endsWith(screenEnd), screen);
    }
    await session.page.close();
  }
});

test('Backspace edits the line until Enter sends it, and never erases the prompt', async () => {
  const session = await openPage();
  await session.page.keyboard.press('Backspace');
  await session.page.keyboard.type('35');
  await session.page.keyboard.press('Backspace');
  await session.page.keyboard.press('Backspace');
  await session.answer('2');
  await session.waitForPrompt('  1: ');
  await session.page.keyboard.type('44');
  await session.page.keyboard.press('Backspace');
  await session.page.keyboard.press('Enter');
  await answerAll(session, ReadmeSession.slice(2));
  await session.waitForPrompt(CountPrompt);

  const screen = await session.screen();
  assert.match(screen, /\n Quantas Equacoes \? 2\n\n Equacao {2}1\n {2}1: 4\n/);
  assert.match(screen, /\n {2}2\.00000 {2}1\.00000\n/);
});

test('the plot holds one point a sweep with the values of the trace, and is drawn anew for each system', async () => {
  const session = await openPage();
  await answerAll(session, ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  await session.page.waitForFunction(() => window.gaussSeidelPage.charts.values?.data[0].length === 6);
  const first = await session.chartData();
  assert.deepEqual(first.values[0], [1, 2, 3, 4, 5, 6]);
  assert.equal(first.values.length, 3);
  assert.deepEqual(
    first.values.slice(1).map((column) => column[5]),
    [2.00000100469393, 0.999999665102023],
  );
  assert.equal(first.changes[1][0], 2.25);
  assert.ok(first.changes[1][5] < 0.0001 && first.changes[1][4] > 0.0001, String(first.changes[1]));
  assert.deepEqual(first.changes[2], Array(6).fill(0.0001));

  // 2x = 2, 4y = -4, 5z = 10: two sweeps of three unknowns.
  await answerAll(session, [
    [CountPrompt, '3'],
    ['  1: ', '2'], ['  2: ', '0'], ['  3: ', '0'], [' C: ', '2'],
    ['  1: ', '0'], ['  2: ', '4'], ['  3: ', '0'], [' C: ', '-4'],
    ['  1: ', '0'], ['  2: ', '0'], ['  3: ', '5'], [' C: ', '10'],
    [FactorPrompt, '1'],
  ]);
  await session.waitForPrompt(CountPrompt);
  await session.page.waitForFunction(() => window.gaussSeidelPage.charts.values?.data.length === 4);
  const second = await session.chartData();
  assert.deepEqual(second.values, [[1, 2], [1, 1], [-1, -1], [2, 2]]);
  assert.deepEqual(second.changes[1], [2, null]);
});

// 1 on the diagonal and 0.9 everywhere else, the constants 1 to 7: the
// sweeps approach the solution so slowly that 101 of them do not settle.
const SevenUnknowns = join(fixturesPath, 'seven_unknowns_unsettled.in');

test('at 101 sweeps of 7 unknowns the plot holds every sweep, ending at the last trace line of each', async () => {
  const session = await openPage();
  await session.page.setViewport({ width: 1440, height: 900 });
  const [chooser] = await Promise.all([session.page.waitForFileChooser(), session.page.click('#run-file')]);
  await chooser.accept([SevenUnknowns]);
  await session.waitForEnd();
  await session.page.waitForFunction(() => window.gaussSeidelPage.charts.values?.data[0].length === 101);
  await session.page.screenshot({ path: join(outputPath, 'seven-unknowns.png') });

  const { values, changes } = await session.chartData();
  assert.equal(values.length, 1 + 7);
  assert.ok(values.every((column) => column.length === 101));
  const lastSweep = [...(await session.screen()).matchAll(/ 101,Coef\(\d\) =(.{23})/g)].map((match) => Number(match[1]));
  assert.equal(lastSweep.length, 7);
  assert.deepEqual(values.slice(1).map((column) => column[100]), lastSweep);
  assert.ok(changes[1][100] > 0.0001, 'the last sweep did not settle');
});

test('the downloaded transcript is what the program writes for the same answers from a file', async () => {
  const folder = join(outputPath, 'downloads-typed');
  await downloadsInto(browser, folder);
  const session = await openPage();
  await answerAll(session, [...ReadmeSession, [CountPrompt, '0']]);
  await session.waitForEnd();
  await session.page.click('#download-transcript');

  assert.equal((await downloaded(folder, TranscriptName)).toString('latin1'), await golden('dialogue_one_system.out'));
});

test('a file of answers runs as from a pipe: the screen and the transcript are what the program writes for it', async () => {
  const folder = join(outputPath, 'downloads-file');
  await downloadsInto(browser, folder);
  const session = await openPage();
  const [chooser] = await Promise.all([session.page.waitForFileChooser(), session.page.click('#run-file')]);
  await chooser.accept([join(goldenPath, 'dialogue_invalid_factor.in')]);

  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 1.');
  const [out, err] = await Promise.all([golden('dialogue_invalid_factor.out'), golden('dialogue_invalid_factor.err')]);
  const screen = await session.screen();
  const seen = (out + err).split('\r\n').map((line) => line.trimEnd());
  assert.equal(screen.replace(/[0-9A-F]{8}\./, '{ADDR}.'), seen.join('\n').trimEnd());
  await session.page.click('#download-transcript');
  assert.equal((await downloaded(folder, TranscriptName)).toString('latin1'), out);
});
