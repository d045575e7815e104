// The diagnosis: its radii and optimal factor against closed forms, the
// conditions it names, and its predictions against the golden transcripts'
// own counts.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  completedLargestDifferences,
  diagnose,
  directSolution,
  gaussSeidelSpectrum,
  isSymmetricPositiveDefinite,
  jacobiSpectrum,
  observedRate,
  optimalFactor,
  predictedSweeps,
  relaxedSpectrum,
  rowDominance,
  rowOrderSentences,
} from '../src/teaching/diagnosis.js';
import { consistentOrdering } from '../src/teaching/consistent_ordering.js';
import { SolveRecord } from '../src/charts/solve_record.js';
import { formatNumber } from '../src/common/number_format.js';
import { goldenSolves, largestChanges } from './support/golden_traces.mjs';
import { wordingFaults } from './support/wording.mjs';

function near(actual, expected, within, what) {
  assert.ok(Math.abs(actual - expected) <= within, `${what}: ${actual} is not within ${within} of ${expected}`);
}

// 2 on the diagonal, -1 beside it.
function poisson(count) {
  return Array.from({ length: count }, (_, i) =>
    Array.from({ length: count }, (_, j) => (i === j ? 2 : Math.abs(i - j) === 1 ? -1 : 0)),
  );
}

test('for [2 −1; −1 2] the radii and the optimal factor are the published ones', () => {
  const a = [
    [2, -1],
    [-1, 2],
  ];
  const omega = 4 * (2 - Math.sqrt(3));
  near(jacobiSpectrum(a).radius, 0.5, 1e-9, 'Jacobi');
  near(gaussSeidelSpectrum(a).radius, 0.25, 1e-9, 'Gauss-Seidel');
  near(optimalFactor(a).value, omega, 1e-9, 'optimal factor');
  near(omega, 1.0718, 1e-4, '4(2 − √3)');
  // At the optimal factor the relaxed matrix's eigenvalue ω − 1 is double.
  near(relaxedSpectrum(a, omega).radius, omega - 1, 1e-6, 'relaxed at the optimal factor');
  near(omega - 1, 0.0718, 1e-4, 'ω − 1');
});

test('for the 7-unknown Poisson matrix the radii and the optimal factor have their closed forms', () => {
  const a = poisson(7);
  const mu = Math.cos(Math.PI / 8); // the Jacobi radius, cos(π/(n + 1))
  const omega = 2 / (1 + Math.sin(Math.PI / 8));
  near(jacobiSpectrum(a).radius, mu, 1e-9, 'Jacobi');
  near(gaussSeidelSpectrum(a).radius, mu * mu, 1e-9, 'Gauss-Seidel');
  near(optimalFactor(a).value, omega, 1e-9, 'optimal factor');
  // Below the optimal factor the largest eigenvalue is real:
  // √λ = (ωμ + √(ω²μ² − 4(ω − 1)))/2; above it every one has modulus ω − 1.
  const below = (w) => ((w * mu + Math.sqrt(w * w * mu * mu - 4 * (w - 1))) / 2) ** 2;
  near(relaxedSpectrum(a, 0.5).radius, below(0.5), 1e-9, 'relaxed at 0.5');
  near(relaxedSpectrum(a, 1.5).radius, 0.5, 1e-9, 'relaxed at 1.5');
  near(relaxedSpectrum(a, omega).radius, omega - 1, 1e-6, 'relaxed at the optimal factor');
});

test('typed [1 2; 2 5] is symmetric positive definite; exchanged, [2 5; 1 2] diverges', () => {
  assert.equal(
    isSymmetricPositiveDefinite([
      [1, 2],
      [2, 5],
    ]),
    true,
  );
  const exchanged = diagnose(
    [
      [2, 5],
      [1, 2],
    ],
    { factor: 1 },
  );
  near(exchanged.jacobi.radius, Math.sqrt(5) / 2, 1e-12, 'Jacobi');
  assert.equal(exchanged.jacobi.convergesForEveryStart, false);
  assert.equal(exchanged.symmetricPositiveDefinite.value, false);
  assert.match(exchanged.symmetricPositiveDefinite.sentence, /^Não é simétrica/);
  assert.match(exchanged.jacobi.sentence, /^Raio espectral de Jacobi: 1,118\. Não é menor que 1/);
  // Symmetric but indefinite, and definite only when symmetric.
  assert.equal(
    isSymmetricPositiveDefinite([
      [1, 2],
      [2, 1],
    ]),
    false,
  );
  assert.equal(
    isSymmetricPositiveDefinite([
      [2, 1],
      [0, 2],
    ]),
    false,
  );
});

test('each row is strictly, weakly or not diagonally dominant', () => {
  assert.deepEqual(
    rowDominance([
      [4, 1, -2],
      [1, -2, 1],
      [3, 3, 1],
    ]),
    ['strict', 'weak', 'none'],
  );
  const d = diagnose([
    [4, 1],
    [1, 3],
  ]);
  assert.equal(d.dominance.strict, true);
  assert.match(d.dominance.rows[0].sentence, /^Linha 1: estritamente dominante/);
  assert.equal(
    diagnose([
      [1, 1],
      [1, 3],
    ]).dominance.strict,
    false,
  );
});

test('the optimal factor is given only where the theory applies, and says why not elsewhere', () => {
  // An arrow matrix is consistently ordered; a full 3 × 3 one is not; a
  // lower triangular one is, its Jacobi matrix nilpotent.
  assert.equal(consistentOrdering(poisson(7)).consistentlyOrdered, true);
  assert.equal(
    consistentOrdering([
      [4, 1, 1],
      [1, 4, 0],
      [1, 0, 4],
    ]).consistentlyOrdered,
    true,
  );
  assert.equal(
    consistentOrdering([
      [4, 1, 1],
      [1, 4, 1],
      [1, 1, 4],
    ]).consistentlyOrdered,
    false,
  );
  // The cycle 1 → 2 → 3 → 1 has two entries above the diagonal and one below.
  assert.deepEqual(
    consistentOrdering([
      [1, 1, 0],
      [0, 1, 1],
      [1, 0, 1],
    ]),
    { consistentlyOrdered: false, jacobiNilpotent: false },
  );
  assert.deepEqual(
    consistentOrdering([
      [6, 0, 0],
      [1, 5, 0],
      [2, 3, 4],
    ]),
    { consistentlyOrdered: true, jacobiNilpotent: true },
  );
  /** @type {[number[][], string, RegExp][]} */
  const cases = [
    [
      [
        [4, 1, 1],
        [1, 4, 1],
        [1, 1, 4],
      ],
      'notConsistentlyOrdered',
      /não é consistentemente ordenada/,
    ],
    [
      [
        [1, 2],
        [-2, 1],
      ],
      'complexJacobiEigenvalues',
      /autovalores complexos/,
    ],
    [
      [
        [1, 2],
        [2, 1],
      ],
      'jacobiDoesNotConverge',
      /raio espectral de Jacobi, 2, não é menor que 1/,
    ],
    [
      [
        [0, 1],
        [1, 2],
      ],
      'zeroDiagonal',
      /zero na diagonal/,
    ],
  ];
  for (const [a, reason, sentence] of cases) {
    const figure = diagnose(a).optimalFactor;
    assert.equal(figure.value, null, reason);
    assert.equal(figure.reason, reason);
    assert.match(figure.sentence, sentence, reason);
  }
  assert.match(diagnose(poisson(7)).optimalFactor.sentence, /^Fator ótimo teórico: 1,446\./);
});

test('a radius predicts the sweeps to the tolerance from the start error, and none at 1 or more', () => {
  assert.equal(predictedSweeps(0.95), 181);
  // Over 100 sweeps the program stops with its message: never a success.
  const slow = diagnose(
    [
      [1, 0.95],
      [-1, 1],
    ],
    { factor: 1, constants: [1, 1] },
  );
  assert.match(
    slow.gaussSeidel.sentence,
    /Estimativa: cerca de \d+ varreduras, .*mais do que as 100 em que o programa pode acomodar-se: ele para depois da varredura 101 e escreve a sua mensagem de falha\./,
  );
  // A first meeting of the tolerance at sweep 101 is the program's failure:
  // [1 a; a 1] has Gauss-Seidel radius a², 0.9116 here, and x = (1, 0).
  const a = Math.sqrt(0.9116);
  const edge = diagnose(
    [
      [1, a],
      [a, 1],
    ],
    { factor: 1, constants: [1, a] },
  ).gaussSeidel;
  assert.equal(edge.predictedSweeps, 101);
  assert.match(edge.sentence, /cerca de 101 varreduras, .*; mais do que as 100 em que o programa pode acomodar-se/);
  assert.equal(predictedSweeps(0.5), 15);
  // A nilpotent iteration reaches the solution within n sweeps; the program sees it at the next.
  assert.equal(predictedSweeps(0, { unknowns: 3 }), 4);
  assert.equal(predictedSweeps(1), Infinity);
  assert.equal(predictedSweeps(1 - 1e-12), Infinity);
  assert.equal(predictedSweeps(1.2), Infinity);
  assert.equal(predictedSweeps(0.9, { startError: 0.00005 }), 1);
  // The start's error is the solution's largest unknown: 4x + y = 9, x + 3y = 5 has x = 2.
  assert.deepEqual(
    directSolution(
      [
        [4, 1],
        [1, 3],
      ],
      [9, 5],
    ).map((value) => Math.round(value * 1e12) / 1e12),
    [2, 1],
  );
  // Scaled rows do not spoil it.
  assert.deepEqual(
    directSolution(
      [
        [4e300, 1e300],
        [1e-300, 3e-300],
      ],
      [9e300, 5e-300],
    ).map((value) => Math.round(value * 1e12) / 1e12),
    [2, 1],
  );
});

test("the predicted sweeps are the program's own where nothing is averaged", () => {
  // solver_relaxation: 2x = 2, 2y = 4; factors 1.5 and 0.5 multiply the
  // error by ∓0.5, and y's start error is 2: sweep 16 meets the tolerance.
  for (const factor of [1.5, 0.5]) {
    const d = diagnose(
      [
        [2, 0],
        [0, 2],
      ],
      { factor, constants: [2, 4] },
    );
    near(d.relaxed.radius, 0.5, 1e-12, `relaxed at ${factor}`);
    assert.equal(d.relaxed.predictedSweeps, 16);
  }
  assert.deepEqual(
    goldenSolves('solver_relaxation').map(({ sweeps }) => sweeps.length),
    [16, 16],
  );
});

test('the observed rate is the mean ratio of the last largest differences', () => {
  near(observedRate([1, 0.5, 0.25, 0.125]).rate, 0.5, 1e-15, 'halving');
  assert.equal(observedRate([1, 0.5, 0.25, 0.125]).sweeps, 3);
  // Only the last `window` ratios count.
  near(observedRate([9, 1, 0.5, 0.25], { window: 2 }).rate, 0.5, 1e-15, 'window');
  assert.deepEqual(observedRate([3, 0]), { rate: 0, sweeps: 1 });
  assert.equal(observedRate([2]), null);
  assert.equal(observedRate([]), null);
  // solver_averaging, system 1 (2x + y = 1, x + 2y = 5, factor 1): the error
  // shrinks fourfold each sweep, the Gauss-Seidel radius.
  const [{ sweeps }] = goldenSolves('solver_averaging');
  const d = diagnose(
    [
      [2, 1],
      [1, 2],
    ],
    { factor: 1, largestDifferences: largestChanges(sweeps), averaged: true },
  );
  near(d.gaussSeidel.radius, 0.25, 1e-12, 'Gauss-Seidel');
  near(d.observedRate.rate, 0.25, 1e-3, 'observed');
  assert.match(d.observedRate.sentence, /^Taxa observada: 0,25\d*\. Nas últimas 5 varreduras/);
  assert.match(d.averaging.sentence, /tirou a média/);
});

test('a zero on the diagonal leaves the radii undefined', () => {
  const d = diagnose(
    [
      [0, 1],
      [0, 2],
    ],
    { factor: 1 },
  );
  assert.equal(d.jacobi.radius, null);
  assert.equal(d.relaxed.radius, null);
  assert.match(d.gaussSeidel.sentence, /não faz nenhuma varredura/);
});

test('the row exchange is told row by row', () => {
  assert.deepEqual(
    rowOrderSentences(
      [
        [3, 4],
        [1, 2],
      ],
      [2, 1],
    ),
    [
      'Linha 1: a equação 2, trocada de lugar, porque |3| é o maior coeficiente da incógnita 1, em valor absoluto, nas linhas 1 e 2.',
      'Linha 2: a equação 1, trocada de lugar.',
    ],
  );
  // A tie is named as one, with the rows it stands between; two rows are "2 e 3", as are two in a range.
  const tied = rowOrderSentences(
    [
      [-2, 3, 1],
      [2, 4, 1],
      [1, 2, 5],
    ],
    [1, 2, 3],
  );
  assert.deepEqual(tied, [
    'Linha 1: a equação 1, no lugar em que foi digitada, porque |−2| é o maior coeficiente da incógnita 1, em valor absoluto, nas linhas 1 a 3, num empate com a linha 2: no empate fica a linha de cima.',
    'Linha 2: a equação 2, no lugar em que foi digitada, porque |4| é o maior coeficiente da incógnita 2, em valor absoluto, nas linhas 2 e 3.',
    'Linha 3: a equação 3, no lugar em que foi digitada.',
  ]);
  assert.match(
    rowOrderSentences(
      [
        [2, 1, 0],
        [2, 3, 0],
        [-2, 0, 1],
      ],
      [1, 2, 3],
    )[0],
    /num empate com as linhas 2 e 3: no empate fica a linha de cima\.$/,
  );
  assert.match(
    rowOrderSentences(
      [
        [0, 1],
        [0, 2],
      ],
      [1, 2],
    )[0],
    /no lugar em que foi digitada; .* o sistema é singular\.$/,
  );
});

test("the figures' numbers are written with the decimal comma", () => {
  /** @type {[number, number, string][]} */
  const cases = [
    [0.0717967697, 4, '0,0718'],
    [1.0717967697, 5, '1,0718'],
    [-2.5e-7, 4, '−2,5 × 10⁻⁷'],
    [0.5, 4, '0,5'],
    [1e21, 4, '1 × 10²¹'],
    [Infinity, 4, '∞'],
  ];
  for (const [value, digits, text] of cases) assert.equal(formatNumber(value, digits), text, String(value));
});

test('each prediction stands beside what the program did, and a disagreement says why', () => {
  const converging = [
    [4, 1],
    [1, 3],
  ];
  const diverging = [
    [1, 2],
    [2, 1],
  ];
  const relaxedOf = (matrix, program, factor = 1) =>
    diagnose(matrix, { factor, constants: [9, 5], program }).relaxed.sentence;
  /** @type {[number[][], import('../src/teaching/diagnosis.js').ProgramRun, RegExp, RegExp | null][]} */
  const cases = [
    // matrix, what the program did, what is said, what is not
    [converging, { outcome: 'settled', settledAt: 6, averagedSweeps: 0 }, /acomodou-se na varredura 6\.$/, /discord/],
    [
      converging,
      { outcome: 'unsettled', averagedSweeps: 3 },
      /não se acomodou: fez 101 varreduras e escreveu a sua mensagem de falha\. A previsão e o programa discordaram porque o programa tirou a média .* em 3 varreduras\./,
      null,
    ],
    [
      converging,
      { outcome: 'unsettled', averagedSweeps: 0 },
      /discordaram, e o programa não tirou médias\. A estimativa supõe/,
      null,
    ],
    [diverging, { outcome: 'settled', settledAt: 4, averagedSweeps: 1 }, /em 1 varredura\. Essa média/, null],
    [
      diverging,
      { outcome: 'settled', settledAt: 4, averagedSweeps: 0 },
      /Um raio de 1 ou mais diz que há valores iniciais/,
      null,
    ],
    [
      diverging,
      { outcome: 'fault', faultSweep: 5, averagedSweeps: 0 },
      /falha de ponto flutuante na varredura 5\.$/,
      /discord/,
    ],
    [converging, { outcome: null, averagedSweeps: 0 }, /O programa ainda faz as varreduras\.$/, /discord/],
  ];
  for (const [matrix, program, said, notSaid] of cases) {
    const sentence = relaxedOf(matrix, program);
    assert.match(sentence, said, JSON.stringify(program));
    if (notSaid) assert.doesNotMatch(sentence, notSaid, JSON.stringify(program));
  }
  // With another factor, what the explorer measured at factor 1 stands beside Gauss-Seidel's prediction.
  const gaussSeidel = diagnose(converging, {
    factor: 0.5,
    constants: [9, 5],
    gaussSeidelRun: { factor: '1', outcome: 'unsettled', sweeps: 101 },
  }).gaussSeidel.sentence;
  assert.match(gaussSeidel, /Com o fator 1, segundo o explorador, o programa não se acomoda: faz 101 varreduras/);
  assert.match(gaussSeidel, /discordam\. A causa mais comum é a média .* o explorador não registra se ela ocorre\./);
});

test('the observed rate counts completed sweeps only', () => {
  const record = new SolveRecord({
    matrix: [
      [1, 1],
      [1, 1],
    ],
    constants: [1, 1],
    rowOrder: [1, 2],
    relaxationFactor: 1,
    pivotMissing: false,
    lastDiagonalZero: false,
  });
  for (const [sweep, differences] of /** @type {[number, number[]][]} */ ([
    [1, [4, 2]],
    [2, [1, 0.5]],
  ])) {
    differences.forEach((difference, index) => record.swept(sweep, index + 1, 0, difference, false, false));
    record.sweepEnded(sweep, false);
  }
  // A fault after the first unknown of sweep 3.
  record.swept(3, 1, 0, 1e300, false, false);
  record.ended('fault');
  assert.deepEqual(completedLargestDifferences(record), [4, 1]);
  assert.equal(observedRate(completedLargestDifferences(record)).rate, 0.25);
});

test('a sentence built from a count agrees with it, 1 included', () => {
  const matrix = [
    [4, 1],
    [1, 3],
  ];
  const rateOf = (largestDifferences) => diagnose(matrix, { factor: 1, largestDifferences }).observedRate.sentence;
  /** @type {[string, RegExp][]} */
  const cases = [
    [rateOf([1, 0.5]), /Na última varredura completa, a maior diferença testada foi, em média, 0,5 vezes a da/],
    [rateOf([1, 0.5, 0.25, 0.125]), /Nas últimas 3 varreduras completas, .* 0,5 vezes a da/],
    [rateOf([1, 1, 1]), /em média, 1 vez a da varredura anterior/],
    [diagnose(matrix, { factor: 1, constants: [1e-5, 1e-5] }).relaxed.sentence, /Estimativa: cerca de 1 varredura, /],
    [diagnose(matrix, { factor: 1, constants: [9, 5] }).relaxed.sentence, /Estimativa: cerca de \d+ varreduras, /],
  ];
  for (const [sentence, said] of cases) {
    assert.match(sentence, said);
    assert.deepEqual(wordingFaults(sentence), [], sentence);
  }
});
