// The answers that type a solve's system again, with another factor: the
// count, each equation as it was typed (the solver reports the rows after
// its exchange, with the typed equation each came from), the factor. Every
// number is written so that the program stores the same double again
// (program_number.js), so the new run solves the very same system.
//
//   typedAnswersOf(record, '1.45')   for 4x + y = 9, x + 3y = 5
//     ['2', '4 1 9', '1 3 5', '1.45']
import { programNumberText } from './program_number.js';

// The typed system of a solve: its rows in the order typed, each its
// coefficients and its constant.
/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @returns {number[][]}
 */
export function typedRowsOf(record) {
  const { matrix, constants, rowOrder } = record.system;
  const rows = [];
  rowOrder.forEach((typed, place) => {
    rows[typed - 1] = [...matrix[place], constants[place]];
  });
  return rows;
}

/**
 * @param {import('../charts/solve_record.js').SolveRecord} record
 * @param {string} factorText
 * @returns {string[]}
 */
export function typedAnswersOf(record, factorText) {
  return [String(record.count), ...typedRowsOf(record).map((row) => row.map(programNumberText).join(' ')), factorText];
}
