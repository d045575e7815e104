// One solve as the program's solver told it (the host's `solve` witness,
// src/console/platform/web_host_imports.js): the system the sweeps ran on,
// after the row exchange, the factor the program read, and for each sweep
// every unknown's value and the difference the sweep tested against the
// tolerance, the test's own answer and whether the estimate was averaged,
// with the sum, the estimate and the averaged estimate it stored on the
// way; then the outcome, and where a floating-point fault cut a sweep.
//
// Example: for 4x + y = 9, x + 3y = 5 with factor 1, after the sweeps,
// record.sweeps[0] is {values: [2.25, 0.9166...], differences: [2.25,
// 0.9166...], within: [false, false], averaged: [false, false], met: false},
// record.settledAt is 6 and record.outcome 'settled'.

// The tolerance the sweeps compare with, 1/10000 with a 64-bit mantissa,
// as a double for drawing (whether a difference met it is never decided
// here: the sweep's own answer is reported).
/**
 * What the witness's exchanged() is given (web_host_imports.js).
 * @typedef {object} ExchangedSystem
 * @property {number[][]} matrix
 * @property {number[]} constants
 * @property {number[]} rowOrder
 * @property {number} relaxationFactor
 * @property {boolean} pivotMissing
 * @property {boolean} lastDiagonalZero
 */
/**
 * One sweep: each unknown's value, the difference tested, the test's own
 * answer and whether it was averaged; met, null until the sweep ends.
 * @typedef {object} Sweep
 * @property {number[]} values
 * @property {number[]} differences
 * @property {boolean[]} within
 * @property {boolean[]} averaged
 * @property {(number | undefined)[]} sums each unknown's sum of the other terms
 * @property {(number | undefined)[]} estimates each unknown's estimate, before the averaging
 * @property {(number | undefined)[]} averagedEstimates each unknown's estimate after it
 * @property {boolean | null} met
 */
/** @typedef {'settled' | 'unsettled' | 'singular' | 'fault'} SolveOutcome */

export const Tolerance = 0.0001;
export const SweepLimit = 101;

export class SolveRecord {
  // `system`: what the witness's exchanged() was given.
  /** @param {ExchangedSystem} system */
  constructor(system) {
    this.system = system;
    this.count = system.matrix.length;
    /** @type {Sweep[]} */
    this.sweeps = [];
    // null while the sweeps run; 'settled', 'unsettled' or 'singular' once
    // the solver says; 'fault' when a floating-point fault ended the run.
    /** @type {SolveOutcome | null} */
    this.outcome = null;
    // {sweep, unknown, step, sum, estimate} when a floating-point fault cut
    // that unknown's work (step as the solver numbers it: 0 the sum ... 5
    // the relaxation).
    /** @type {{ sweep: number, unknown: number, step: number, sum: number, estimate: number } | null} */
    this.cut = null;
  }

  get relaxationFactor() {
    return this.system.relaxationFactor;
  }

  /**
   * @param {number} sweep from 1
   * @param {number} unknown from 1
   * @param {number} value
   * @param {number} difference
   * @param {boolean} withinTolerance
   * @param {boolean} averaged
   * @param {number} [sum]
   * @param {number} [estimate]
   * @param {number} [averagedEstimate]
   */
  swept(sweep, unknown, value, difference, withinTolerance, averaged, sum, estimate, averagedEstimate) {
    while (this.sweeps.length < sweep) {
      this.sweeps.push({
        values: [],
        differences: [],
        within: [],
        averaged: [],
        sums: [],
        estimates: [],
        averagedEstimates: [],
        met: null,
      });
    }
    const row = this.sweeps[sweep - 1];
    row.values[unknown - 1] = value;
    row.differences[unknown - 1] = difference;
    row.within[unknown - 1] = withinTolerance;
    row.averaged[unknown - 1] = averaged;
    row.sums[unknown - 1] = sum;
    row.estimates[unknown - 1] = estimate;
    row.averagedEstimates[unknown - 1] = averagedEstimate;
  }

  /**
   * @param {number} sweep from 1
   * @param {number} unknown from 1
   * @param {number} step as the solver numbers it
   * @param {number} sum
   * @param {number} estimate
   */
  unknownCut(sweep, unknown, step, sum, estimate) {
    this.cut = { sweep, unknown, step, sum, estimate };
  }

  /**
   * @param {number} sweep from 1
   * @param {boolean} metTolerance
   */
  sweepEnded(sweep, metTolerance) {
    this.sweeps[sweep - 1].met = metTolerance;
  }

  /** @param {SolveOutcome} outcome */
  ended(outcome) {
    this.outcome = outcome;
  }

  // The largest difference a sweep tested, over the unknowns it reached.
  /**
   * @param {number} sweepIndex from 0
   * @returns {number}
   */
  largestDifference(sweepIndex) {
    return Math.max(...this.sweeps[sweepIndex].differences);
  }

  // The sweep the program stopped at because it met the tolerance.
  get settledAt() {
    return this.outcome === 'settled' ? this.sweeps.length : null;
  }

  // The sweep a floating-point fault ended: the solver reports an unknown
  // once it is stored and a sweep once every unknown is, so a fault comes in
  // the sweep reported in part, or else in the one after the last reported.
  get faultSweep() {
    if (this.outcome !== 'fault') return null;
    const last = this.sweeps[this.sweeps.length - 1];
    return last && last.met === null ? this.sweeps.length : this.sweeps.length + 1;
  }

  // True when the last of 101 sweeps met the tolerance, which the program
  // still counts as not settling.
  get metOnlyPastTheLimit() {
    return (
      this.outcome === 'unsettled' && this.sweeps.length === SweepLimit && this.sweeps[SweepLimit - 1].met === true
    );
  }

  get averagedAnywhere() {
    return this.sweeps.some((sweep) => sweep.averaged.some(Boolean));
  }

  // The first column with no non-zero entry from the diagonal down, in the
  // matrix after the exchange (which leaves such a column as it found it).
  get columnWithoutPivot() {
    const { matrix } = this.system;
    for (let k = 0; k < this.count - 1; ++k) {
      if (matrix.slice(k).every((row) => row[k] === 0)) return k + 1;
    }
    return null;
  }

  // Whether `other` ran on the same system (the factor may differ).
  /**
   * @param {SolveRecord} other
   * @returns {boolean}
   */
  sameSystemAs(other) {
    const same = (a, b) => a.length === b.length && a.every((value, index) => Object.is(value, b[index]));
    return (
      other.count === this.count &&
      same(other.system.constants, this.system.constants) &&
      other.system.matrix.every((row, index) => same(row, this.system.matrix[index]))
    );
  }
}
