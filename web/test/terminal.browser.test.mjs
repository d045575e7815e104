// The terminal, used as a person uses it: typing, correcting, ending the
// input or the program from the keyboard, and starting again at any moment.
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { browserSuite, ReadmeSession } from './support/answers.mjs';
import { CoefficientPrompt, ConstantPrompt, CountPrompt, FactorPrompt } from './support/page_session.mjs';
import { fixturesPath, outputPath, readmePath } from './support/paths.mjs';

const suite = browserSuite();
const Report = (message) =>
  new RegExp(`Exception EInOutError in module gauss-seidel at [0-9A-F]{8}\\.\\n${message}\\.$`);
const Start = '\n Solucao Simultanea por Gauss-Seidel\n\n Quantas Equacoes ?';
const squashed = (text) => text.replace(/\s+/g, ' ').trim();

// The README's first example: the lines between its ``` fences.
async function readmeExample() {
  const readme = await readFile(readmePath, 'utf8');
  const section = readme.slice(readme.indexOf('## Example session'));
  const start = section.indexOf('```\n') + 4;
  return section.slice(start, section.indexOf('\n```', start));
}

test("the README's example session, typed, gives the screen the README shows", async () => {
  const session = await suite.open();
  await session.answerAll(ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  await mkdir(outputPath, { recursive: true });
  await session.page.screenshot({ path: join(outputPath, 'solved-system.png') });
  await session.answer('0');

  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 0.');
  assert.equal(await session.screen(), await readmeExample());
  await session.page.close();
});

test('with the keyboard alone: Tab from the ended run reaches the button, Enter starts a new run, Tab leaves the terminal', async () => {
  const session = await suite.open();
  await session.answer('0');
  await session.waitForEnd();
  // The focus stays in the terminal once the run has ended; the next Tab
  // reaches the button.
  assert.equal(await session.page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
  await session.page.keyboard.press('Tab');
  assert.equal(await session.page.evaluate(() => document.activeElement.id), 'new-run');
  await session.page.keyboard.press('Enter');
  await session.waitForPrompt(CountPrompt);
  assert.equal(await session.screen(), Start);

  await session.page.keyboard.press('Tab');
  assert.equal(await session.page.evaluate(() => document.activeElement.id), 'new-run');
  await session.page.keyboard.press('Tab');
  assert.equal(await session.page.evaluate(() => document.activeElement.id), 'download-transcript');
  assert.equal(await session.screen(), Start);
  await session.page.close();
});

test('a bad number ends the run with the failure report, in red, and status 1', async () => {
  const session = await suite.open();
  await session.answerAll([
    [CountPrompt, '2'],
    [CoefficientPrompt(1), '4'],
    [CoefficientPrompt(2), '1,5'],
  ]);

  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 1.');
  const screen = await session.screen();
  assert.match(screen, /\n {2}1: 4\n {2}2: 1,5\nException/);
  assert.match(screen, Report('Invalid numeric input'));
  const reportClasses = await session.page.$$eval('#terminal .xterm-rows > div', (rows) =>
    rows.filter((row) => row.textContent.startsWith('Exception')).map((row) => row.querySelector('span').className),
  );
  assert.deepEqual(reportClasses, ['xterm-fg-1']);
  // That red is page.css's, as the page's colours are.
  const [drawn, declared] = await session.page.evaluate(() => {
    const row = [...document.querySelectorAll('#terminal .xterm-rows > div')].find((line) =>
      line.textContent.startsWith('Exception'),
    );
    const probe = document.createElement('span');
    probe.style.color = 'var(--terminal-error)';
    document.body.append(probe);
    const colours = [getComputedStyle(row.querySelector('span')).color, getComputedStyle(probe).color];
    probe.remove();
    return colours;
  });
  assert.equal(drawn, declared);
  await session.page.close();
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
    const session = await suite.open();
    await session.answerAll(steps);
    await session.waitForPrompt(steps.length === 0 ? CountPrompt : ReadmeSession[steps.length][0]);
    await session.page.keyboard.type(typed);
    await session.pressWithControl(key);

    assert.equal(await session.waitForEnd(), `O programa terminou com o código de saída ${status}.`);
    // The report's line is longer than the terminal's 80 columns, and
    // wraps: the screen is read as its words in order.
    const words = squashed(await session.screen());
    if (report) {
      assert.match(words, new RegExp(`Exception EInOutError in module gauss-seidel at [0-9A-F]{8}\\. ${report}\\.$`));
      assert.ok(words.includes(squashed(screenEnd)), words);
    } else {
      assert.ok(words.endsWith(squashed(screenEnd)), words);
    }
    await session.page.close();
  }
});

test('Backspace edits the line until Enter sends it, and never erases the prompt', async () => {
  const session = await suite.open();
  await session.page.keyboard.press('Backspace');
  await session.page.keyboard.type('35');
  await session.page.keyboard.press('Backspace');
  await session.page.keyboard.press('Backspace');
  await session.answer('2');
  await session.waitForPrompt(CoefficientPrompt(1));
  await session.page.keyboard.type('44');
  await session.page.keyboard.press('Backspace');
  await session.page.keyboard.press('Enter');
  await session.answerAll(ReadmeSession.slice(2));
  await session.waitForPrompt(CountPrompt);

  const screen = await session.screen();
  assert.match(screen, /\n Quantas Equacoes \? 2\n\n Equacao {2}1\n {2}1: 4\n/);
  assert.match(screen, /\n {2}2\.00000 {2}1\.00000\n/);
  await session.page.close();
});

test('Ctrl-C ends the run as a terminal would, at a prompt or while a file of answers runs', async () => {
  const session = await suite.open();
  await session.answerAll(ReadmeSession.slice(0, 3));
  await session.waitForPrompt(ConstantPrompt);
  await session.page.keyboard.type('9');
  await session.pressWithControl('c');
  assert.equal(await session.waitForEnd(), 'Execução interrompida (^C).');
  assert.ok((await session.screen()).endsWith(' C: 9^C'), await session.screen());
  assert.equal((await session.explanation()).title, 'Execução interrompida com Ctrl-C');

  await session.runFile(await longAnswersFile());
  await session.waitForCaption(/resolvido pela ([2-9]|\d\d+)ª vez/);
  await session.page.focus('#terminal textarea');
  await session.pressWithControl('c');
  assert.equal(await session.waitForEnd(), 'Execução interrompida (^C).');
  const shown = await session.caption();
  assert.doesNotMatch(shown, /pela 1000ª vez/, shown);
  await session.page.close();
});

// 101 sweeps of 7 unknowns, a thousand times over: a file of answers long
// enough to be stopped in the middle.
async function longAnswersFile() {
  const answers = (await readFile(join(fixturesPath, 'seven_unknowns_unsettled.in'), 'latin1')).replace(/\n0\n$/, '\n');
  const file = join(outputPath, 'many-unsettled.in');
  await mkdir(outputPath, { recursive: true });
  await writeFile(file, `${answers.repeat(1000)}0\n`);
  return file;
}

test('"Nova execução" starts again at any moment, and the run it replaced shows no more', async () => {
  const session = await suite.open();
  await session.answerAll(ReadmeSession.slice(0, 4));
  await session.page.click('#new-run');
  await session.waitForPrompt(CountPrompt);
  assert.equal(await session.screen(), Start);
  assert.equal(await session.page.$eval('#exit-status', (element) => element.textContent), '');
  // The terminal has the focus again: the new run is typed at at once.
  await session.answerAll(ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  assert.match(await session.screen(), /\n {2}2\.00000 {2}1\.00000\n\n Quantas Equacoes \?$/);
  await session.page.close();
});

test('"Nova execução" while a file of answers runs: the new screen holds nothing of the old run', async () => {
  const session = await suite.open();
  await session.runFile(await longAnswersFile());
  await session.waitForCaption(/resolvido pela ([2-9]|\d\d+)ª vez/);
  // The terminal has the old run's output still to draw.
  await session.page.click('#new-run');
  await session.waitForPrompt(CountPrompt);
  assert.equal(await session.screen(), Start);
  await session.answerAll(ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  assert.match(await session.screen(), /^\n Solucao Simultanea por Gauss-Seidel\n\n Quantas Equacoes \? 2\n/);
  await session.page.close();
});
