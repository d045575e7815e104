// What the page says when a solve or a run fails, told apart from what the
// solver reported and from the failure report; and the lines it starts
// again from after a typing slip.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { failureReportOf } from '../src/program/failure_report.js';
import { explainRunEnd, explainSolve } from '../src/page/run_explanation.js';
import { SolveRecord } from '../src/charts/solve_record.js';
import { TypedLines } from '../src/terminal/typed_lines.js';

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

const report = (className, message) =>
  `Exception ${className} in module gauss-seidel at 00001A2B.\r\n${message}.\r\n\r\n`;

test('the failure report gives its class and message', () => {
  assert.deepEqual(failureReportOf(report('EInOutError', 'Invalid numeric input')), {
    className: 'EInOutError',
    message: 'Invalid numeric input',
  });
  assert.deepEqual(failureReportOf(report('EInOutError', 'I/O error 32')), {
    className: 'EInOutError',
    message: 'I/O error 32',
  });
  assert.equal(failureReportOf('Erro na  Matriz singular \r\n'), null);
});

test('one message, "Erro na Matriz singular", told apart by what the solver reported', () => {
  const growing = Array.from({ length: 101 }, (_, index) => 1.5 ** index);
  const shrinking = Array.from({ length: 101 }, (_, index) => 0.99 ** index);
  // x + y = 1, x + y = 0: every sweep moves both unknowns by 1.
  const flat = Array(101).fill(1);
  const barelyShrinking = Array.from({ length: 101 }, (_, index) => 0.99995 ** index);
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
      /o coeficiente de x2 na equação 2 é 0/,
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
    const explanation = explainSolve(solve);
    assert.equal(explanation.title, title);
    assert.match(explanation.paragraphs.join(' '), text, title);
    // Equal values are not decreasing.
    if (title.startsWith('As varreduras'))
      assert.doesNotMatch(explanation.paragraphs.join(' '), /diminuía, mas/, title);
  }
  assert.equal(explainSolve(record({ differences: [1e-5], met: [true], outcome: 'settled' })), null);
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
  const end = (className, message) => ({ kind: 'exit', status: 1, error: report(className, message) });
  const cases = [
    [
      { end: end('EInOutError', 'Invalid numeric input'), typedLines: typed },
      'Um número não pôde ser lido',
      /vírgula decimal.*«1 3,5 5».*2\.5/,
      true,
    ],
    [
      { end: end('EInOutError', 'Invalid numeric input'), typedLines: new TypedLines() },
      'Um número não pôde ser lido',
      /arquivo/,
      false,
    ],
    [
      { end: end('EInOutError', 'Read beyond end of file') },
      'A entrada terminou antes do fator de relaxação',
      /Ctrl-Z/,
      undefined,
    ],
    [
      { end: end('EOverflow', 'Floating point overflow'), record: overflowing },
      'Um valor saiu do alcance de um double nas varreduras',
      /1 × 10³⁰⁰ na varredura 4/,
      undefined,
    ],
    [{ end: end('EOverflow', 'Floating point overflow') }, 'Um número é grande demais', /guardá-lo/, undefined],
    [
      { end: end('EInvalidOp', 'Invalid floating point operation') },
      'Uma operação sem resultado: 0 × ∞ ou ∞ − ∞',
      /infinito/,
      undefined,
    ],
    [{ end: end('EInOutError', 'I/O error 5') }, 'Erro de entrada ou saída', /I\/O error 5/, undefined],
    [{ end: { kind: 'interrupted' } }, 'Execução interrompida com Ctrl-C', /como num terminal/, undefined],
  ];
  for (const [given, title, text, restart] of cases) {
    const explanation = explainRunEnd(given);
    assert.equal(explanation.title, title);
    assert.match(explanation.paragraphs.join(' '), text, title);
    assert.equal(explanation.restart, restart, title);
  }
  assert.equal(explainRunEnd({ end: { kind: 'exit', status: 0, error: '' } }), null);
});
