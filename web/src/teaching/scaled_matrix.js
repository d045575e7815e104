// Matrices whose entries may lie beyond the range of a double: each entry
// is mantissa × 2^exponent, with 0.5 ≤ |mantissa| < 1 (or 0) and any
// integer exponent, so that a quotient of two doubles, 1e308 / 5e-324, is
// held without overflow. No DOM.
//
//   splitDouble(6)              { mantissa: 0.75, exponent: 3 }
//   scaleByPowerOfTwo(0.75, 3)  6
//   jacobiScaled([[1e-300, 1e300], [1, 1]]).at(0, 1)   −1e600, as { mantissa, exponent }

const view = new DataView(new ArrayBuffer(8));
const Subnormal = 2 ** -1022;

/** @typedef {{ mantissa: number, exponent: number }} ScaledNumber mantissa × 2^exponent */
/**
 * @param {number} value
 * @returns {ScaledNumber}
 */
export function splitDouble(value) {
  if (value === 0 || !Number.isFinite(value)) return { mantissa: value, exponent: 0 };
  let shift = 0;
  if (Math.abs(value) < Subnormal) {
    value *= 2 ** 64;
    shift = -64;
  }
  view.setFloat64(0, value);
  const high = view.getUint16(0);
  const exponent = ((high >> 4) & 0x7ff) - 1022;
  view.setUint16(0, (high & 0x800f) | (1022 << 4));
  return { mantissa: view.getFloat64(0), exponent: exponent + shift };
}

// Past this shift every double overflows or underflows.
const BeyondEveryDouble = 2200;

// value × 2^exponent, rounded once (steps of 2^±1000 are exact until the
// last one).
/**
 * @param {number} value
 * @param {number} exponent
 * @returns {number}
 */
export function scaleByPowerOfTwo(value, exponent) {
  if (value === 0 || !Number.isFinite(value)) return value;
  if (exponent > BeyondEveryDouble) return value * Infinity;
  if (exponent < -BeyondEveryDouble) return value * 0;
  let result = value;
  let left = exponent;
  while (left > 1000) {
    result *= 2 ** 1000;
    left -= 1000;
  }
  while (left < -1000) {
    result *= 2 ** -1000;
    left += 1000;
  }
  return result * 2 ** left;
}

function normalised(mantissa, exponent) {
  if (mantissa === 0) return { mantissa: 0, exponent: 0 };
  const split = splitDouble(mantissa);
  return { mantissa: split.mantissa, exponent: split.exponent + exponent };
}

export class ScaledMatrix {
  // entries[i][j]: { mantissa, exponent }.
  /** @param {ScaledNumber[][]} entries */
  constructor(entries) {
    this.entries = entries;
    this.size = entries.length;
  }

  /**
   * @param {number[][]} rows
   * @returns {ScaledMatrix}
   */
  static fromDoubles(rows) {
    return new ScaledMatrix(rows.map((row) => row.map(splitDouble)));
  }

  /**
   * @param {number} i
   * @param {number} j
   * @returns {ScaledNumber}
   */
  at(i, j) {
    return this.entries[i][j];
  }

  /**
   * @param {number} i
   * @param {number} j
   * @returns {boolean}
   */
  isZero(i, j) {
    return this.entries[i][j].mantissa === 0;
  }

  // log2 of the magnitude of entry (i, j); −Infinity for 0.
  /**
   * @param {number} i
   * @param {number} j
   * @returns {number}
   */
  magnitude(i, j) {
    const { mantissa, exponent } = this.entries[i][j];
    return mantissa === 0 ? -Infinity : Math.log2(Math.abs(mantissa)) + exponent;
  }

  // The doubles of the similarity 2^k_i a_ij 2^−k_j, all shifted by
  // 2^−shift: entries beyond the double range become ±Infinity, those below
  // its least magnitude 0.
  /**
   * @param {number[]} [scales]
   * @param {number} [shift]
   * @returns {number[][]}
   */
  toDoubles(scales = new Array(this.size).fill(0), shift = 0) {
    return this.entries.map((row, i) =>
      row.map(({ mantissa, exponent }, j) => scaleByPowerOfTwo(mantissa, exponent + scales[i] - scales[j] - shift)),
    );
  }

  // The rows and columns of `indices`, in that order.
  /**
   * @param {number[]} indices
   * @returns {ScaledMatrix}
   */
  part(indices) {
    return new ScaledMatrix(indices.map((i) => indices.map((j) => this.entries[i][j])));
  }

  /** @returns {ScaledMatrix} */
  transposed() {
    return new ScaledMatrix(this.entries.map((row, i) => row.map((_, j) => this.entries[j][i])));
  }
}

// The Jacobi iteration matrix −D⁻¹(L + U) of a matrix of doubles with no
// zero on its diagonal, each entry −a_ij / a_ii rounded once in its
// mantissa and exact in its exponent.
/**
 * @param {number[][]} matrix
 * @returns {ScaledMatrix}
 */
export function jacobiScaled(matrix) {
  const rows = matrix.map((row) => row.map(splitDouble));
  return new ScaledMatrix(
    rows.map((row, i) =>
      row.map(({ mantissa, exponent }, j) =>
        i === j ? { mantissa: 0, exponent: 0 } : normalised(-mantissa / row[i].mantissa, exponent - row[i].exponent),
      ),
    ),
  );
}
