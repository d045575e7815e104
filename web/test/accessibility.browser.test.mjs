// Every reader: axe-core finds no violation in any state the page reaches
// (start, waiting for input, mid-run, a solution, each failure, the table
// view, a phone's width, each state of the teaching panels), every control
// is labelled in Portuguese, and a screen reader is told each prompt, the
// solution line and the failures, however long the output between them.
import assert from 'node:assert/strict';
import { readFile, writeFile, mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { axeViolations } from './support/axe.mjs';
import { browserSuite, ReadmeSession, systemSteps } from './support/answers.mjs';
import { CoefficientPrompt, ConstantPrompt, CountPrompt, FactorPrompt, PageSession } from './support/page_session.mjs';
import { fixturesPath, goldenPath, outputPath } from './support/paths.mjs';
import { explorerSummary, pasteSystem } from './support/teaching.mjs';

const suite = browserSuite();
// What each state's check found, for the report: state, then the ids of the rules violated.
const findings = [];

// axe-core's violations on the page as it stands, noted for the report.
async function violations(session, state) {
  const found = await axeViolations(session);
  findings.push(`${state}: ${found.length === 0 ? 'none' : found.join('; ')}`);
  return found;
}

test('axe-core finds nothing to say in any state of the page', async (t) => {
  const check = async (session, state) => assert.deepEqual(await violations(session, state), [], state);

  let session = await suite.open();
  await check(session, 'start, waiting for the count');
  await session.answerAll(ReadmeSession.slice(0, 3));
  await session.waitForPrompt(ConstantPrompt);
  await check(session, 'waiting for input, in a system');
  await session.answerAll(ReadmeSession.slice(3));
  await session.waitForPrompt(CountPrompt);
  await check(session, 'a solution');
  await session.page.click('#table-toggle');
  await check(session, 'the table view');
  for (const [rows, state] of [
    [
      [
        [0, 1, 1],
        [0, 2, 2],
      ],
      'a zero pivot explained',
    ],
    [
      [
        [1, 1, 2],
        [1, 0, 1],
      ],
      'a last diagonal entry of 0 explained',
    ],
    [
      [
        [1, -3, 1],
        [-1, 1, 1],
      ],
      'a diverging system explained',
    ],
  ]) {
    await session.page.focus('#terminal textarea');
    await session.answerAll(systemSteps(rows, 1));
    await session.waitForPrompt(CountPrompt);
    await check(session, state);
  }
  await session.page.focus('#terminal textarea');
  await session.answerAll([
    [CountPrompt, '2'],
    [CoefficientPrompt(1), '4 1,5 9'],
  ]);
  await session.waitForEnd();
  await check(session, 'a typing slip explained, with its button');
  await session.page.close();

  // Mid-run: a long file of answers, checked while it runs.
  const answers = (await readFile(join(fixturesPath, 'seven_unknowns_unsettled.in'), 'latin1')).replace(/\n0\n$/, '\n');
  await mkdir(outputPath, { recursive: true });
  const file = join(outputPath, 'long-run.in');
  await writeFile(file, `${answers.repeat(300)}0\n`);
  session = await suite.open();
  await session.runFile(file);
  await session.waitForCaption(/Sistema \d+ desta execução/);
  await check(session, 'mid-run, a file of answers');
  await session.page.click('#new-run');
  await session.waitForPrompt(CountPrompt);
  await session.page.close();

  for (const [file, state] of [
    ['solver_settles_at_sweep_101.in', 'the 101st sweep met the tolerance, explained'],
    ['solver_overflow_in_sweep.in', 'a floating-point overflow explained'],
    ['dialogue_input_ends_at_factor.in', 'the input ended, explained'],
    ['solver_infinite_constant.in', 'an invalid operation explained'],
  ]) {
    session = await suite.open();
    await session.runFile(join(goldenPath, file));
    await session.waitForEnd();
    await check(session, state);
    await session.page.close();
  }

  session = await suite.open({ viewport: { width: 390, height: 844 } });
  await session.answerAll(ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  await check(session, 'a phone, after a solution');
  await session.pressWithControl('c');
  await session.waitForEnd();
  await check(session, 'a phone, the run interrupted');
  await session.page.close();
  t.diagnostic(findings.join('\n'));
});

test('axe-core finds nothing to say in any state of the teaching panels', async (t) => {
  const firstFinding = findings.length;
  const check = async (session, state) => assert.deepEqual(await violations(session, state), [], state);
  const example = async (session, id) => {
    await session.page.click(`[data-example="${id}"]`);
    await session.waitForPrompt(CountPrompt);
  };

  let session = await suite.open();
  await session.page.click('#share-make');
  await check(session, 'the panels at the start, a link asked for with nothing typed');
  await pasteSystem(session, '4;1\n1;3;5\n');
  await check(session, 'a malformed paste refused');
  await pasteSystem(session, '4\t1\t9\n1\t3\t5\n');
  await session.waitForPrompt(FactorPrompt);
  await check(session, 'a paste typed, waiting for the factor');
  await session.answer('1');
  await session.waitForPrompt(CountPrompt);
  await explorerSummary(session);
  await check(session, 'a solution: the explorer, the diagnosis and the exports');
  await session.page.click('#explorer-table-toggle');
  await session.page.focus('#explorer-factor');
  await session.page.keyboard.press('ArrowRight');
  await session.page.click('#share-make');
  await session.page.waitForFunction(
    () => /** @type {HTMLInputElement} */ (document.getElementById('share-link')).value !== '',
  );
  await check(session, "the explorer's table, the slider moved and a link made");
  // The optimal factor's formula not applying, no factor settling, no sweep.
  for (const [id, state] of [
    ['troca-salva', 'the formula of the optimal factor not applying'],
    ['nunca-converge', 'no factor settling'],
    ['pivo-nulo', 'a singular system'],
  ]) {
    await example(session, id);
    if (id !== 'pivo-nulo') await explorerSummary(session);
    await check(session, state);
  }
  await pasteSystem(session, '2;1;1\n1;2;5\n');
  await session.waitForPrompt(FactorPrompt);
  await session.answer('0.5');
  await session.waitForPrompt(CountPrompt);
  await check(session, 'an estimate averaged, the observed rate');
  await session.page.close();

  session = await suite.open({ viewport: { width: 390, height: 844 } });
  await example(session, 'poisson');
  await explorerSummary(session);
  await session.page.click('#explorer-table-toggle');
  await check(session, 'a phone, the 7-unknown example with its tables');
  await session.page.close();

  const page = await suite.browser.newPage();
  await page.goto(`${suite.server.url}#respostas=damaged`);
  session = new PageSession(page);
  await session.waitForPrompt(CountPrompt);
  await check(session, 'a damaged link told');
  await page.close();
  t.diagnostic(findings.slice(firstFinding).join('\n'));
});

test('every control and the terminal input are labelled in Portuguese', async () => {
  const session = await suite.open();
  const labels = await session.page.evaluate(() =>
    [.../** @type {NodeListOf<HTMLInputElement>} */ (document.querySelectorAll('button, textarea, input'))].map(
      (element) => [
        element.id || element.dataset.example || element.className,
        element.getAttribute('aria-label') ??
          (element.labels?.length > 0 ? element.labels[0].textContent : element.textContent)
            .trim()
            .replace(/\s+/g, ' '),
      ],
    ),
  );
  assert.deepEqual(labels, [
    ['xterm-helper-textarea', 'Entrada do terminal: digite a resposta e tecle Enter'],
    ['new-run', 'Nova execução'],
    ['download-transcript', 'Baixar a transcrição'],
    ['run-file', 'Executar um arquivo de respostas…'],
    ['answers-file', 'Arquivo de respostas'],
    ['recent-lines-toggle', 'Ler as últimas linhas'],
    ['table-toggle', 'Ver como tabela'],
    ['steps-previous', 'Passo anterior'],
    ['steps-next', 'Próximo passo'],
    ['practice-current', 'Praticar com o sistema resolvido'],
    ['practice-draw', 'Sortear um sistema'],
    ['practice-stop', 'Parar de praticar'],
    ['practice-answer', 'Sua resposta, com 4 decimais'],
    ['practice-check', 'Conferir'],
    ['practice-link-make', 'Criar o link deste exercício'],
    ['practice-link', 'Link deste exercício'],
    ['explorer-factor', 'Fator'],
    ['explorer-choose', 'Resolver com este fator'],
    ['explorer-table-toggle', 'Ver como tabela'],
    ['print-worksheet', 'Imprimir'],
    ['programa', 'O exemplo do programa'],
    ['chapra-canale', 'O exemplo de Chapra e Canale'],
    ['poisson', 'Poisson discreto com 7 incógnitas'],
    ['troca-salva', 'Salvo pela troca de linhas'],
    ['troca-estraga', 'Estragado pela troca de linhas'],
    ['fator-abaixo-de-1', 'Só converge com fator abaixo de 1'],
    ['nunca-converge', 'Nunca converge'],
    ['pivo-nulo', 'Pivô nulo'],
    [
      'paste-box',
      'Cole as linhas de uma planilha, uma por equação: os coeficientes e a constante, separados por tabulação, ' +
        'ponto e vírgula ou espaço; o decimal com ponto ou com vírgula.',
    ],
    ['paste-use', 'Usar o sistema colado'],
    ['share-make', 'Criar o link desta sessão'],
    ['share-link', 'Link desta sessão'],
    ['share-copy', 'Copiar o link'],
    ['export-csv', 'Baixar em CSV'],
    ['export-latex', 'Baixar em LaTeX'],
  ]);
  await session.page.close();
});

test('a screen reader is told each prompt, the solution and the failure, not the trace in between', async () => {
  const session = await suite.open();
  await session.answerAll(ReadmeSession);
  await session.waitForPrompt(CountPrompt);
  const count = 'Quantas equações? De 2 a 7; 0 ou 1 termina';
  assert.deepEqual(await session.announcements(), [
    count,
    'Equação 1, coeficiente de x1',
    'Equação 1, coeficiente de x2',
    'Equação 1, constante',
    'Equação 2, coeficiente de x1',
    'Equação 2, coeficiente de x2',
    'Equação 2, constante',
    'fator de relaxação entre 0 e 2',
    'Solução: x1 = 2, x2 = 1',
    count,
  ]);

  // 101 sweeps of 7 unknowns write 707 trace lines; what follows them is told all the same.
  const rows = (await readFile(join(fixturesPath, 'seven_unknowns_unsettled.in'), 'latin1'))
    .split('\n')
    .slice(1, 8)
    .map((line) => line.split(' ').map(Number));
  await session.answer('7');
  for (const row of rows) {
    await session.waitForPrompt(CoefficientPrompt(1));
    await session.answer(row.join(' '));
  }
  await session.waitForPrompt(FactorPrompt);
  await session.answer('1');
  await session.waitForPrompt(CountPrompt);
  const told = await session.announcements();
  assert.equal(told.length, 10 + 8 + 2, 'told more than each prompt and the failure');
  assert.match(
    told.at(-2),
    /^O sistema não se acomodou em 101 varreduras\. Em 101 varreduras .*“Erro na Matriz singular”/,
  );
  assert.equal(told.at(-1), count);
  assert.ok(
    told.every((entry) => !entry.includes('Coef(')),
    'a trace line was told',
  );
  await session.answer('1,5');
  await session.waitForEnd();
  assert.deepEqual((await session.announcements()).slice(-3), [
    'O programa parou com EInOutError: Invalid numeric input.',
    'Um número não pôde ser lido. O programa parou na linha “1,5”. Ele não lê números com vírgula decimal: ' +
      'escreva o ponto como separador (2.5, não 2,5). ' +
      'Um número é escrito com algarismos, um sinal opcional, o ponto decimal e um expoente opcional ' +
      '(como -1.5e3); a contagem de equações é um inteiro. ' +
      'Para continuar: recomece com as linhas já digitadas, sem a linha do erro.',
    'O programa terminou com o código de saída 1.',
  ]);
  await session.page.close();
});
