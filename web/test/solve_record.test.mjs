// A solve as the page keeps it from what the solver reported, and the
// solves it compares: what each sweep tested, where the program stopped,
// and which earlier solves of the same system stand beside it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { ComparedLimit, SolveHistory } from '../src/charts/solve_history.js';
import { captionOf, changeColumns, differenceAxis } from '../src/charts/convergence_plot.js';
import { SolveRecord } from '../src/charts/solve_record.js';

function system({
  matrix = [
    [4, 1],
    [1, 3],
  ],
  constants = [9, 5],
  factor = 1,
  pivotMissing = false,
  lastDiagonalZero = false,
} = {}) {
  return {
    matrix,
    constants,
    rowOrder: matrix.map((_, index) => index + 1),
    relaxationFactor: factor,
    pivotMissing,
    lastDiagonalZero,
  };
}

// A record of `sweeps`, each [[value, difference, within, averaged] an unknown], met.
function recorded(sweeps, outcome, options) {
  const record = new SolveRecord(system(options));
  sweeps.forEach(([unknowns, met], index) => {
    unknowns.forEach((step, unknown) =>
      record.swept(index + 1, unknown + 1, .../** @type {[number, number, boolean, boolean]} */ (step)),
    );
    record.sweepEnded(index + 1, met);
  });
  if (outcome) record.ended(outcome);
  return record;
}

test('a settled solve stops at the first sweep that met the tolerance', () => {
  const record = recorded(
    [
      [
        [
          [2.25, 2.25, false, false],
          [0.9, 0.9, false, false],
        ],
        false,
      ],
      [
        [
          [2.0, 0.25, false, false],
          [-1, 1.9, false, true],
        ],
        false,
      ],
      [
        [
          [2.0, 0.00005, true, false],
          [1, 0.00002, true, false],
        ],
        true,
      ],
    ],
    'settled',
  );
  assert.equal(record.count, 2);
  assert.equal(record.settledAt, 3);
  assert.deepEqual(
    [0, 1, 2].map((sweep) => record.largestDifference(sweep)),
    [2.25, 1.9, 0.00005],
  );
  assert.equal(record.averagedAnywhere, true);
  assert.equal(record.metOnlyPastTheLimit, false);
});

test('101 sweeps whose last met the tolerance are still unsettled, and said to be', () => {
  const sweeps = Array.from({ length: 101 }, (_, index) => [[[1, 1e-3, index === 100, false]], index === 100]);
  const past = recorded(sweeps, 'unsettled', { matrix: [[1]], constants: [1] });
  assert.equal(past.settledAt, null);
  assert.equal(past.metOnlyPastTheLimit, true);
  const never = recorded(
    sweeps.map(([steps]) => [steps, false]),
    'unsettled',
    { matrix: [[1]], constants: [1] },
  );
  assert.equal(never.metOnlyPastTheLimit, false);
});

test('the column without a pivot is found in the exchanged matrix', () => {
  /** @type {[number[][], number | null][]} */
  const cases = [
    [
      [
        [0, 1],
        [0, 2],
      ],
      1,
    ],
    [
      [
        [2, 0, 1],
        [1, 0, 0],
        [0, 0, 1],
      ],
      2,
    ],
    [
      [
        [1, 1],
        [1, 0],
      ],
      null,
    ],
  ];
  for (const [matrix, column] of cases) {
    assert.equal(
      new SolveRecord(system({ matrix, constants: matrix.map(() => 1) })).columnWithoutPivot,
      column,
      JSON.stringify(matrix),
    );
  }
});

test('solving the same system again compares it with up to six earlier solves; another system starts afresh', () => {
  const history = new SolveHistory();
  const solve = (options) => {
    const record = history.exchanged(system(options));
    record.swept(1, 1, 1, 1, true, false);
    record.swept(1, 2, 1, 1, true, false);
    record.sweepEnded(1, true);
    record.ended('settled');
  };
  for (const factor of [0.5, 0.8, 1, 1.2, 1.4, 1.6, 1.8, 1.9]) solve({ factor });
  assert.equal(history.solveCount, 8);
  // One system, solved eight times.
  assert.deepEqual([history.systemCount, history.solvesOfSystem], [1, 8]);
  assert.match(captionOf(history), /^Sistema 1 desta execução, resolvido pela 8ª vez, fator 1,9\./);
  assert.equal(history.compared.length, ComparedLimit);
  assert.deepEqual(
    history.compared.map((run) => run.relaxationFactor),
    [0.8, 1, 1.2, 1.4, 1.6, 1.8],
  );
  assert.equal(history.current.relaxationFactor, 1.9);

  // Another constant (or -0 for 0) is another system.
  solve({ constants: [9, 5.5] });
  assert.deepEqual(history.compared, []);
  assert.deepEqual([history.systemCount, history.solvesOfSystem], [2, 1]);
  assert.match(captionOf(history), /^Sistema 2 desta execução, fator 1\./);
  solve({ constants: [9, 5.5], factor: 1.5 });
  assert.equal(history.compared.length, 1);
  solve({
    matrix: [
      [4, 1],
      [1, -0],
    ],
    constants: [9, 5.5],
  });
  assert.deepEqual(history.compared, []);
  assert.equal(history.systemCount, 3);
});

test('solving the same system with the same factor again gives the same curve, which stands once', () => {
  const history = new SolveHistory();
  const solve = (factor) => {
    const record = history.exchanged(system({ factor }));
    record.swept(1, 1, 1, 1, true, false);
    record.swept(1, 2, 1, 1, true, false);
    record.sweepEnded(1, true);
    record.ended('settled');
  };
  // A file that types the system six times over.
  for (let time = 0; time < 6; ++time) solve(1);
  assert.deepEqual(history.compared, []);
  assert.deepEqual([history.systemCount, history.solvesOfSystem], [1, 6]);
  for (const factor of [0.5, 1.5, 0.5, 1, 1.5]) solve(factor);
  assert.deepEqual(
    history.compared.map((run) => run.relaxationFactor),
    [0.5, 1],
  );
  assert.equal(history.current.relaxationFactor, 1.5);
});

test("the change chart draws each sweep as met or not from the sweep's own answer, not from its height", () => {
  const history = new SolveHistory();
  const record = history.exchanged(system());
  // Sweep 1 tested 0.0001, the double nearest 1/10000, yet beyond the
  // tolerance; sweep 2 tested 0, which stands at the axis' bottom edge,
  // below its lowest decade.
  record.swept(1, 1, 0.0001, 0.0001, false, false);
  record.swept(1, 2, 0, 0, true, false);
  record.sweepEnded(1, false);
  record.swept(2, 1, 0.0001, 0, true, false);
  record.swept(2, 2, 0, 0, true, false);
  record.sweepEnded(2, true);
  // (The axis is drawn as the logarithms: 0.0001 stands at -4, and the
  // tolerance a decade clear of the lowest one, -5.)
  const axis = differenceAxis(history);
  assert.deepEqual(axis, { low: -5, high: -3, zero: -6, infinity: null, min: -6, max: -3 });
  const [sweeps, largest, met, unmet, tolerance] = changeColumns(history);
  assert.deepEqual(sweeps, [1, 2]);
  assert.deepEqual(largest, [-4, -6]);
  assert.deepEqual(met, [null, -6]);
  assert.deepEqual(unmet, [-4, null]);
  assert.deepEqual(tolerance, [-4, -4]);
});

test('a tested difference of 0 stands at the bottom of the change chart, an infinite one at its top', () => {
  /** @type {[number[], object, number[]][]} */
  const cases = [
    // the largest differences of the sweeps, the axis, where they stand
    [[3, 0], { low: -5, high: 1, zero: -6, infinity: null, min: -6, max: 1 }, [Math.log10(3), -6]],
    [[Infinity, 2e-7, 0], { low: -7, high: -3, zero: -8, infinity: -2, min: -8, max: -2 }, [-2, Math.log10(2e-7), -8]],
    // Constants all zero: the first sweep tests 0, and settles.
    [[0], { low: -5, high: -3, zero: -6, infinity: null, min: -6, max: -3 }, [-6]],
    [[1e300], { low: -5, high: 300, zero: null, infinity: null, min: -5, max: 300 }, [300]],
  ];
  for (const [differences, axis, placed] of cases) {
    const history = new SolveHistory();
    const record = history.exchanged(system({ matrix: [[1]], constants: [1] }));
    differences.forEach((difference, index) => {
      record.swept(index + 1, 1, 1, difference, difference === 0, false);
      record.sweepEnded(index + 1, difference === 0);
    });
    assert.deepEqual(differenceAxis(history), axis, String(differences));
    assert.deepEqual(changeColumns(history)[1], placed, String(differences));
  }
});

test('a floating-point fault is placed in the sweep it came in: the one reported in part, or the one after the last that ended', () => {
  // x + 1e100 y = 1, x + y = 0: four sweeps end, the fifth overflows before it stores x.
  const diverging = [1, 1e100, 1e200, 1e300].map((x) => [
    [
      [x, x, false, false],
      [-x, x, false, false],
    ],
    false,
  ]);
  const cases = [
    [diverging, 5],
    // An infinite constant: the first sweep faults before storing anything.
    [[], 1],
  ];
  for (const [sweeps, faultSweep] of cases) {
    const record = recorded(sweeps, 'fault', {
      constants: [1, 0],
      matrix: [
        [1, 1e100],
        [1, 1],
      ],
    });
    assert.equal(record.faultSweep, faultSweep);
    assert.match(
      captionOf({ current: record, compared: [], systemCount: 1, solvesOfSystem: 1 }),
      new RegExp(`Parou na varredura ${faultSweep} numa falha`),
    );
  }
  // A sweep that stored its first unknown, then faulted at its second.
  const partial = recorded([[[[1, 1, false, false]], false]], null);
  partial.swept(2, 1, 2, 1, false, false);
  partial.ended('fault');
  assert.equal(partial.faultSweep, 2);
});
