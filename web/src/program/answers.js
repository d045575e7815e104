// One system as the answers a person types to the program, and back: the
// count on its line, each equation's coefficients and constant on one
// line, and the relaxation factor, if any, on the last. The numbers stay
// the texts typed, so the program reads exactly them.
//
//   answersText({ rows: [['4', '1', '9'], ['1', '3', '5']], factor: '1' })
//     '2\n4 1 9\n1 3 5\n1\n'
//   readAnswers('2\n4 1 9\n1 3 5\n1\n')
//     { count: 2, rows: [['4', '1', '9'], ['1', '3', '5']], factor: '1' }
//   numericSystem([['4', '1', '9'], ['1', '3', '5']])
//     { count: 2, matrix: [[4, 1], [1, 3]], constants: [9, 5] }

// The program's separators: 0x00 to 0x20 but 0x1A.
// eslint-disable-next-line no-control-regex -- the program's separators are control characters
const Separators = /[\x00-\x19\x1b-\x20]+/;

/**
 * @param {{ rows: string[][], factor?: string | null }} system
 * @returns {string}
 */
export function answersText({ rows, factor = null }) {
  const lines = [String(rows.length), ...rows.map((row) => row.join(' '))];
  if (factor !== null) lines.push(factor);
  return `${lines.join('\n')}\n`;
}

// The system that answers of one system hold, or null when they hold no
// count from 2 to 7 followed by all of its numbers.
/**
 * @param {string} text
 * @returns {{ count: number, rows: string[][], factor: string | null } | null}
 */
export function readAnswers(text) {
  const tokens = text.split(Separators).filter((token) => token !== '');
  const count = Number(tokens[0]);
  if (!Number.isInteger(count) || count < 2 || count > 7 || tokens.length < 1 + count * (count + 1)) return null;
  const rows = Array.from({ length: count }, (_, i) => tokens.slice(1 + i * (count + 1), 1 + (i + 1) * (count + 1)));
  return { count, rows, factor: tokens[1 + count * (count + 1)] ?? null };
}

// The rows' numbers as JavaScript reads them: for figures such as the
// diagnosis' radii, not for the program's own doubles, which the program
// converts with a 64-bit mantissa.
/**
 * @param {string[][]} rows
 * @returns {{ count: number, matrix: number[][], constants: number[] }}
 */
export function numericSystem(rows) {
  const count = rows.length;
  return {
    count,
    matrix: rows.map((row) => row.slice(0, count).map(Number)),
    constants: rows.map((row) => Number(row[count])),
  };
}
