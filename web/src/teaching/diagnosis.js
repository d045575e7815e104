// The diagnosis of a system's convergence: figures of the matrix the sweeps
// run on (after the program's row exchange), each with one Portuguese
// sentence of what it means. No DOM; the radii come from iteration_radii.js,
// which balances each iteration matrix before ml-matrix decomposes it and
// gives only the digits that its checks confirm.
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
// doubles cannot tell them apart. A radius that cannot be formed or trusted
// is said to be so, and nothing is concluded from it.
import { CholeskyDecomposition, Matrix, solve } from 'ml-matrix';

import { agreeingDigits } from './spectrum.js';
import { consistentOrdering } from './consistent_ordering.js';
import { formatNumber } from '../common/number_format.js';
import { counted, listed, numberRange, sweepsCounted } from '../common/portuguese.js';
import { BelowBound, jacobiSpectrum, relaxedSpectrum } from './iteration_radii.js';
import { SweepLimit, Tolerance } from '../charts/solve_record.js';

const RadiusMargin = 1e-9;
// How far from real a Jacobi eigenvalue may be and still count as real,
// relative to the radius, and from how far it surely is complex: between
// the two, a double eigenvalue computed in doubles could be either.
const RealEigenvalueMargin = 1e-10;
const ComplexEigenvalueMargin = 1e-6;

/**
 * @typedef {{ sentence: string, [figure: string]: any }} Figure a figure of the diagnosis: its sentence and the numbers it says
 * @typedef {Record<string, Figure>} Diagnosis its figures: dominance, symmetricPositiveDefinite, jacobi, gaussSeidel
 *   and optimalFactor; relaxed, given a factor; observedRate, given the differences; averaging, when averaged
 * @typedef {{ outcome: string, settledAt?: number | null, faultSweep?: number | null, averagedSweeps?: number | null }} ProgramRun
 *   what the program did with a factor
 * @typedef {import('./spectrum.js').Spectrum | import('./iteration_radii.js').Unformable} Radius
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

// The radii of the iterations, robust to scaling (iteration_radii.js), as
// { radius, digits, status, eigenvalues }.
export { jacobiSpectrum, relaxedSpectrum };

/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @returns {Radius}
 */
export function gaussSeidelSpectrum(matrix) {
  return relaxedSpectrum(matrix, 1);
}

/**
 * @param {number} radius
 * @returns {boolean}
 */
export function convergesForEveryStart(radius) {
  return radius < 1 - RadiusMargin;
}

// The solution of the system, solved directly (each equation divided by its
// largest coefficient first), or null when it cannot be: the start's error,
// since the sweeps start from zero.
/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @param {number[]} constants
 * @returns {number[] | null}
 */
export function directSolution(matrix, constants) {
  const a = square(matrix);
  const scales = a.map((row) => Math.max(...row.map(Math.abs)));
  try {
    const x = solve(
      new Matrix(a.map((row, i) => row.map((value) => value / scales[i]))),
      Matrix.columnVector(constants.slice(0, a.length).map((value, i) => value / scales[i])),
    ).to1DArray();
    return x.every(Number.isFinite) ? x : null;
  } catch {
    return null;
  }
}

// The sweeps a radius predicts for an error at the start of startError (the
// largest magnitude of the solution): the first sweep k whose change,
// about startError × radius^(k−1), is within the tolerance. An estimate:
// the change also depends on the eigenvectors and on the factor. A radius
// of 0 (a nilpotent iteration of n unknowns) reaches the solution within n
// sweeps, and the program sees it at the next: up to n + 1. A radius of 1
// or more, Infinity. A radius of 0.95 from a start's error of 1 predicts
// 181 sweeps, more than the program makes.
/**
 * @param {number} radius
 * @param {{ tolerance?: number, startError?: number, unknowns?: number }} [options]
 * @returns {number}
 */
export function predictedSweeps(radius, { tolerance = Tolerance, startError = 1, unknowns = 2 } = {}) {
  if (startError <= tolerance) return 1;
  if (!convergesForEveryStart(radius)) return Infinity;
  if (radius === 0) return unknowns + 1;
  return 1 + Math.ceil(Math.log(tolerance / startError) / Math.log(radius));
}

// Young's optimal factor 2 / (1 + √(1 − ρ_J²)), where each of its
// hypotheses is checked for the matrix: no zero on the diagonal;
// consistently ordered (consistent_ordering.js: the characteristic
// polynomial of J(α) = αL_J + α⁻¹U_J does not depend on α, decided
// exactly), or a nilpotent Jacobi matrix (radius 0, factor 1); the Jacobi
// eigenvalues real; ρ_J < 1, from a radius that could be trusted.
// Otherwise value is null and reason says which fails: 'zeroDiagonal',
// 'notConsistentlyOrdered', 'jacobiUntrusted', 'complexJacobiEigenvalues',
// 'realJacobiEigenvaluesUnconfirmed' or 'jacobiDoesNotConverge'.
/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @param {import('./spectrum.js').Spectrum | null} [jacobi] its Jacobi spectrum, if known
 * @returns {{ value: number | null, reason: string | null, nilpotent?: boolean, jacobiRadius?: number }}
 */
export function optimalFactor(matrix, jacobi = null) {
  if (hasZeroDiagonal(matrix)) return { value: null, reason: 'zeroDiagonal' };
  const ordering = consistentOrdering(square(matrix));
  if (ordering.jacobiNilpotent) return { value: 1, reason: null, nilpotent: true, jacobiRadius: 0 };
  if (!ordering.consistentlyOrdered) return { value: null, reason: 'notConsistentlyOrdered' };
  const spectrum = jacobi ?? jacobiSpectrum(matrix);
  if (spectrum.status === 'beyond') return { value: null, reason: 'jacobiDoesNotConverge', jacobiRadius: Infinity };
  if (spectrum.status === 'untrusted' || spectrum.status === 'unformable') {
    return { value: null, reason: 'jacobiUntrusted' };
  }
  const radius = spectrum.radius;
  if (spectrum.imaginaryShare > ComplexEigenvalueMargin) {
    return { value: null, reason: 'complexJacobiEigenvalues', jacobiRadius: radius };
  }
  if (spectrum.imaginaryShare > RealEigenvalueMargin) {
    return { value: null, reason: 'realJacobiEigenvaluesUnconfirmed', jacobiRadius: radius };
  }
  if (!convergesForEveryStart(radius)) return { value: null, reason: 'jacobiDoesNotConverge', jacobiRadius: radius };
  return { value: 2 / (1 + Math.sqrt(1 - radius * radius)), reason: null, jacobiRadius: radius };
}

// For a consistently ordered matrix, Young's relation (λ + ω − 1)² = λω²μ²
// gives the relaxed radius from the Jacobi eigenvalues μ: each μ gives √λ =
// (ωμ ± √(ω²μ² − 4(ω − 1)))/2. At ω = 1 it is ρ_J².
/**
 * @param {number[][]} jacobiEigenvalues [re, im] pairs
 * @param {number} factor
 * @returns {number}
 */
export function youngRadius(jacobiEigenvalues, factor) {
  let largest = 0;
  for (const [re, im] of jacobiEigenvalues) {
    const z = [factor * re, factor * im];
    const disc = [z[0] * z[0] - z[1] * z[1] - 4 * (factor - 1), 2 * z[0] * z[1]];
    const modulus = Math.hypot(disc[0], disc[1]);
    const root = [Math.sqrt((modulus + disc[0]) / 2), Math.sign(disc[1] || 1) * Math.sqrt((modulus - disc[0]) / 2)];
    for (const sign of [1, -1]) {
      const half = Math.hypot((z[0] + sign * root[0]) / 2, (z[1] + sign * root[1]) / 2);
      largest = Math.max(largest, half * half);
    }
  }
  return largest;
}

// A radius checked against Young's relation: the digits shown are those the
// two computations share.
function checkedByYoung(figure, jacobi, factor) {
  if (figure.status !== 'computed' || !['computed', 'exact'].includes(jacobi.status)) return figure;
  const digits = Math.min(
    figure.digits,
    jacobi.digits,
    agreeingDigits(figure.radius, youngRadius(jacobi.eigenvalues, factor)),
  );
  return { ...figure, digits, status: digits === 0 ? 'untrusted' : figure.status };
}

// The largest tested difference of each completed sweep of a solve's
// record: a sweep a floating-point fault cut short is not one.
/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @returns {number[]}
 */
export function completedLargestDifferences(record) {
  return record.sweeps.flatMap((sweep, index) => (sweep.met === null ? [] : [record.largestDifference(index)]));
}

// The rate the run shows: the mean ratio (geometric) of successive largest
// tested differences over the last `window` sweeps that changed anything.
// [1, 0.5, 0.25, 0.125] gives { rate: 0.5, sweeps: 3 }; fewer than two
// non-zero differences at the end give null. Only completed sweeps count.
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
// The program's message is its own: the page does not repeat it.
const FailureMessage = 'a sua mensagem de falha';
// The last sweep at which the program can settle.
const LastSettlingSweep = SweepLimit - 1;

function radiusText(figure) {
  if (figure.status === 'beyond') return 'maior que o maior double (cerca de 1,8 × 10³⁰⁸)';
  if (figure.status === 'below') return `menor que ${n(BelowBound, 2)}`;
  return n(figure.radius, figure.digits);
}

function predictionText(figure, { startError, unknowns }) {
  if (startError === null) return 'Sem a solução do sistema, a página não estima as varreduras.';
  const sweeps = predictedSweeps(figure.radius, { startError, unknowns });
  figure.predictedSweeps = sweeps;
  if (!Number.isFinite(sweeps)) return 'A teoria linear não prevê que as varreduras se acomodem.';
  if (figure.radius === 0) {
    return `Estimativa: até ${sweepsCounted(sweeps)} (a matriz de iteração é nilpotente: o erro se anula em até ${sweepsCounted(unknowns)}, e a seguinte o confirma).`;
  }
  const from = `a partir do erro inicial de cerca de ${n(startError)}, a maior incógnita da solução`;
  if (sweeps > LastSettlingSweep) {
    return `Estimativa: cerca de ${sweepsCounted(sweeps)}, ${from}; mais do que as ${LastSettlingSweep} em que o programa pode acomodar-se: ele para depois da varredura ${SweepLimit} e escreve ${FailureMessage}.`;
  }
  return `Estimativa: cerca de ${sweepsCounted(sweeps)}, ${from}.`;
}

// A radius and what it means; `predicts` gives what the sweeps need.
/**
 * @param {string} name
 * @param {Radius} spectrum
 * @param {{ method: string, predicts?: { startError: number | null, unknowns: number } | null }} options
 * @returns {Figure}
 */
function radiusFigure(name, spectrum, { method, predicts = null }) {
  /** @type {Figure} */
  const figure = { sentence: '', ...spectrum };
  if (spectrum.status === 'unformable') {
    figure.convergesForEveryStart = null;
    figure.sentence = `${name}: a matriz de iteração tem entradas além do alcance de um double e não pode ser formada; o raio não é calculado, e nada se conclui dele.`;
    return figure;
  }
  if (spectrum.status === 'untrusted') {
    figure.convergesForEveryStart = null;
    figure.sentence = `${name}: não pode ser calculado com confiança em doubles (dois cálculos da mesma matriz, ou a relação de Young, discordam já no primeiro algarismo); nada se conclui dele.`;
    return figure;
  }
  const converges =
    spectrum.status === 'below' ||
    (spectrum.status !== 'beyond' && convergesForEveryStart(/** @type {number} */ (spectrum.radius)));
  figure.convergesForEveryStart = converges;
  const meaning =
    spectrum.radius === 0
      ? `É 0: a matriz de iteração é nilpotente, e ${method} chega à solução em no máximo tantas varreduras quantas são as incógnitas, de qualquer valor inicial.`
      : converges
        ? `É menor que 1: ${method} converge para qualquer valor inicial; cada varredura multiplica o erro por ${spectrum.status === 'below' ? 'menos do que isso' : `cerca de ${n(spectrum.radius, spectrum.digits)}`}.`
        : `Não é menor que 1: há valores iniciais para os quais ${method} não converge.`;
  const sentences = [`${name}: ${radiusText(spectrum)}. ${meaning}`];
  if (predicts) sentences.push(predictionText(figure, predicts));
  figure.sentence = sentences.join(' ');
  return figure;
}

// What the program did, from the solve's record: { outcome, settledAt,
// faultSweep, averagedSweeps }.
function programText(program) {
  switch (program.outcome) {
    case 'settled':
      return `O programa, com este fator, acomodou-se na varredura ${program.settledAt}.`;
    case 'unsettled':
      return `O programa, com este fator, não se acomodou: fez ${SweepLimit} varreduras e escreveu ${FailureMessage}.`;
    case 'fault':
      return `O programa parou com uma falha de ponto flutuante na varredura ${program.faultSweep}.`;
    default:
      return 'O programa ainda faz as varreduras.';
  }
}

// What the explorer measured with factor 1 ({outcome, sweeps}: sweeps is
// the sweep of the last trace line).
function explorerText(run) {
  const start = 'Com o fator 1, segundo o explorador, o programa';
  switch (run.outcome) {
    case 'settled':
      return `${start} se acomoda na varredura ${run.sweeps}.`;
    case 'unsettled':
      return `${start} não se acomoda: faz ${SweepLimit} varreduras e escreve ${FailureMessage}.`;
    case 'fault':
      return `${start} para com uma falha de ponto flutuante, depois do traço da varredura ${run.sweeps}.`;
    default:
      return null;
  }
}

// Why the prediction and the program disagree, as far as the page knows;
// null when they agree (or either is missing). averagedSweeps: in how many
// sweeps the program averaged, or null when the page cannot know (the
// explorer's runs).
function disagreementText(figure, program) {
  if (figure.convergesForEveryStart === null || figure.convergesForEveryStart === undefined) return null;
  if (!['settled', 'unsettled', 'fault'].includes(program.outcome)) return null;
  const predicted = figure.predictedSweeps;
  const predictsSettling = Number.isFinite(predicted) && predicted <= LastSettlingSweep;
  if (predicted === undefined || predictsSettling === (program.outcome === 'settled')) return null;
  if (program.averagedSweeps === null) {
    return (
      'A previsão e o programa discordam. A causa mais comum é a média que o programa tira entre uma estimativa e o valor atual, de sinais opostos, ' +
      'que a teoria linear não descreve; o explorador não registra se ela ocorre.'
    );
  }
  if (program.averagedSweeps > 0) {
    return (
      `A previsão e o programa discordaram porque o programa tirou a média entre uma estimativa e o valor atual, de sinais opostos, em ${sweepsCounted(program.averagedSweeps)}. ` +
      'Essa média muda a iteração, e a teoria linear, de que o raio vem, não descreve o que ela faz.'
    );
  }
  if (predictsSettling) {
    return (
      'A previsão e o programa discordaram, e o programa não tirou médias. A estimativa supõe que o erro cai à taxa do raio desde o início; ' +
      'uma matriz de iteração longe de normal pode fazê-lo crescer por muitas varreduras antes de cair, e a aritmética de doubles arredonda cada passo.'
    );
  }
  return (
    'A previsão e o programa discordaram, e o programa não tirou médias. Um raio de 1 ou mais diz que há valores iniciais que não convergem, não que todos divergem; ' +
    'partindo de zero, o erro desta solução pode estar quase todo nas direções que encolhem.'
  );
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

const Definition =
  'o polinômio característico de J(α) = αL + α⁻¹U, sendo L e U as partes abaixo e acima da diagonal da matriz de Jacobi, não pode depender de α; a página verifica isso com aritmética exata';

const OptimalFactorReasons = {
  zeroDiagonal: () =>
    'Há um zero na diagonal: as matrizes de iteração não existem, e a fórmula do fator ótimo não se aplica.',
  notConsistentlyOrdered: () =>
    `A matriz não é consistentemente ordenada: para isso, ${Definition}, e aqui ele depende de α. A fórmula do fator ótimo não se aplica.`,
  jacobiUntrusted: () =>
    'O raio de Jacobi não pôde ser calculado com confiança: sem ele, a fórmula do fator ótimo não se aplica.',
  realJacobiEigenvaluesUnconfirmed: () =>
    'Os autovalores de Jacobi parecem reais, mas a parte imaginária calculada em doubles, pequena, não permite confirmá-lo: a fórmula do fator ótimo, que supõe autovalores reais, não é oferecida.',
  complexJacobiEigenvalues: () =>
    'A matriz de Jacobi tem autovalores complexos: a fórmula do fator ótimo supõe autovalores reais e não se aplica.',
  jacobiDoesNotConverge: ({ jacobiRadius }) =>
    `O raio espectral de Jacobi, ${Number.isFinite(jacobiRadius) ? n(jacobiRadius) : 'maior que o maior double'}, não é menor que 1: a fórmula do fator ótimo supõe que seja e não se aplica.`,
};

function optimalFactorFigure(matrix, jacobi) {
  const optimal = optimalFactor(matrix, jacobi);
  let sentence;
  if (optimal.value === null) sentence = OptimalFactorReasons[optimal.reason](optimal);
  else if (optimal.nilpotent) {
    sentence =
      'Fator ótimo teórico: 1. A matriz de Jacobi é nilpotente (seu polinômio característico é λⁿ, verificado com aritmética exata): o raio de Jacobi é 0, e a fórmula 2/(1 + √(1 − ρ²)) dá 1.';
  } else {
    sentence = `Fator ótimo teórico: ${n(optimal.value)}. As hipóteses da fórmula valem, cada uma verificada: a matriz é consistentemente ordenada (o polinômio característico de J(α) = αL + α⁻¹U, sendo L e U as partes abaixo e acima da diagonal da matriz de Jacobi, não depende de α, o que a página verifica com aritmética exata), os autovalores de Jacobi são reais e o raio de Jacobi, ${n(optimal.jacobiRadius, jacobi.digits)}, é menor que 1; então 2/(1 + √(1 − ρ²)) é o fator com que o método relaxado, sem a média do programa, converge mais depressa.`;
  }
  return { ...optimal, sentence };
}

function rateFigure(largestDifferences) {
  const observed = observedRate(largestDifferences);
  if (observed === null) {
    return { rate: null, sentence: 'Taxa observada: são poucas varreduras completas para medi-la.' };
  }
  const sentence =
    observed.rate === 0
      ? 'Taxa observada: 0. A última varredura não mudou nenhuma incógnita.'
      : `Taxa observada: ${n(observed.rate)}. ${observed.sweeps === 1 ? 'Na última varredura completa' : `Nas últimas ${observed.sweeps} varreduras completas`}, a maior diferença testada foi, em média, ${counted(observed.rate, 'vez', 'vezes', n(observed.rate))} a da varredura anterior.`;
  return { ...observed, sentence };
}

// Every figure for the matrix the sweeps run on. Options: factor (the
// current relaxation factor, a number), constants (to solve the system
// directly, for the start's error), largestDifferences (the run's largest
// tested difference of each completed sweep), averaged (whether the run
// averaged an estimate), program ({outcome, settledAt, faultSweep,
// averagedSweeps}: what the program did with the factor) and
// gaussSeidelRun (what the explorer measured with factor 1: {outcome,
// sweeps}). A zero on the diagonal leaves the radii null.
/**
 * @param {number[][]} matrix rows of a square matrix (a longer row's extra entries, the constants, are left out)
 * @param {{ factor?: number | null, constants?: number[] | null, largestDifferences?: number[] | null, averaged?: boolean,
 *   program?: ProgramRun | null, gaussSeidelRun?: import('./factor_explorer.js').FactorRun | null }} [options]
 * @returns {Diagnosis}
 */
export function diagnose(
  matrix,
  {
    factor = null,
    constants = null,
    largestDifferences = null,
    averaged = false,
    program = null,
    gaussSeidelRun = null,
  } = {},
) {
  const result = { dominance: dominanceFigure(matrix), symmetricPositiveDefinite: definiteFigure(matrix) };
  const unknowns = square(matrix).length;
  if (hasZeroDiagonal(matrix)) {
    const sentence = 'Há um zero na diagonal: o programa não faz nenhuma varredura, e os raios espectrais não existem.';
    Object.assign(result, { jacobi: { radius: null, sentence }, gaussSeidel: { radius: null, sentence } });
    if (factor !== null) result.relaxed = { factor, radius: null, sentence };
    result.optimalFactor = optimalFactorFigure(matrix, null);
    return result;
  }
  const solution = constants ? directSolution(matrix, constants) : null;
  const predicts = { startError: solution ? Math.max(...solution.map(Math.abs)) : null, unknowns };
  const consistentlyOrdered = consistentOrdering(square(matrix)).consistentlyOrdered;
  const jacobi = jacobiSpectrum(matrix);
  let gaussSeidel = gaussSeidelSpectrum(matrix);
  if (consistentlyOrdered) gaussSeidel = checkedByYoung(gaussSeidel, jacobi, 1);
  result.jacobi = radiusFigure('Raio espectral de Jacobi', jacobi, {
    method: 'o método de Jacobi (que o programa não usa: ele usa os valores já renovados na mesma varredura)',
  });
  result.gaussSeidel = radiusFigure('Raio espectral de Gauss-Seidel', gaussSeidel, {
    method: 'Gauss-Seidel sem relaxação (fator 1)',
    predicts,
  });
  if (gaussSeidelRun && factor !== 1) {
    const measured = explorerText(gaussSeidelRun);
    const disagreement = disagreementText(result.gaussSeidel, {
      outcome: gaussSeidelRun.outcome,
      averagedSweeps: null,
    });
    result.gaussSeidel.sentence = [result.gaussSeidel.sentence, measured, disagreement].filter(Boolean).join(' ');
  }
  if (factor !== null) {
    let relaxed = relaxedSpectrum(matrix, factor);
    if (consistentlyOrdered) relaxed = checkedByYoung(relaxed, jacobi, factor);
    const figure = radiusFigure(`Raio espectral do método relaxado com fator ${n(factor, 15)}`, relaxed, {
      method: 'o método relaxado sem a média do programa',
      predicts,
    });
    if (program) {
      figure.program = programText(program);
      figure.disagreement = disagreementText(figure, program);
      figure.sentence = [figure.sentence, figure.program, figure.disagreement].filter(Boolean).join(' ');
    }
    result.relaxed = { factor, ...figure };
  }
  result.optimalFactor = optimalFactorFigure(matrix, jacobi);
  if (largestDifferences) result.observedRate = rateFigure(largestDifferences);
  if (averaged) {
    result.averaging = {
      sentence:
        'Nesta execução o programa tirou a média entre uma estimativa e o valor atual, de sinais opostos. O método clássico não faz essa média, e os raios acima descrevem o método sem ela.',
    };
  }
  return result;
}

// Where each typed equation went in the program's row exchange, and why.
// rowOrder[k] is the number of the typed equation that stands in row k + 1
// of the exchanged matrix. For [[3, 4], [1, 2]] and [2, 1]:
//   ['Linha 1: a equação 2, trocada de lugar, porque |3| é o maior coeficiente da incógnita 1, em valor absoluto, nas linhas 1 e 2.',
//    'Linha 2: a equação 1, trocada de lugar.']
// A tie is named: [[2, 3], [2, 0]] and [1, 2] give row 1 "…, num empate
// com a linha 2: no empate fica a linha de cima.".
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
      return `${which}; a incógnita ${k + 1} não tem coeficiente diferente de zero nas linhas ${numberRange(k + 1, a.length)}, e o sistema é singular.`;
    }
    const largest = `${which}, porque |${n(a[k][k], 15)}| é o maior coeficiente da incógnita ${k + 1}, em valor absoluto, nas linhas ${numberRange(k + 1, a.length)}`;
    const tied = a
      .slice(k + 1)
      .flatMap((row, below) => (Math.abs(row[k]) === Math.abs(a[k][k]) ? [k + 2 + below] : []));
    if (tied.length === 0) return `${largest}.`;
    return `${largest}, num empate com ${tied.length === 1 ? 'a linha' : 'as linhas'} ${listed(tied)}: no empate fica a linha de cima.`;
  });
}
