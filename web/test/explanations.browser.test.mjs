// Every end is explained below the terminal, in Portuguese: the program's
// one message "Erro na  Matriz singular" told apart by what the solver
// reported, the failure report's causes, and after a typing slip a new
// run from the lines typed, without the bad one.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { browserSuite, ReadmeSession, systemSteps } from './support/answers.mjs';
import { CoefficientPrompt, CountPrompt, FactorPrompt } from './support/page_session.mjs';
import { fixturesPath, goldenPath, outputPath } from './support/paths.mjs';

const suite = browserSuite();
const FailedSolve = 'Erro na  Matriz singular';

test('a failed solve is explained by its cause, and the run goes on', async () => {
  /** @type {[number[][], number, string, RegExp][]} */
  const cases = [
    // rows, factor, title, a phrase of the text
    [
      [
        [0, 1, 1],
        [0, 2, 2],
      ],
      1,
      'Sem pivô na coluna 1',
      /coeficientes de x1, da equação 1 para baixo/,
    ],
    [
      [
        [1, 1, 2],
        [1, 0, 1],
      ],
      1,
      'O último elemento da diagonal é 0',
      /coeficiente de x2 na linha 2 é 0.*empate na coluna 1 \(x1\), entre as linhas 1 e 2/,
    ],
    // x - 3y = 1, -x + y = 1: y triples each sweep, to 1.5e48 at sweep 101.
    [
      [
        [1, -3, 1],
        [-1, 1, 1],
      ],
      1,
      'O sistema diverge',
      /crescia: .* na varredura 91, .* na varredura 101/,
    ],
    // x + y = 1, x + y = 0 has no solution: each sweep moves both unknowns by 1.
    [
      [
        [1, 1, 1],
        [1, 1, 0],
      ],
      1,
      'As varreduras não se aproximam de uma solução',
      /não diminuía: 1 na varredura 91, 1 na varredura 101/,
    ],
  ];
  await mkdir(outputPath, { recursive: true });
  const session = await suite.open();
  for (const [rows, factor, title, text] of cases) {
    await session.answerAll(systemSteps(rows, factor));
    await session.waitForPrompt(CountPrompt);
    assert.ok((await session.screen()).endsWith(`${FailedSolve}\n\n Quantas Equacoes ?`), title);
    const explanation = await session.explanation();
    assert.equal(explanation.title, title);
    assert.match(explanation.text, text, title);
    // Told its content, then the prompt the program waits at.
    const told = await session.announcements();
    assert.ok(told.at(-2).startsWith(`${title}. `), told.at(-2));
    assert.match(told.at(-2), text, title);
    assert.equal(told.at(-1), 'Quantas equações? De 2 a 7; 0 ou 1 termina', title);
    await session.page.screenshot({ path: join(outputPath, `explained-${title.replace(/\W+/g, '-')}.png`) });
  }
  // The next solve that settles takes the explanation away.
  await session.answerAll(ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  assert.equal(await session.explanation(), null);
  await session.page.close();
});

test('no settling in 101 sweeps: slowly shrinking, or met only at the 101st sweep', async () => {
  /** @type {[string, string, string, RegExp][]} */
  const cases = [
    [
      'seven_unknowns_unsettled.in',
      fixturesPath,
      'O sistema não se acomodou em 101 varreduras',
      /diminuía, mas devagar/,
    ],
    [
      'solver_settles_at_sweep_101.in',
      goldenPath,
      'A tolerância só foi atingida na varredura 101',
      /conta esta como falha/,
    ],
  ];
  for (const [file, folder, title, text] of cases) {
    const session = await suite.open();
    await session.runFile(join(folder, file));
    assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 0.');
    const explanation = await session.explanation();
    assert.equal(explanation.title, title, file);
    assert.match(explanation.text, text, file);
    await session.page.close();
  }
});

test('a fault and an input that gives out are explained from the failure report', async () => {
  /** @type {[string, string, RegExp, RegExp][]} */
  const cases = [
    // the file, the title, a phrase of the text, the caption: where the sweeps stopped
    // x + 1e100 y = 1, x + y = 0 overflows in sweep 5.
    [
      'solver_overflow_in_sweep.in',
      'Um valor saiu do alcance de um double nas varreduras',
      /1 × 10³⁰⁰ na varredura 4/,
      /Parou na varredura 5 numa falha/,
    ],
    ['solver_overflow_in_entry.in', 'Um número é grande demais', /ao guardá-lo/, /aparecem quando/],
    // x = 1e6000 stored as ∞: the first sweep's 0 × ∞.
    [
      'solver_infinite_constant.in',
      'Uma operação sem resultado: 0 × ∞ ou ∞ − ∞',
      /infinito/,
      /Parou na varredura 1 numa falha/,
    ],
    [
      'dialogue_input_ends_at_factor.in',
      'A entrada terminou antes do fator de relaxação',
      /Read beyond end of file/,
      /aparecem quando/,
    ],
    ['dialogue_invalid_coefficient.in', 'Um número não pôde ser lido', /arquivo de respostas/, /aparecem quando/],
  ];
  for (const [file, title, text, caption] of cases) {
    const session = await suite.open();
    await session.runFile(join(goldenPath, file));
    assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 1.', file);
    const explanation = await session.explanation();
    assert.equal(explanation.title, title, file);
    assert.match(explanation.text, text, file);
    await session.waitForCaption(caption);
    // A run on a file has no typed lines to start again from.
    assert.equal(await session.page.$('#restart-with-typed-lines'), null, file);
    await session.page.close();
  }
});

test('a decimal comma ends the program; the page says why and starts again from the lines typed, without that one', async () => {
  const session = await suite.open({ viewport: { width: 390, height: 844 } });
  // The first equation, then a slip in the second: "3,5".
  await session.answerAll([
    [CountPrompt, '2'],
    [CoefficientPrompt(1), '4 1 9'],
    [CoefficientPrompt(1), '1 3,5 5'],
  ]);
  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 1.');
  const explanation = await session.explanation();
  assert.equal(explanation.title, 'Um número não pôde ser lido');
  assert.match(explanation.text, /parou na linha “1 3,5 5”\. Ele não lê números com vírgula decimal: escreva o ponto/);
  await mkdir(outputPath, { recursive: true });
  await session.page.screenshot({ path: join(outputPath, 'decimal-comma-phone.png'), fullPage: true });

  // The focus stays at the terminal, where the person typed.
  assert.equal(await session.page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
  await session.page.click('#restart-with-typed-lines');
  // The lines typed before, typed again at their prompts; then the person
  // goes on from the line that held the slip.
  await session.waitForPrompt(CoefficientPrompt(1));
  const screen = await session.screen();
  assert.ok(screen.endsWith(' Quantas Equacoes ? 2\n\n Equacao  1\n  1: 4 1 9\n  2:  C:\n Equacao  2\n  1:'), screen);
  assert.equal(await session.explanation(), null);
  await session.answerAll([
    [CoefficientPrompt(1), '1 3.5 5'],
    [FactorPrompt, '1'],
    [CountPrompt, '0'],
  ]);
  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 0.');
  await session.page.close();
});

test('Ctrl-D before the factor: the input gave out, said so in Portuguese', async () => {
  const session = await suite.open();
  await session.answerAll(ReadmeSession.slice(0, 7));
  await session.waitForPrompt(FactorPrompt);
  await session.pressWithControl('d');
  assert.equal(await session.waitForEnd(), 'O programa terminou com o código de saída 1.');
  assert.equal((await session.explanation()).title, 'A entrada terminou antes do fator de relaxação');
  await session.page.close();
});

test('on a laptop, an explanation that would stand below the fold is brought into view, the prompt kept; after a typing slip its button is in view', async () => {
  const session = await suite.open({ viewport: { width: 1280, height: 800 } });
  const inView = (selector) =>
    session.page.$eval(selector, (element) => {
      const { top, bottom, height } = element.getBoundingClientRect();
      // (A fraction of a pixel past the edge is a rounding of the layout.)
      return height > 0 && top >= -1 && bottom <= window.innerHeight + 1;
    });
  // x - 3y = 1, -x + y = 1 diverges.
  await session.answerAll(
    systemSteps(
      [
        [1, -3, 1],
        [-1, 1, 1],
      ],
      1,
    ),
  );
  await session.waitForPrompt(CountPrompt);
  assert.equal((await session.explanation()).title, 'O sistema diverge');
  assert.equal(await inView('#explanation'), true, 'the explanation is out of view');
  assert.equal(await inView('#terminal .xterm-cursor'), true, 'the cursor is out of view');
  await session.page.screenshot({ path: join(outputPath, 'explained-1280x800.png') });
  await session.answerAll([
    [CountPrompt, '2'],
    [CoefficientPrompt(1), '4 1,5 9'],
  ]);
  await session.waitForEnd();
  assert.equal(await session.page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
  assert.equal(await inView('#restart-with-typed-lines'), true);
  await session.page.close();
});
