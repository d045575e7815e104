// The spectral radii of the textbook iterations for a matrix of doubles
// with no zero on its diagonal (the matrix the sweeps run on), whatever its
// scale. No DOM.
//
//   jacobiSpectrum([[1e-4, 1e5], [1e-5, 1e3]]).radius     √10 = 3.162…
//   relaxedSpectrum([[2, -1], [-1, 2]], 1).radius         0.25
//
// With A = D + L + U (diagonal, strictly lower, strictly upper parts) and
// J = −D⁻¹(L + U) = L_J + U_J, the relaxed iteration with factor ω is
// (I − ωL_J)⁻¹((1 − ω)I + ωU_J), the program's sweep without its averaging
// of estimates of opposite sign; ω = 1 is Gauss-Seidel. Dividing each
// equation by its diagonal entry and a diagonal similarity change neither
// matrix, so the relaxed one is formed from J balanced (spectrum.js) in
// doubles, by forward substitution. Where even the balanced J or the
// relaxed matrix leaves the double range, the matrix cannot be formed:
// status 'unformable', radius null. Where a term fell below the least
// normal double while it was formed and the radius comes out that small
// too, the radius is only known to be below it: status 'below'.
import { ScaledMatrix, jacobiScaled } from './scaled_matrix.js';
import { balancingExponents, spectrum } from './spectrum.js';

/**
 * @param {number[][]} matrix
 * @returns {import('./spectrum.js').Spectrum}
 */
export function jacobiSpectrum(matrix) {
  return spectrum(jacobiScaled(matrix));
}

const LeastNormal = 2 ** -1022;
// Below this a radius formed with underflowed terms is not told apart from
// smaller ones; above it their error (some 2^−1074 an entry) changes no
// digit shown.
/**
 * A matrix that leaves the double range as it is formed: no radius.
 * @typedef {{ radius: null, digits: number, eigenvalues: number[][], status: 'unformable', imaginaryShare: number }} Unformable
 */
export const BelowBound = 2 ** -960;

// The relaxed iteration matrix in doubles, formed from the balanced J:
// { rows, underflowed }, rows null when an entry leaves the double range;
// underflowed tells whether a non-zero term fell below the least normal
// double.
/**
 * @param {number[][]} matrix
 * @param {number} factor
 * @returns {{ rows: number[][] | null, underflowed: boolean }}
 */
export function relaxedIterationMatrix(matrix, factor) {
  const jacobi = jacobiScaled(matrix);
  const j = jacobi.toDoubles(balancingExponents(jacobi));
  let underflowed = jacobi.entries.some((row, i) =>
    row.some((entry, k) => entry.mantissa !== 0 && Math.abs(j[i][k]) < LeastNormal),
  );
  // A product of non-zero doubles, noting whether it fell below the least
  // normal double.
  const product = (a, b) => {
    const value = a * b;
    if (a !== 0 && b !== 0 && Math.abs(value) < LeastNormal) underflowed = true;
    return value;
  };
  const n = j.length;
  const rows = Array.from({ length: n }, () => new Array(n).fill(0));
  for (let column = 0; column < n; ++column) {
    for (let i = 0; i < n; ++i) {
      let value = i === column ? 1 - factor : 0;
      if (column > i) value += product(factor, j[i][column]);
      for (let k = 0; k < i; ++k) value += product(product(factor, j[i][k]), rows[k][column]);
      rows[i][column] = value;
    }
  }
  return { rows: rows.flat().every(Number.isFinite) ? rows : null, underflowed };
}

/**
 * @param {number[][]} matrix
 * @param {number} factor
 * @returns {import('./spectrum.js').Spectrum | Unformable}
 */
export function relaxedSpectrum(matrix, factor) {
  const { rows, underflowed } = relaxedIterationMatrix(matrix, factor);
  if (rows === null) return { radius: null, digits: 0, eigenvalues: [], status: 'unformable', imaginaryShare: 0 };
  const result = spectrum(ScaledMatrix.fromDoubles(rows));
  if (underflowed && result.radius < BelowBound) return { ...result, radius: BelowBound, status: 'below', digits: 0 };
  return result;
}
