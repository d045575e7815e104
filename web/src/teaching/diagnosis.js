// The diagnosis of a system's convergence: figures of the matrix the sweeps
// run on (after the program's row exchange), each with one Portuguese
// sentence of what it means. No DOM; the eigenvalues come from ml-matrix.
//
//   const d = diagnose([[2, -1], [-1, 2]], { factor: 1.0718 });
//   d.jacobi.radius               0.5
//   d.gaussSeidel.radius          0.25
//   d.optimalFactor.value         1.0717967697244908   (4(2 − √3))
//   d.relaxed.radius              ≈ 0.0718
//   d.jacobi.sentence             'Raio espectral de Jacobi: 0,5. É menor que 1: …'
//
// With A = D + L + U (diagonal, strictly lower, strictly upper parts), the
// iteration matrices are those of the textbook methods: Jacobi −D⁻¹(L + U),
// Gauss-Seidel −(D + L)⁻¹U, and the relaxed method with factor ω
// (D + ωL)⁻¹((1 − ω)D − ωU), which is the program's sweep without its
// averaging of estimates of opposite sign. A method converges for every
// start exactly when the spectral radius of its matrix is below 1; a radius
// within RadiusMargin of 1 is taken as 1, since eigenvalues computed in
// doubles cannot tell them apart.
import { CholeskyDecomposition, EigenvalueDecomposition, Matrix, solve } from 'ml-matrix';

import { formatNumber } from '../common/number_format.js';
import { SweepLimit, Tolerance } from '../charts/solve_record.js';

const RadiusMargin = 1e-9;
// How far from real a Jacobi eigenvalue may be and still count as real,
// relative to the radius.
const RealEigenvalueMargin = 1e-10;

/**
 * @typedef {{ sentence: string, [figure: string]: any }} Figure a figure of the diagnosis: its sentence and the numbers it says
 * @typedef {Record<string, Figure>} Diagnosis its figures: dominance, symmetricPositiveDefinite, jacobi, gaussSeidel
 *   and optimalFactor; relaxed, given a factor; observedRate, given the differences; averaging, when averaged
 */
const square = (matrix) => matrix.map((row) => row.slice(0, matrix.length));

// Each row's diagonal dominance: 'strict' (|a_ii| greater than the sum of
// the other magnitudes), 'weak' (equal) or 'none' (smaller).
// [[4, 1], [1, 1]] gives ['strict', 'weak'].
/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @returns {('strict' | 'weak' | 'none')[]}
 */
export function rowDominance(matrix) {
  return square(matrix).map((row, i) => {
    const others = row.reduce((sum, value, j) => (j === i ? sum : sum + Math.abs(value)), 0);
    const diagonal = Math.abs(row[i]);
    if (diagonal > others) return 'strict';
    return diagonal === others ? 'weak' : 'none';
  });
}

/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @returns {boolean}
 */
export function isSymmetric(matrix) {
  const a = square(matrix);
  return a.every((row, i) => row.every((value, j) => value === a[j][i]));
}

// Symmetric, and positive definite (its Cholesky factorisation exists).
/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @returns {boolean}
 */
export function isSymmetricPositiveDefinite(matrix) {
  return isSymmetric(matrix) && new CholeskyDecomposition(new Matrix(square(matrix))).isPositiveDefinite();
}

/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @returns {boolean}
 */
export function hasZeroDiagonal(matrix) {
  return square(matrix).some((row, i) => row[i] === 0);
}

function parts(matrix) {
  const a = square(matrix);
  const n = a.length;
  const pick = (keep) =>
    Matrix.from1DArray(
      n,
      n,
      a.flatMap((row, i) => row.map((value, j) => (keep(i, j) ? value : 0))),
    );
  return { D: pick((i, j) => i === j), L: pick((i, j) => i > j), U: pick((i, j) => i < j) };
}

/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @returns {Matrix}
 */
export function jacobiMatrix(matrix) {
  const a = square(matrix);
  return new Matrix(a.map((row, i) => row.map((value, j) => (i === j ? 0 : -value / row[i]))));
}

/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @param {number} factor
 * @returns {Matrix}
 */
export function relaxedMatrix(matrix, factor) {
  const { D, L, U } = parts(matrix);
  return solve(
    D.clone().add(L.clone().mul(factor)),
    D.clone()
      .mul(1 - factor)
      .sub(U.clone().mul(factor)),
  );
}

/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @returns {Matrix}
 */
export function gaussSeidelMatrix(matrix) {
  return relaxedMatrix(matrix, 1);
}

// The eigenvalues of a square ml-matrix Matrix, as [re, im] pairs.
/**
 * @param {Matrix} iteration
 * @returns {[number, number][]}
 */
export function eigenvalues(iteration) {
  const decomposition = new EigenvalueDecomposition(iteration);
  return decomposition.realEigenvalues.map((re, k) => [re, decomposition.imaginaryEigenvalues[k]]);
}

/**
 * @param {Matrix} iteration
 * @returns {number}
 */
export function spectralRadius(iteration) {
  return Math.max(...eigenvalues(iteration).map(([re, im]) => Math.hypot(re, im)));
}

/**
 * @param {number} radius
 * @returns {boolean}
 */
export function convergesForEveryStart(radius) {
  return radius < 1 - RadiusMargin;
}

// The sweeps a radius predicts: the first sweep k whose change,
// firstChange × radius^(k−1), is within the tolerance. A radius of 0.95
// from a first change of 1 predicts 181 sweeps, more than the 101 allowed;
// a radius of 1 or more, Infinity.
/**
 * @param {number} radius
 * @param {{ tolerance?: number, firstChange?: number }} [options]
 * @returns {number}
 */
export function predictedSweeps(radius, { tolerance = Tolerance, firstChange = 1 } = {}) {
  if (firstChange <= tolerance) return 1;
  if (!convergesForEveryStart(radius)) return Infinity;
  if (radius === 0) return 2;
  return 1 + Math.ceil(Math.log(tolerance / firstChange) / Math.log(radius));
}

// Consistently ordered (Young): integers γ exist with γ_j − γ_i = 1 for
// every non-zero a_ij or a_ji with i < j. A tridiagonal matrix is (γ_i = i);
// a full 3 × 3 one is not. Returns the first pair that breaks it, or null.
/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @returns {[number, number] | null} the pair of equations, from 1
 */
export function consistentOrderBreak(matrix) {
  const a = square(matrix);
  const n = a.length;
  const level = new Array(n).fill(null);
  for (let start = 0; start < n; ++start) {
    if (level[start] !== null) continue;
    level[start] = 0;
    const queue = [start];
    while (queue.length > 0) {
      const i = /** @type {number} */ (queue.shift());
      for (let j = 0; j < n; ++j) {
        if (j === i || (a[i][j] === 0 && a[j][i] === 0)) continue;
        const wanted = level[i] + (j > i ? 1 : -1);
        if (level[j] === null) {
          level[j] = wanted;
          queue.push(j);
        } else if (level[j] !== wanted) {
          return [Math.min(i, j) + 1, Math.max(i, j) + 1];
        }
      }
    }
  }
  return null;
}

// The classical optimal factor 2 / (1 + √(1 − ρ_J²)), where the theory
// gives it: a consistently ordered matrix whose Jacobi matrix has real
// eigenvalues and a radius below 1. Otherwise value is null and reason
// says which condition fails: 'zeroDiagonal', 'notConsistentlyOrdered',
// 'complexJacobiEigenvalues' or 'jacobiDoesNotConverge'.
/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @returns {{ value: number | null, reason: string | null, pair?: [number, number], jacobiRadius?: number }}
 */
export function optimalFactor(matrix) {
  if (hasZeroDiagonal(matrix)) return { value: null, reason: 'zeroDiagonal' };
  const orderBreak = consistentOrderBreak(matrix);
  if (orderBreak) return { value: null, reason: 'notConsistentlyOrdered', pair: orderBreak };
  const values = eigenvalues(jacobiMatrix(matrix));
  const radius = Math.max(...values.map(([re, im]) => Math.hypot(re, im)));
  if (values.some(([, im]) => Math.abs(im) > RealEigenvalueMargin * Math.max(radius, 1))) {
    return { value: null, reason: 'complexJacobiEigenvalues', jacobiRadius: radius };
  }
  if (!convergesForEveryStart(radius)) return { value: null, reason: 'jacobiDoesNotConverge', jacobiRadius: radius };
  return { value: 2 / (1 + Math.sqrt(1 - radius * radius)), reason: null, jacobiRadius: radius };
}

// The rate the run shows: the mean ratio (geometric) of successive largest
// tested differences over the last `window` sweeps that changed anything.
// [1, 0.5, 0.25, 0.125] gives { rate: 0.5, sweeps: 3 }; fewer than two
// non-zero differences at the end give null.
/**
 * @param {number[]} largestDifferences
 * @param {{ window?: number }} [options]
 * @returns {{ rate: number, sweeps: number } | null}
 */
export function observedRate(largestDifferences, { window = 5 } = {}) {
  let end = largestDifferences.length;
  if (end > 0 && largestDifferences[end - 1] === 0) return { rate: 0, sweeps: 1 };
  let start = end - 1;
  while (start > 0 && end - start <= window && largestDifferences[start - 1] > 0) --start;
  const ratios = end - 1 - start;
  if (ratios < 1) return null;
  return { rate: (largestDifferences[end - 1] / largestDifferences[start]) ** (1 / ratios), sweeps: ratios };
}

// The sentences.

// Figures in sentences: four significant digits unless more are asked for.
const n = (value, digits = 4) => formatNumber(value, digits);

function sweepsText(sweeps) {
  if (!Number.isFinite(sweeps)) return 'a diferença não cai até a tolerância';
  const limit = sweeps > SweepLimit ? `, mais do que as ${SweepLimit} permitidas` : '';
  return `a tolerância de ${formatNumber(Tolerance)} pede cerca de ${sweeps} varreduras${limit}`;
}

function radiusFigure(name, radius, options) {
  const converges = convergesForEveryStart(radius);
  const sweeps = predictedSweeps(radius, options);
  const meaning = converges
    ? `É menor que 1: o método converge para qualquer valor inicial; cada varredura multiplica o erro por cerca de ${n(radius)}, e ${sweepsText(sweeps)}.`
    : 'Não é menor que 1: há valores iniciais para os quais o método não converge.';
  return {
    radius,
    convergesForEveryStart: converges,
    predictedSweeps: sweeps,
    sentence: `${name}: ${n(radius)}. ${meaning}`,
  };
}

const DominanceSentences = {
  strict: 'estritamente dominante: o coeficiente da diagonal supera, em valor absoluto, a soma dos outros.',
  weak: 'fracamente dominante: o coeficiente da diagonal iguala, em valor absoluto, a soma dos outros.',
  none: 'não dominante: a soma dos outros coeficientes, em valor absoluto, supera o da diagonal.',
};

function dominanceFigure(matrix) {
  const rows = rowDominance(matrix).map((kind, i) => ({
    kind,
    sentence: `Linha ${i + 1}: ${DominanceSentences[kind]}`,
  }));
  const strict = rows.every(({ kind }) => kind === 'strict');
  const sentence = strict
    ? 'Todas as linhas são estritamente dominantes: Jacobi e Gauss-Seidel convergem para qualquer valor inicial.'
    : 'Nem todas as linhas são estritamente dominantes: essa garantia de convergência não vale, o que não impede que o método convirja.';
  return { rows, strict, sentence };
}

function definiteFigure(matrix) {
  const symmetric = isSymmetric(matrix);
  const value = symmetric && isSymmetricPositiveDefinite(matrix);
  let sentence;
  if (value) {
    sentence =
      'Simétrica e definida positiva: Gauss-Seidel converge para qualquer valor inicial, e o método relaxado também, com qualquer fator entre 0 e 2.';
  } else if (symmetric) {
    sentence =
      'Simétrica, mas não definida positiva: a garantia de convergência das matrizes simétricas definidas positivas não vale.';
  } else {
    sentence = 'Não é simétrica, portanto não é simétrica definida positiva: essa garantia de convergência não vale.';
  }
  return { symmetric, value, sentence };
}

const OptimalFactorReasons = {
  zeroDiagonal: () =>
    'Há um zero na diagonal: as matrizes de iteração não existem, e a fórmula do fator ótimo não se aplica.',
  notConsistentlyOrdered: ({ pair }) =>
    `A matriz não é consistentemente ordenada (os coeficientes que ligam as incógnitas ${pair[0]} e ${pair[1]} quebram a ordem, como numa matriz que não é tridiagonal): a fórmula do fator ótimo não se aplica.`,
  complexJacobiEigenvalues: () =>
    'A matriz de Jacobi tem autovalores complexos: a fórmula do fator ótimo supõe autovalores reais e não se aplica.',
  jacobiDoesNotConverge: ({ jacobiRadius }) =>
    `O raio espectral de Jacobi, ${n(jacobiRadius)}, não é menor que 1: a fórmula do fator ótimo supõe que seja e não se aplica.`,
};

function optimalFactorFigure(matrix) {
  const optimal = optimalFactor(matrix);
  const sentence =
    optimal.value === null
      ? OptimalFactorReasons[optimal.reason](optimal)
      : `Fator ótimo teórico: ${n(optimal.value)}. A matriz é consistentemente ordenada e a de Jacobi tem autovalores reais com raio ${n(optimal.jacobiRadius)} < 1, então 2/(1 + √(1 − ρ²)) é o fator com que o método relaxado converge mais depressa.`;
  return { ...optimal, sentence };
}

function rateFigure(largestDifferences) {
  const observed = observedRate(largestDifferences);
  if (observed === null) {
    return { rate: null, sentence: 'Taxa observada: são poucas varreduras para medi-la.' };
  }
  const sentence =
    observed.rate === 0
      ? 'Taxa observada: 0. A última varredura não mudou nenhuma incógnita.'
      : `Taxa observada: ${n(observed.rate)}. Nas últimas ${observed.sweeps} varreduras, a maior diferença testada foi, em média, ${n(observed.rate)} vezes a da varredura anterior.`;
  return { ...observed, sentence };
}

// Every figure for the matrix the sweeps run on. Options: factor (the
// current relaxation factor, a number), largestDifferences (the run's
// largest tested difference of each sweep) and averaged (whether the run
// averaged an estimate). A zero on the diagonal leaves the radii null.
/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @param {{ factor?: number | null, largestDifferences?: number[] | null, averaged?: boolean }} [options]
 * @returns {Diagnosis}
 */
export function diagnose(matrix, { factor = null, largestDifferences = null, averaged = false } = {}) {
  const result = { dominance: dominanceFigure(matrix), symmetricPositiveDefinite: definiteFigure(matrix) };
  if (hasZeroDiagonal(matrix)) {
    const sentence = 'Há um zero na diagonal: o programa não faz nenhuma varredura, e os raios espectrais não existem.';
    Object.assign(result, { jacobi: { radius: null, sentence }, gaussSeidel: { radius: null, sentence } });
    if (factor !== null) result.relaxed = { factor, radius: null, sentence };
  } else {
    const firstChange = largestDifferences?.[0] ?? 1;
    result.jacobi = radiusFigure('Raio espectral de Jacobi', spectralRadius(jacobiMatrix(matrix)), { firstChange });
    result.gaussSeidel = radiusFigure('Raio espectral de Gauss-Seidel', spectralRadius(gaussSeidelMatrix(matrix)), {
      firstChange,
    });
    if (factor !== null) {
      const radius = spectralRadius(relaxedMatrix(matrix, factor));
      result.relaxed = {
        factor,
        ...radiusFigure(`Raio espectral do método relaxado com fator ${n(factor, 15)}`, radius, { firstChange }),
      };
    }
  }
  result.optimalFactor = optimalFactorFigure(matrix);
  if (largestDifferences) result.observedRate = rateFigure(largestDifferences);
  if (averaged) {
    result.averaging = {
      sentence:
        'Nesta execução o programa tirou a média entre uma estimativa e o valor atual, de sinais opostos, o que o método clássico não faz: os raios acima descrevem o método sem essa média.',
    };
  }
  return result;
}

// Where each typed equation went in the program's row exchange, and why.
// rowOrder[k] is the number of the typed equation that stands in row k + 1
// of the exchanged matrix. For [[3, 4], [1, 2]] and [2, 1]:
//   ['Linha 1: a equação 2, trocada de lugar, porque |3| é o maior coeficiente da incógnita 1, em valor absoluto, nas linhas 1 a 2.',
//    'Linha 2: a equação 1, trocada de lugar.']
/**
 * @param {number[][]} exchanged
 * @param {number[]} rowOrder
 * @returns {string[]}
 */
export function rowOrderSentences(exchanged, rowOrder) {
  const a = square(exchanged);
  return rowOrder.map((equation, k) => {
    const place = equation === k + 1 ? 'no lugar em que foi digitada' : 'trocada de lugar';
    const which = `Linha ${k + 1}: a equação ${equation}, ${place}`;
    if (k === a.length - 1) return `${which}.`;
    if (a[k][k] === 0) {
      return `${which}; a incógnita ${k + 1} não tem coeficiente diferente de zero nas linhas ${k + 1} a ${a.length}, e o sistema é singular.`;
    }
    return `${which}, porque |${n(a[k][k], 15)}| é o maior coeficiente da incógnita ${k + 1}, em valor absoluto, nas linhas ${k + 1} a ${a.length}.`;
  });
}
