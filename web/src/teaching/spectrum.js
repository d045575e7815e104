// The eigenvalues and spectral radius of an iteration matrix
// (scaled_matrix.js), whatever the scale of its entries, with the digits
// they can be trusted to. No DOM; ml-matrix's EigenvalueDecomposition does
// the decomposition.
//
//   spectrum(ScaledMatrix.fromDoubles([[0, 1e-300], [1e300, 0]]))
//     { radius: 1, digits: 4, eigenvalues: [[1, 0], [−1, 0]], status: 'computed' }
//
// Before it decomposes, as LAPACK's balancing does:
//
// - the matrix is split into its strongly connected parts (the graph with
//   an edge i → j for each non-zero off-diagonal a_ij): in their
//   topological order it is block triangular, and its eigenvalues are those
//   of the diagonal blocks; a block of one entry is its own eigenvalue,
//   exactly, so a nilpotent Jacobi matrix of a triangular system has radius
//   0, not the rounding noise of a decomposition;
// - each block is balanced by a diagonal similarity of powers of 2 (exact:
//   it changes no eigenvalue and rounds nothing), chosen in the exponents so
//   that each row's and column's largest off-diagonal magnitudes are within
//   a factor of 2 of each other, then shifted by a power of 2 so that its
//   largest entry is below 1. Scaling one equation by 10^9 then changes no
//   figure.
//
// Checked afterwards: each block is decomposed twice, as it is and
// transposed (the same eigenvalues, computed along other roundings), and
// the radius keeps only the significant digits, up to 4, on which the two
// agree with a margin of 100 (status 'computed'); the residual of the
// dominant eigenpair must be a few roundings of the block's norm. A radius
// with no agreeing digit has status 'untrusted'; one beyond the double range
// is Infinity (status 'beyond'). Eigenvalues are doubles (±Infinity beyond
// the range).
import { EigenvalueDecomposition, Matrix } from 'ml-matrix';

import { scaleByPowerOfTwo } from './scaled_matrix.js';

/**
 * @typedef {{ radius: number, digits: number, eigenvalues: number[][], status?: string, imaginaryShare: number }} Spectrum
 *   eigenvalues as [re, im] pairs
 */
export const ShownDigits = 4;
const DigitMargin = 100;
// The residual ‖Bv − λv‖ allowed, in units of ‖B‖ ‖v‖.
const ResidualBound = 1e-10;
const BalancingPasses = 200;

// The strongly connected parts of the graph of off-diagonal non-zeros
// (Tarjan), each a list of indices.
/**
 * @param {import('./scaled_matrix.js').ScaledMatrix} matrix
 * @returns {number[][]}
 */
export function stronglyConnectedParts(matrix) {
  const n = matrix.size;
  const index = new Array(n).fill(-1);
  const low = new Array(n).fill(0);
  const onStack = new Array(n).fill(false);
  const stack = [];
  const parts = [];
  let counter = 0;
  const visit = (v) => {
    index[v] = low[v] = counter++;
    stack.push(v);
    onStack[v] = true;
    for (let w = 0; w < n; ++w) {
      if (w === v || matrix.isZero(v, w)) continue;
      if (index[w] < 0) {
        visit(w);
        low[v] = Math.min(low[v], low[w]);
      } else if (onStack[w]) {
        low[v] = Math.min(low[v], index[w]);
      }
    }
    if (low[v] !== index[v]) return;
    const part = [];
    let w;
    do {
      w = stack.pop();
      onStack[w] = false;
      part.push(w);
    } while (w !== v);
    parts.push(part.sort((a, b) => a - b));
  };
  for (let v = 0; v < n; ++v) if (index[v] < 0) visit(v);
  return parts;
}

// The exponents k_i of the balancing similarity 2^k_i a_ij 2^−k_j: row i's
// and column i's largest off-diagonal magnitudes brought within a factor of
// 2 of each other, one index after another, until none moves. A row or
// column with no off-diagonal entry is left alone.
/**
 * @param {import('./scaled_matrix.js').ScaledMatrix} matrix
 * @returns {number[]}
 */
export function balancingExponents(matrix) {
  const n = matrix.size;
  const log = Array.from({ length: n }, (_, i) => Array.from({ length: n }, (_, j) => matrix.magnitude(i, j)));
  const k = new Array(n).fill(0);
  for (let pass = 0; pass < BalancingPasses; ++pass) {
    let moved = false;
    for (let i = 0; i < n; ++i) {
      let row = -Infinity;
      let column = -Infinity;
      for (let j = 0; j < n; ++j) {
        if (j === i) continue;
        row = Math.max(row, log[i][j] + k[i] - k[j]);
        column = Math.max(column, log[j][i] + k[j] - k[i]);
      }
      if (!Number.isFinite(row) || !Number.isFinite(column)) continue;
      const step = Math.round((column - row) / 2);
      if (step !== 0) {
        k[i] += step;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return k;
}

function decompose(rows) {
  return new EigenvalueDecomposition(new Matrix(rows));
}

function largestModulus(decomposition) {
  const re = decomposition.realEigenvalues;
  const im = decomposition.imaginaryEigenvalues;
  let at = 0;
  for (let k = 1; k < re.length; ++k) if (Math.hypot(re[k], im[k]) > Math.hypot(re[at], im[at])) at = k;
  return at;
}

// ‖Bv − λv‖ / (‖B‖ ‖v‖) for eigenpair `at` (a complex pair's eigenvector is
// the columns of its real and imaginary parts), in the max norm.
function residualOf(rows, decomposition, at) {
  const n = rows.length;
  const vectors = decomposition.eigenvectorMatrix;
  const re = decomposition.realEigenvalues[at];
  const im = decomposition.imaginaryEigenvalues[at];
  const column = (c) => Array.from({ length: n }, (_, i) => vectors.get(i, c));
  let x;
  let y;
  if (im === 0) {
    x = column(at);
    y = new Array(n).fill(0);
  } else {
    const first = im > 0 ? at : at - 1;
    x = column(first);
    y = column(first + 1).map((value) => (im > 0 ? value : -value));
  }
  const norm = Math.max(...rows.map((row) => row.reduce((sum, value) => sum + Math.abs(value), 0)));
  const size = Math.max(...x.map((value, i) => Math.hypot(value, y[i])));
  let residual = 0;
  for (let i = 0; i < n; ++i) {
    let bx = 0;
    let by = 0;
    for (let j = 0; j < n; ++j) {
      bx += rows[i][j] * x[j];
      by += rows[i][j] * y[j];
    }
    residual = Math.max(residual, Math.hypot(bx - (re * x[i] - im * y[i]), by - (re * y[i] + im * x[i])));
  }
  if (norm === 0 || size === 0) return 0;
  return residual / (norm * size);
}

// Significant digits on which two positive figures agree, with the margin.
/**
 * @param {number} a
 * @param {number} b
 * @returns {number}
 */
export function agreeingDigits(a, b) {
  if (a === b) return ShownDigits;
  const relative = (DigitMargin * Math.abs(a - b)) / Math.max(Math.abs(a), Math.abs(b));
  if (!(relative < 1)) return 0;
  return Math.min(ShownDigits, Math.floor(-Math.log10(relative)));
}

// One strongly connected block of two or more indices, balanced and shifted.
function blockSpectrum(block) {
  const scales = balancingExponents(block);
  let largest = -Infinity;
  for (let i = 0; i < block.size; ++i) {
    for (let j = 0; j < block.size; ++j) largest = Math.max(largest, block.magnitude(i, j) + scales[i] - scales[j]);
  }
  const shift = Math.ceil(largest);
  const rows = block.toDoubles(scales, shift);
  const direct = decompose(rows);
  const transposed = decompose(rows[0].map((_, j) => rows.map((row) => row[j])));
  const at = largestModulus(direct);
  const radius = Math.hypot(direct.realEigenvalues[at], direct.imaginaryEigenvalues[at]);
  const other = transposed.realEigenvalues.reduce(
    (best, re, k) => Math.max(best, Math.hypot(re, transposed.imaginaryEigenvalues[k])),
    0,
  );
  let digits = agreeingDigits(radius, other);
  if (residualOf(rows, direct, at) > ResidualBound) digits = 0;
  const unscale = (value) => scaleByPowerOfTwo(value, shift);
  return {
    radius: unscale(radius),
    digits,
    eigenvalues: direct.realEigenvalues.map((re, k) => [unscale(re), unscale(direct.imaginaryEigenvalues[k])]),
    // How far from real each eigenvalue is, relative to the block's radius.
    imaginaryShare: Math.max(...direct.imaginaryEigenvalues.map((im) => Math.abs(im))) / (radius || 1),
  };
}

function singleSpectrum(block) {
  const { mantissa, exponent } = block.at(0, 0);
  const value = scaleByPowerOfTwo(mantissa, exponent);
  return { radius: Math.abs(value), digits: ShownDigits, eigenvalues: [[value, 0]], imaginaryShare: 0 };
}

// The spectrum of a ScaledMatrix: { radius, digits, eigenvalues, status,
// imaginaryShare }, status 'exact' (every block a single entry), 'computed',
// 'untrusted' or 'beyond'.
/**
 * @param {import('./scaled_matrix.js').ScaledMatrix} matrix
 * @returns {Spectrum}
 */
export function spectrum(matrix) {
  const blocks = stronglyConnectedParts(matrix).map((indices) => {
    const block = matrix.part(indices);
    return indices.length === 1 ? singleSpectrum(block) : blockSpectrum(block);
  });
  const eigenvalues = blocks.flatMap((block) => block.eigenvalues);
  const dominant = blocks.reduce((best, block) => (block.radius > best.radius ? block : best));
  // Every block whose radius could be the largest must be trusted as far.
  const digits = Math.min(
    ...blocks.filter((block) => block.radius >= dominant.radius / 2).map((block) => block.digits),
  );
  const imaginaryShare = Math.max(
    ...blocks.map((block) => (block.imaginaryShare * block.radius) / (dominant.radius || 1)),
  );
  let status = blocks.every((block) => block.eigenvalues.length === 1) ? 'exact' : 'computed';
  if (!Number.isFinite(dominant.radius)) status = 'beyond';
  else if (digits === 0) status = 'untrusted';
  return {
    radius: dominant.radius,
    digits: status === 'exact' ? ShownDigits : digits,
    eigenvalues,
    status,
    imaginaryShare,
  };
}
