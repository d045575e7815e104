// The factor explorer on the web build's own module: the export's result
// read back, then the golden transcripts' systems, each ending as its
// transcript does, and a whole scan of the factors.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { before, test } from 'node:test';

import {
  bestFactor,
  decodeExplorerResult,
  exploreFactor,
  exploreFactors,
  factorTexts,
} from '../src/teaching/factor_explorer.js';
import { scanSummary } from '../src/teaching/factor_explorer_panel.js';
import { sitePath } from './support/paths.mjs';
import { wordingFaults } from './support/wording.mjs';

let program;

before(async () => {
  const createGaussSeidel = createRequire(import.meta.url)(join(sitePath, 'gauss-seidel.js'));
  // The explorer reaches no host: the module needs none.
  program = await createGaussSeidel({ host: {}, wasmBinary: readFileSync(join(sitePath, 'gauss-seidel.wasm')) });
});

function systemOf(rows) {
  const values = rows.map((row) => row.split(' ').map(Number));
  return {
    count: values.length,
    matrix: values.map((row) => row.slice(0, -1)),
    constants: values.map((row) => row.at(-1)),
  };
}

test('the factors are the hundredths of (0, 2), written as typed', () => {
  const texts = factorTexts();
  assert.equal(texts.length, 199);
  assert.deepEqual(
    [texts[0], texts[9], texts[34], texts[98], texts[99], texts[100], texts[198]],
    ['0.01', '0.1', '0.35', '0.99', '1', '1.01', '1.99'],
  );
  assert.equal(new Set(texts).size, 199);
});

test("the export's result reads back as an outcome and a sweep", () => {
  /** @type {[number, object][]} */
  const cases = [
    [6, { outcome: 'settled', sweeps: 6 }],
    [1101, { outcome: 'unsettled', sweeps: 101 }],
    [2000, { outcome: 'singular', sweeps: 0 }],
    [3000, { outcome: 'rejected', sweeps: 0 }],
    [4000, { outcome: 'unreadable', sweeps: 0 }],
    [5000, { outcome: 'fault', fault: 'EInvalidOp', sweeps: 0 }],
    [6012, { outcome: 'fault', fault: 'EZeroDivide', sweeps: 12 }],
    [7004, { outcome: 'fault', fault: 'EOverflow', sweeps: 4 }],
  ];
  for (const [code, run] of cases) assert.deepEqual(decodeExplorerResult(code), run, String(code));
  assert.throws(() => decodeExplorerResult(-1), RangeError);
});

test('each system ends on the module as its golden transcript does', () => {
  /** @type {[string, string[], string, string, number][]} */
  const cases = [
    // golden transcript, rows, factor, outcome, sweeps
    ['dialogue_one_system', ['4 1 9', '1 3 5'], '1', 'settled', 6],
    // Rows read across: read down the columns this would be another system.
    ['solver_row_order', ['1 2 5', '3 4 11'], '1', 'settled', 25],
    ['solver_relaxation', ['2 0 2', '0 2 4'], '1.5', 'settled', 16],
    ['solver_relaxation', ['2 0 2', '0 2 4'], '0.5', 'settled', 16],
    ['solver_averaging', ['1 2 1', '0 1 2'], '0.5', 'settled', 21],
    ['solver_unsettled', ['1 1 1', '1 1 0'], '1', 'unsettled', 101],
    [
      'solver_settles_at_sweep_101',
      ['4398046511104 0 0 4398046511104', '-2199023255552 1 1 -0.024169921875', '-2199023255552 1 1 -0.0244140625'],
      '1',
      'unsettled',
      101,
    ],
    ['solver_singular', ['0 1 1', '0 2 2'], '1', 'singular', 0],
    ['solver_overflow_in_sweep', ['1 1e100 1', '1 1 0'], '1', 'fault', 4],
    ['dialogue_repeat_solved_system', ['0 4 0', '2 0 2'], '0.5', 'settled', 15],
    ['dialogue_invalid_factor', ['4 1 9', '1 3 5'], '0,5', 'unreadable', 0],
    ['solver_relaxation', ['2 0 2', '0 2 4'], '2', 'rejected', 0],
  ];
  for (const [golden, rows, factor, outcome, sweeps] of cases) {
    const run = exploreFactor(program, systemOf(rows), factor);
    assert.deepEqual([run.factor, run.outcome, run.sweeps], [factor, outcome, sweeps], `${golden} with ${factor}`);
  }
  assert.equal(exploreFactor(program, systemOf(['1 1e100 1', '1 1 0']), '1').fault, 'EOverflow');
  // solver_infinite_constant: ∞ × 0 before any value is written.
  const infinite = {
    count: 2,
    matrix: [
      [1, 0],
      [0, 1],
    ],
    constants: [Infinity, 1],
  };
  assert.deepEqual(exploreFactor(program, infinite, '1'), {
    factor: '1',
    outcome: 'fault',
    fault: 'EInvalidOp',
    sweeps: 0,
  });
});

test('a fault ends only its own factor: the next solve on the module runs as ever', () => {
  const diverging = systemOf(['1 1e100 1', '1 1 0']);
  const example = systemOf(['4 1 9', '1 3 5']);
  for (let round = 0; round < 3; ++round) {
    assert.equal(exploreFactor(program, diverging, '1').outcome, 'fault');
    assert.deepEqual(exploreFactor(program, example, '1'), { factor: '1', outcome: 'settled', sweeps: 6 });
  }
});

test('a scan of every factor gives a count or a failure for each, and the best settles soonest', () => {
  const runs = exploreFactors(program, systemOf(['4 1 9', '1 3 5']));
  assert.equal(runs.length, 199);
  assert.ok(runs.every(({ outcome }) => outcome === 'settled' || outcome === 'unsettled'));
  // Factor 1 is the transcript's; the smallest factors move too little in 101 sweeps.
  assert.equal(runs[99].sweeps, 6);
  assert.equal(runs[0].outcome, 'unsettled');
  const best = bestFactor(runs);
  assert.ok(runs.every((run) => run.outcome !== 'settled' || run.sweeps >= best.sweeps));
  assert.ok(best.sweeps <= 6);
  assert.equal(bestFactor([{ factor: '1', outcome: 'unsettled', sweeps: 101 }]), null);
});

test("a scan's summary names a tie for the best factor, and agrees with every count", () => {
  const run = (factor, outcome, sweeps) => ({ factor, outcome, sweeps });
  const settledIn = (sweeps) => sweeps.map((count, index) => run(`1.${index + 1}`, 'settled', count));
  const cases = [
    // runs, what the summary says
    [settledIn([7, 5, 6]), /^Melhor fator encontrado: 1,2, com 5 varreduras\. Fator atual/],
    [settledIn([7, 5, 5]), /^Melhor fator encontrado: 1,2, com 5 varreduras, em empate com 1,3 \(fica o menor\)\./],
    [settledIn([5, 1, 1, 1]), /com 1 varredura, em empate com 1,3 e 1,4 \(fica o menor\)\./],
    [
      settledIn([2, 2, 2, 2, 2, 2]),
      /com 2 varreduras, em empate com 5 outros fatores, entre 1,2 e 1,6 \(fica o menor\)\./,
    ],
    [[...settledIn([3]), run('1.5', 'unsettled', 101)], /1 de 2 fatores não se acomoda em 101 varreduras\.$/],
    [
      [...settledIn([3]), run('1.5', 'unsettled', 101), run('1.6', 'unsettled', 101)],
      /2 de 3 fatores não se acomodam em/,
    ],
    [[...settledIn([3]), run('1.9', 'fault', 2)], /1 de 2 fatores para numa falha de ponto flutuante\.$/],
    [[...settledIn([3]), run('1.8', 'fault', 2), run('1.9', 'fault', 2)], /2 de 3 fatores param numa falha/],
  ];
  for (const [runs, said] of cases) {
    const summary = scanSummary(runs, bestFactor(runs), 1.1);
    assert.match(summary, said);
    assert.deepEqual(wordingFaults(summary), [], summary);
  }
});
