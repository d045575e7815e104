// The factor explorer: how the program's run of a system ends for each
// relaxation factor, from the program's own solver compiled into its
// WebAssembly module (its export gauss_seidel_explore_factor), called once
// per factor. No DOM: a Worker runs it on a module of its own.
//
//   const program = await createGaussSeidel({ host: {}, wasmBinary });
//   const system = { count: 2, matrix: [[4, 1], [1, 3]], constants: [9, 5] };
//   exploreFactor(program, system, '1')     // { factor: '1', outcome: 'settled', sweeps: 6 }
//   exploreFactors(program, system)         // the same for '0.01', '0.02', ... '1.99'
//
// Each factor is a text, read as the relaxation prompt reads what is typed
// there: '0.35' is the program's double for 0.35, not 35 × 0.01. The
// matrix and constants must be the doubles the program stored (the solver's
// report gives them), as typed or as exchanged: the program exchanges rows
// itself, and exchanging an exchanged system moves none.
//
// Outcomes: 'settled' (sweeps: the sweep that met the tolerance, 1 to 100),
// 'unsettled' (101 sweeps, even when the 101st met it), 'singular' (no
// sweep), 'fault' (fault: 'EInvalidOp', 'EZeroDivide' or 'EOverflow';
// sweeps: the last sweep written before it, 0 for none; the fault ends
// only that factor's solve), 'rejected' (not strictly between 0 and 2) and
// 'unreadable' (not a number). A chart draws only 'settled' as a count.

import { formatNumber } from '../common/number_format.js';
import { counted, listed } from '../common/portuguese.js';

const OutcomeScale = 1000;
const Outcomes = ['settled', 'unsettled', 'singular', 'rejected', 'unreadable'];
const Faults = ['EInvalidOp', 'EZeroDivide', 'EOverflow'];

/**
 * A factor's run: its outcome, its sweeps, and the fault's name for a fault.
 * @typedef {{ factor: string, outcome: string, sweeps: number, fault?: string }} FactorRun
 */
/** @typedef {{ count: number, matrix: number[][], constants: number[] }} ExploredSystem */
/**
 * The module the explorer calls, from createGaussSeidel.
 * @typedef {{ ccall(name: string, returns: string, types: string[], args: unknown[]): number }} ExplorerModule
 */

// '0.01', '0.02', ... '0.99', '1', '1.01', ... '1.99': the factors of (0, 2)
// in steps of 0.01, each written as a person types it.
/** @returns {string[]} */
export function factorTexts() {
  return Array.from({ length: 199 }, (_, index) => {
    const hundredths = index + 1;
    const fraction = String(hundredths % 100)
      .padStart(2, '0')
      .replace(/0+$/, '');
    return `${Math.floor(hundredths / 100)}${fraction ? `.${fraction}` : ''}`;
  });
}

// The export's result, outcome × 1000 + sweeps, as an object: 7004 is
// { outcome: 'fault', fault: 'EOverflow', sweeps: 4 }.
/**
 * @param {number} code
 * @returns {Omit<FactorRun, 'factor'>}
 */
export function decodeExplorerResult(code) {
  if (code < 0) throw new RangeError(`the explorer refused the system (${code})`);
  const outcomeCode = Math.floor(code / OutcomeScale);
  const sweeps = code % OutcomeScale;
  if (outcomeCode < Outcomes.length) return { outcome: Outcomes[outcomeCode], sweeps };
  return { outcome: 'fault', fault: Faults[outcomeCode - Outcomes.length], sweeps };
}

function bytesOf(values) {
  return new Uint8Array(Float64Array.from(values).buffer);
}

// The run of `system` ({count, matrix: rows of numbers, constants}) with
// the factor `factor` (a text).
/**
 * @param {ExplorerModule} program
 * @param {ExploredSystem} system
 * @param {string} factor
 * @returns {FactorRun}
 */
export function exploreFactor(program, system, factor) {
  const { count, matrix, constants } = system;
  const code = program.ccall(
    'gauss_seidel_explore_factor',
    'number',
    ['array', 'array', 'number', 'string'],
    [
      bytesOf(matrix.slice(0, count).flatMap((row) => row.slice(0, count))),
      bytesOf(constants.slice(0, count)),
      count,
      factor,
    ],
  );
  return { factor, ...decodeExplorerResult(code) };
}

// The runs for every factor of `factors`, in order.
/**
 * @param {ExplorerModule} program
 * @param {ExploredSystem} system
 * @param {string[]} [factors]
 * @returns {FactorRun[]}
 */
export function exploreFactors(program, system, factors = factorTexts()) {
  return factors.map((factor) => exploreFactor(program, system, factor));
}

// Of the runs, the settled one with the fewest sweeps (the smallest factor
// among equals), or null when none settled.
/**
 * @param {FactorRun[]} runs
 * @returns {FactorRun | null}
 */
export function bestFactor(runs) {
  let best = null;
  for (const run of runs) {
    if (run.outcome === 'settled' && (best === null || run.sweeps < best.sweeps)) best = run;
  }
  return best;
}

// The other factors that settle in as few sweeps as the best one, named
// as a tie: a few by their values, more by their count and span; '' when
// the best stands alone. Example: ', em empate com 1,46 (fica o menor)'.
export function tieText(runs, best) {
  const tied = runs.filter((run) => run !== best && run.outcome === 'settled' && run.sweeps === best.sweeps);
  if (tied.length === 0) return '';
  const factors = tied.map((run) => formatNumber(Number(run.factor)));
  if (tied.length <= 3) return `, em empate com ${listed(factors)} (fica o menor)`;
  return `, em empate com ${counted(tied.length, 'outro fator', 'outros fatores')}, entre ${factors[0]} e ${factors.at(-1)} (fica o menor)`;
}
