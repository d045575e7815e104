// Whether a matrix is consistently ordered, and whether its Jacobi matrix
// is nilpotent, decided exactly from its doubles. No DOM.
//
// Consistently ordered (the definition used): with J = −D⁻¹(L + U) =
// L_J + U_J, the characteristic polynomial of J(α) = αL_J + α⁻¹U_J does
// not depend on α ≠ 0. Its polynomial times det D is det(λD + αL + α⁻¹U),
// whose terms are the permutations σ of the determinant: λ^(fixed points)
// α^(entries below the diagonal − entries above it) sgn σ Π a_iσ(i). The
// sums of the terms of each power of λ and of α are formed exactly (every
// double is an integer times a power of 2, summed as BigInt), and the
// matrix is consistently ordered when every sum with a power of α other
// than 0 is 0. A tridiagonal matrix is; [[4, 1, 1], [1, 4, 1], [1, 1, 4]]
// is not (the cycle 1 → 2 → 3 → 1 has two entries above the diagonal and
// one below).
//
//   consistentOrdering([[2, -1, 0], [-1, 2, -1], [0, -1, 2]])
//     { consistentlyOrdered: true, jacobiNilpotent: false }
import { splitDouble } from './scaled_matrix.js';

const MantissaBits = 53;

function exact(value) {
  const { mantissa, exponent } = splitDouble(value);
  return { integer: BigInt(mantissa * 2 ** MantissaBits), exponent: exponent - MantissaBits };
}

// Every term of det(λD + αL + α⁻¹U), grouped by the powers of λ and α.
function determinantTerms(matrix) {
  const n = matrix.length;
  const entries = matrix.map((row) => row.map(exact));
  const groups = new Map();
  const used = new Array(n).fill(false);
  const columns = new Array(n);
  const add = () => {
    let integer = 1n;
    let exponent = 0;
    let fixed = 0;
    let alpha = 0;
    let inversions = 0;
    for (let i = 0; i < n; ++i) {
      const entry = entries[i][columns[i]];
      integer *= entry.integer;
      exponent += entry.exponent;
      if (columns[i] === i) fixed += 1;
      else alpha += columns[i] < i ? 1 : -1;
      for (let k = 0; k < i; ++k) if (columns[k] > columns[i]) inversions += 1;
    }
    if (inversions % 2 === 1) integer = -integer;
    const key = `${fixed} ${alpha}`;
    if (!groups.has(key)) groups.set(key, { fixed, alpha, terms: [] });
    groups.get(key).terms.push({ integer, exponent });
  };
  const choose = (row) => {
    if (row === n) {
      add();
      return;
    }
    for (let column = 0; column < n; ++column) {
      if (used[column] || matrix[row][column] === 0) continue;
      used[column] = true;
      columns[row] = column;
      choose(row + 1);
      used[column] = false;
    }
  };
  choose(0);
  return [...groups.values()];
}

function isZeroSum(terms) {
  if (terms.length === 0) return true;
  const least = Math.min(...terms.map((term) => term.exponent));
  return terms.reduce((sum, term) => sum + (term.integer << BigInt(term.exponent - least)), 0n) === 0n;
}

/**
 * @param {number[][]} matrix
 * @returns {{ consistentlyOrdered: boolean, jacobiNilpotent: boolean }}
 */
export function consistentOrdering(matrix) {
  const n = matrix.length;
  const groups = determinantTerms(matrix);
  const consistentlyOrdered = groups.every((group) => group.alpha === 0 || isZeroSum(group.terms));
  // At α = 1 every power of λ below n must vanish: the polynomial is λⁿ.
  let jacobiNilpotent = true;
  for (let fixed = 0; fixed < n; ++fixed) {
    const terms = groups.filter((group) => group.fixed === fixed).flatMap((group) => group.terms);
    if (!isZeroSum(terms)) jacobiNilpotent = false;
  }
  return { consistentlyOrdered, jacobiNilpotent };
}
