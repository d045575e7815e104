// What the page says when a solve or a run fails, told apart from what the
// solver reported and from the failure report; and the lines it starts
// again from after a typing slip.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { exchangeTies, explainAskedAgain, explainRunEnd, explainSolve } from '../src/page/run_explanation.js';
import { SolveRecord } from '../src/charts/solve_record.js';
import { TypedLines } from '../src/terminal/typed_lines.js';
import { wordingFaults } from './support/wording.mjs';

/**
 * @param {{ matrix?: number[][], pivotMissing?: boolean, lastDiagonalZero?: boolean, differences?: number[],
 *   met?: boolean[], outcome?: import('../src/charts/solve_record.js').SolveOutcome, factor?: number }} solve
 */
function record({
  matrix = [
    [1, 1],
    [1, 1],
  ],
  pivotMissing = false,
  lastDiagonalZero = false,
  differences = [],
  met = [],
  outcome,
  factor = 1,
}) {
  const solve = new SolveRecord({
    matrix,
    constants: matrix.map(() => 1),
    rowOrder: [1, 2],
    relaxationFactor: factor,
    pivotMissing,
    lastDiagonalZero,
  });
  differences.forEach((difference, index) => {
    solve.swept(index + 1, 1, 0, difference, met[index] ?? false, false);
    solve.sweepEnded(index + 1, met[index] ?? false);
  });
  if (outcome) solve.ended(outcome);
  return solve;
}

// The failure report as the program's event gives it, and the solver's message.
const report = (className, message, ioErrorCode = 0) => ({ className, message, ioErrorCode });
const FailureMessage = 'Erro na  Matriz singular ';

test('one message, "Erro na Matriz singular", told apart by what the solver reported', () => {
  const growing = Array.from({ length: 101 }, (_, index) => 1.5 ** index);
  const shrinking = Array.from({ length: 101 }, (_, index) => 0.99 ** index);
  // x + y = 1, x + y = 0: every sweep moves both unknowns by 1.
  const flat = Array(101).fill(1);
  const barelyShrinking = Array.from({ length: 101 }, (_, index) => 0.99995 ** index);
  /** @type {[SolveRecord, string, RegExp][]} */
  const cases = [
    [
      record({
        matrix: [
          [0, 1],
          [0, 2],
        ],
        pivotMissing: true,
        outcome: 'singular',
      }),
      'Sem pivô na coluna 1',
      /todos os coeficientes de x1, da equação 1 para baixo, são 0/,
    ],
    [
      record({
        matrix: [
          [1, 1],
          [1, 0],
        ],
        lastDiagonalZero: true,
        outcome: 'singular',
      }),
      'O último elemento da diagonal é 0',
      /coeficiente de x2 na linha 2 é 0.*empate na coluna 1 \(x1\), entre as linhas 1 e 2/,
    ],
    [record({ differences: growing, outcome: 'unsettled', factor: 1.9 }), 'O sistema diverge', /crescia.*fator 1,9/],
    [
      record({ differences: shrinking, outcome: 'unsettled' }),
      'O sistema não se acomodou em 101 varreduras',
      /diminuía.*×0,99 /,
    ],
    [
      record({ differences: flat, outcome: 'unsettled' }),
      'As varreduras não se aproximam de uma solução',
      /não diminuía: 1 na varredura 91, 1 na varredura 101/,
    ],
    [
      record({ differences: barelyShrinking, outcome: 'unsettled' }),
      'As varreduras não se aproximam de uma solução',
      /não diminuía: 0,9955.* na varredura 91/,
    ],
    [
      record({ differences: shrinking, met: [...Array(100).fill(false), true], outcome: 'unsettled' }),
      'A tolerância só foi atingida na varredura 101',
      /conta esta como falha/,
    ],
  ];
  for (const [solve, title, text] of cases) {
    const explanation = explainSolve(solve, FailureMessage);
    assert.equal(explanation.title, title);
    assert.match(explanation.paragraphs.join(' '), text, title);
    // The program's message, quoted as its event gave it, blanks evened out.
    assert.match(explanation.paragraphs.join(' '), /“Erro na Matriz singular”/, title);
    assert.deepEqual(wordingFaults(explanation.paragraphs.join(' ')), [], title);
    // Equal values are not decreasing.
    if (title.startsWith('As varreduras'))
      assert.doesNotMatch(explanation.paragraphs.join(' '), /diminuía, mas/, title);
  }
  assert.equal(explainSolve(record({ differences: [1e-5], met: [true], outcome: 'settled' }), FailureMessage), null);
});

test('each end of a run is explained, and a typing slip offers to start again without its line', () => {
  const typed = new TypedLines();
  typed.typed('2\n');
  typed.typed('4 1 9\n');
  typed.typed('1 3,5 5\n');
  typed.typed('1\n');
  typed.read(0);
  typed.read(1);
  typed.read(2);
  assert.equal(typed.badLine, '1 3,5 5');
  assert.deepEqual(typed.linesWithoutTheBadOne, ['2', '4 1 9', '1']);
  // A read of a piece that was not typed (a file's) names no line.
  const none = new TypedLines();
  none.read(3);
  assert.equal(none.badLine, null);

  const overflowing = record({ differences: [1, 1e100, 1e200, 1e300] });
  overflowing.ended('fault');
  const failed = { kind: 'exit', status: 1 };
  const badNumber = report('EInOutError', 'Invalid numeric input', 106);
  const typedLine = (line) => {
    const lines = new TypedLines();
    lines.typed(`${line}\n`);
    lines.read(0);
    return lines;
  };
  /** @type {[Parameters<typeof explainRunEnd>[0], string, RegExp, boolean | undefined][]} */
  const cases = [
    [
      { end: failed, report: badNumber, typedLines: typed },
      'Um número não pôde ser lido',
      /“1 3,5 5”.*vírgula decimal.*2\.5/,
      true,
    ],
    // Commas between numbers are a list, not decimal commas.
    [
      { end: failed, report: badNumber, typedLines: typedLine('4,1,9') },
      'Um número não pôde ser lido',
      /“4,1,9”.*não separa números por vírgulas.*espaços/,
      true,
    ],
    [
      { end: failed, report: badNumber, typedLines: typedLine('4, 1, 9') },
      'Um número não pôde ser lido',
      /não separa números por vírgulas/,
      true,
    ],
    [
      { end: failed, report: badNumber, typedLines: typedLine('-0,25') },
      'Um número não pôde ser lido',
      /vírgula decimal/,
      true,
    ],
    [
      { end: failed, report: badNumber, typedLines: typedLine('4 1 x') },
      'Um número não pôde ser lido',
      /^Na linha “4 1 x” o programa encontrou algo/,
      true,
    ],
    [{ end: failed, report: badNumber, typedLines: new TypedLines() }, 'Um número não pôde ser lido', /arquivo/, false],
    [
      { end: failed, report: report('EInOutError', 'Read beyond end of file', 100) },
      'A entrada terminou antes do fator de relaxação',
      /Ctrl-Z/,
      undefined,
    ],
    [
      { end: failed, report: report('EOverflow', 'Floating point overflow'), record: overflowing },
      'Um valor saiu do alcance de um double nas varreduras',
      /1 × 10³⁰⁰ na varredura 4/,
      undefined,
    ],
    [
      { end: failed, report: report('EOverflow', 'Floating point overflow') },
      'Um número é grande demais',
      /“Floating point overflow” ao guardá-lo/,
      undefined,
    ],
    [
      { end: failed, report: report('EInvalidOp', 'Invalid floating point operation') },
      'Uma operação sem resultado: 0 × ∞ ou ∞ − ∞',
      /infinito/,
      undefined,
    ],
    // A system's own number 100 is not a read beyond the end.
    [
      { end: failed, report: report('EInOutError', 'I/O error 100') },
      'Erro de entrada ou saída',
      /I\/O error 100/,
      undefined,
    ],
    [{ end: { kind: 'interrupted' } }, 'Execução interrompida com Ctrl-C', /como num terminal/, undefined],
  ];
  for (const [given, title, text, restart] of cases) {
    const explanation = explainRunEnd(given);
    assert.equal(explanation.title, title);
    assert.match(explanation.paragraphs.join(' '), text, title);
    assert.equal(explanation.restart, restart, title);
    assert.deepEqual(wordingFaults([explanation.title, ...explanation.paragraphs].join(' ')), [], title);
  }
  assert.equal(explainRunEnd({ end: { kind: 'exit', status: 0 } }), null);
  assert.equal(explainRunEnd({ end: { kind: 'exit', status: 0 }, lastCount: 0 }), null);
});

test('a count of 1 that ends the program, and a question asked again, each get one line', () => {
  const one = explainRunEnd({ end: { kind: 'exit', status: 0 }, lastCount: 1 });
  assert.deepEqual(one.paragraphs, []);
  assert.match(one.title, /^Com 1 equação o programa termina: .*de 2 a 7/);
  for (const [value, words] of /** @type {[number, RegExp][]} */ ([
    [0, /^O fator 0 não é aceito: .*maior que 0 e menor que 2/],
    [2, /^O fator 2 não é aceito/],
    [3, /^O fator 3 não é aceito/],
    [-0.5, /^O fator −0,5 não é aceito/],
  ])) {
    const note = explainAskedAgain('factor', value);
    assert.match(note.title, words);
    assert.deepEqual(note.paragraphs, []);
  }
  assert.match(explainAskedAgain('count', 8).title, /^A contagem 8 não é aceita: .*de 2 a 7 equações/);
  assert.equal(explainAskedAgain('constant', 1), null);
});

test('the exchange is told with its ties, where alone the order typed matters', () => {
  assert.deepEqual(
    exchangeTies([
      [2, 3],
      [2, 0],
    ]),
    [{ column: 1, rows: [1, 2] }],
  );
  assert.deepEqual(
    exchangeTies([
      [-3, 1, 1],
      [3, 2, 1],
      [3, -2, 0],
    ]),
    [
      { column: 1, rows: [1, 2, 3] },
      { column: 2, rows: [2, 3] },
    ],
  );
  // No tie: the same diagonal in any order, and said so.
  const untied = record({
    matrix: [
      [3, 1, 1],
      [1, 2, 1],
      [1, 1, 0],
    ],
    lastDiagonalZero: true,
    outcome: 'singular',
  });
  untied.system.rowOrder = [1, 2, 3];
  const text = explainSolve(untied, FailureMessage).paragraphs.join(' ');
  assert.match(text, /as colunas 1 e 2:/);
  assert.match(text, /Nenhuma coluna tem empate.*em qualquer ordem o programa chega à mesma diagonal/);
  // Ties named as ties, their rows listed: one tie, and two.
  const tiedText = (matrix) => {
    const tied = record({ matrix, lastDiagonalZero: true, outcome: 'singular' });
    tied.system.rowOrder = matrix.map((_, row) => row + 1);
    return explainSolve(tied, FailureMessage).paragraphs.join(' ');
  };
  assert.match(
    tiedText([
      [-3, 1, 1],
      [3, 2, 1],
      [3, -2, 0],
    ]),
    /Aqui houve um empate na coluna 1 \(x1\), entre as linhas 1, 2 e 3; um empate na coluna 2 \(x2\), entre as linhas 2 e 3: só nesses empates a ordem digitada decidiu/,
  );
  assert.match(
    tiedText([
      [2, 3],
      [2, 0],
    ]),
    /Aqui houve um empate na coluna 1 \(x1\), entre as linhas 1 e 2: só nesse empate a ordem digitada decidiu/,
  );
});

test('the advice on the factor comes only from what the explorer measured', () => {
  const growing = Array.from({ length: 101 }, (_, index) => 1.5 ** index);
  const diverging = record({ differences: growing, outcome: 'unsettled', factor: 1.9 });
  const overflowing = record({ differences: [1, 1e100, 1e200, 1e300] });
  overflowing.ended('fault');
  const overflowEnd = { kind: 'exit', status: 1 };
  const overflowReport = report('EOverflow', 'Floating point overflow');
  const runs = (settling) =>
    ['0.01', '0.5', '0.6', '1'].map((factor) =>
      settling[factor]
        ? { factor, outcome: 'settled', sweeps: settling[factor] }
        : { factor, outcome: 'unsettled', sweeps: 101 },
    );
  const explained = (explored) => [
    explainSolve(diverging, FailureMessage, { explored }).paragraphs.join(' '),
    explainRunEnd({ end: overflowEnd, report: overflowReport, record: overflowing, explored }).paragraphs.join(' '),
  ];
  for (const text of explained(undefined)) {
    assert.match(text, /o explorador de fatores, abaixo, mede com que fator/);
    assert.doesNotMatch(text, /fator de relaxação menor|abaixo de 1|digite as equações/);
  }
  for (const text of explained(runs({ 0.5: 40, 0.6: 12 }))) {
    assert.match(text, /com o fator 0,6 o programa se acomoda em 12 varreduras, o mínimo de 0,01 a 1,99/);
  }
  for (const text of explained(runs({}))) {
    assert.match(text, /o programa não se acomoda com nenhum fator de 0,01 a 1,99: mudar o fator não basta/);
    assert.doesNotMatch(text, /menor|abaixo de 1/);
    // A diverging system may well have one solution: the advice does not say it has none.
    assert.match(text, /Ou o sistema não tem solução única \(.*\), ou tem, e as varreduras não chegam a ela/);
    assert.doesNotMatch(text, /Confira se uma equação/);
  }
  assert.match(explained(runs({ 1: 1 }))[0], /em 1 varredura, o mínimo/);
});
