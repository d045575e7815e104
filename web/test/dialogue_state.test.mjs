// The page's state from the program's events alone, and what a screen
// reader is told of it: each prompt with its meaning, the solution with
// the unknowns' names, a failure with its explanation, a question asked
// again, and a run on a file as one summary; and the page holds none of
// the program's prompts and messages, so that it cannot match them.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { DialogueState } from '../src/page/dialogue_state.js';
import { questionSpoken, solutionSpoken, solutionValueSpoken } from '../src/page/dialogue_speech.js';
import { pagePath } from './support/paths.mjs';

// The events of the example session's entry: 2; 4 1 9; 1 3 5.
function enterExample(state) {
  state.asked('count', 0, 0);
  state.answered(2);
  for (const equation of [1, 2]) {
    for (const unknown of [1, 2]) {
      state.asked('coefficient', equation, unknown);
      state.answered(1);
    }
    state.asked('constant', equation, 0);
    state.answered(1);
  }
}

test('each prompt is told with its meaning, numbers as the page writes them', () => {
  assert.equal(questionSpoken({ question: 'count' }), 'Quantas equações? De 2 a 7; 0 ou 1 termina');
  assert.equal(questionSpoken({ question: 'coefficient', equation: 1, unknown: 2 }), 'Equação 1, coeficiente de x2');
  assert.equal(questionSpoken({ question: 'constant', equation: 7 }), 'Equação 7, constante');
  assert.equal(questionSpoken({ question: 'factor' }), 'fator de relaxação entre 0 e 2');
  assert.equal(solutionSpoken([2, 1]), 'Solução: x1 = 2, x2 = 1');
  // As the solution line rounds: five decimals, half away from zero.
  for (const [value, spoken] of /** @type {[number, string][]} */ ([
    [1.9999985, '2'],
    [2.25, '2,25'],
    [1 / 3, '0,33333'],
    [2 / 3, '0,66667'],
    [-12345.678, '−12345,678'],
    [0.000005, '0,00001'],
    [-0.000004, '0'],
    [-0, '0'],
    [Infinity, '∞'],
    [1e300, '1 × 10³⁰⁰'],
  ])) {
    assert.equal(solutionValueSpoken(value), spoken, String(value));
  }
});

test('typed at, the program waits with its prompt last, after what happened since the answer', () => {
  const state = new DialogueState({ typed: true });
  state.asked('count', 0, 0);
  assert.equal(state.waitingAt, null, 'asked is not waiting: the answer may be typed already');
  state.waiting();
  assert.deepEqual(state.waitingAt, { question: 'count', equation: 0, unknown: 0 });
  assert.deepEqual(state.speechAtWait(), ['Quantas equações? De 2 a 7; 0 ou 1 termina']);
  state.answerSent();
  assert.equal(state.waitingAt, null);

  // A whole row typed on one line: the program waits again only at the next equation.
  state.answered(2);
  state.asked('coefficient', 1, 1);
  state.waiting();
  state.answerSent();
  for (const [
    question,
    equation,
    unknown,
  ] of /** @type {[import('../src/page/dialogue_speech.js').AskedQuestion['question'], number, number][]} */ ([
    ['coefficient', 1, 1],
    ['coefficient', 1, 2],
    ['constant', 1, 0],
  ])) {
    if (question !== 'coefficient' || unknown !== 1) state.asked(question, equation, unknown);
    state.answered(4);
  }
  state.asked('coefficient', 2, 1);
  state.waiting();
  assert.deepEqual(state.speechAtWait(), ['Equação 2, coeficiente de x1']);
  state.answerSent();

  state.asked('factor', 0, 0);
  state.answered(1);
  state.solution([2, 1]);
  state.asked('count', 0, 0);
  state.waiting();
  assert.deepEqual(state.speechAtWait(), ['Solução: x1 = 2, x2 = 1', 'Quantas equações? De 2 a 7; 0 ou 1 termina']);
  // Told once.
  assert.deepEqual(state.speechAtWait(), ['Quantas equações? De 2 a 7; 0 ou 1 termina']);
});

test('a failed solve is told with its explanation, and a question asked again with its answer', () => {
  const state = new DialogueState({ typed: true });
  enterExample(state);
  state.asked('factor', 0, 0);
  assert.equal(state.askedAgain, null);
  state.answered(2);
  state.asked('factor', 0, 0);
  assert.deepEqual(state.askedAgain, { question: 'factor', value: 2 });
  state.note({ title: 'O fator 2 não é aceito.', paragraphs: [] });
  state.waiting();
  assert.deepEqual(state.speechAtWait(), ['O fator 2 não é aceito.', 'fator de relaxação entre 0 e 2']);
  state.answerSent();
  state.answered(1);
  assert.equal(state.askedAgain, null);
  state.solveFailed({ title: 'Sem pivô na coluna 1', paragraphs: ['Nenhuma varredura foi feita.', 'Para continuar'] });
  state.asked('count', 0, 0);
  assert.equal(state.askedAgain, null, 'the count after a solve is not asked again');
  state.answered(8);
  state.asked('count', 0, 0);
  assert.deepEqual(state.askedAgain, { question: 'count', value: 8 });
  state.waiting();
  assert.deepEqual(state.speechAtWait(), [
    'Sem pivô na coluna 1. Nenhuma varredura foi feita. Para continuar.',
    'Quantas equações? De 2 a 7; 0 ou 1 termina',
  ]);
  state.answered(1);
  assert.equal(state.lastCount, 1);
  assert.deepEqual(state.speechAtEnd('O programa terminou com o código de saída 0.', null), [
    'O programa terminou com o código de saída 0.',
  ]);
});

test('the end of a run tells the failure report, its explanation and the end, in that order', () => {
  const state = new DialogueState({ typed: true });
  state.asked('count', 0, 0);
  state.failureReported({ className: 'EInOutError', message: 'Invalid numeric input', ioErrorCode: 106 });
  assert.equal(state.report.ioErrorCode, 106);
  assert.deepEqual(
    state.speechAtEnd('O programa terminou com o código de saída 1.', {
      title: 'Um número não pôde ser lido',
      paragraphs: ['Na linha “x” há algo.'],
    }),
    [
      'O programa parou com EInOutError: Invalid numeric input.',
      'Um número não pôde ser lido. Na linha “x” há algo.',
      'O programa terminou com o código de saída 1.',
    ],
  );
});

test('a run on a file is told once, as a summary of its systems', () => {
  const state = new DialogueState({ typed: false });
  for (let system = 0; system < 3000; system += 1) {
    enterExample(state);
    state.asked('factor', 0, 0);
    state.answered(1);
    if (system % 1000 === 999) state.solveFailed({ title: 'O sistema diverge', paragraphs: [] });
    else state.solution([2, 1]);
    state.waiting();
  }
  assert.equal(state.waitingAt, null, 'a file is not waited at by the person');
  assert.deepEqual(state.speechAtEnd('O programa terminou com o código de saída 0.', null), [
    'Arquivo de respostas: 2997 sistemas resolvidos, 3 sem solução. O programa terminou com o código de saída 0.',
  ]);
});

// Every literal the program's dialogue, solver and failure report write,
// read from the program's source: none stands in the page's modules.
async function programTexts() {
  const projectDir = join(pagePath, '..');
  const sources = [
    'src/dialogue/read_system.cpp',
    'src/dialogue/run_dialogue.cpp',
    'src/solver/solve_system.cpp',
    'src/console/io_error.cpp',
    'src/console/arithmetic/float_fault.cpp',
    'src/console/failure_report.cpp',
  ];
  const texts = new Set();
  for (const source of sources) {
    const text = await readFile(join(projectDir, source), 'utf8');
    for (const [, literal] of text.matchAll(/"([^"\\]*)"/g)) {
      const words = literal.trim();
      // Words, not the bits of a number form, a line end or an include's
      // path; and not the report's class names (EOverflow...), which name
      // the kinds of fault as the factor explorer's results do too.
      const isWords = /[A-Za-z]{2,}/.test(words) && words.length >= 4 && !/^[a-z_]+\/|\.h$/.test(words);
      if (isWords && !/^E[A-Z][A-Za-z]+$/.test(words)) texts.add(words);
    }
  }
  return [...texts];
}

async function pageModules(dir = join(pagePath, 'src')) {
  const files = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) files.push(...(await pageModules(path)));
    else if (entry.name.endsWith('.js')) files.push(path);
  }
  return files;
}

test("the page holds none of the program's prompts and messages", async () => {
  const texts = await programTexts();
  for (const expected of [
    'Quantas Equacoes ?',
    'Equacao',
    'Fator de Relaxacao entre 0 e 2',
    'Erro na  Matriz singular',
  ]) {
    assert.ok(texts.includes(expected), `the program's texts include ${expected}`);
  }
  assert.ok(texts.includes('Invalid numeric input') && texts.includes('Floating point overflow'));
  const found = [];
  for (const file of await pageModules()) {
    const source = await readFile(file, 'utf8');
    // The program's texts with their blanks evened out, as a page might quote them.
    const even = source.replace(/\s+/g, ' ');
    for (const text of texts) {
      if (source.includes(text) || even.includes(text.replace(/\s+/g, ' '))) {
        found.push(`${file.slice(pagePath.length + 1)}: ${text}`);
      }
    }
  }
  assert.deepEqual(found, []);
});
