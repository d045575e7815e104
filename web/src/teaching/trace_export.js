// The trace of a run to take away: a CSV file (RFC 4180) and a LaTeX
// table, from what the solver reported for the run. No DOM.
//
// The run, as the page passes it:
//
//   {
//     matrix: [[4, 1], [1, 3]],   // the system the sweeps ran on (after the row exchange)
//     constants: [9, 5],
//     factor: 1,                  // the relaxation factor the program stored (or its text)
//     outcome: 'settled',         // optional: 'settled', 'unsettled' or 'fault'
//     sweeps: [                   // one per sweep, as the solver reported it (the last
//                                 // in part when a floating-point fault ended it)
//       { values: [2.25, 0.9166666666666666], differences: [2.25, 0.9166666666666666] },
//       ...
//     ],
//   }
//
// values are the relaxed values the trace lines show, differences the
// tested differences |estimate − value| (one per unknown); each sweep's
// column "maior diferença testada" is the largest of them.
//
//   traceCsv(run)
//     'varredura,x1,x2,maior_diferenca_testada\r\n1,2.25,0.9166666666666666,2.25\r\n…'
//   traceLatex(run)   a table environment: the system, the factor, a row per sweep
//                     (it needs \usepackage{amsmath} for the system's aligned)
import { sweepsCounted } from '../common/portuguese.js';

// The shortest text that reads back as the same double ('.' decimals),
// keeping the sign of a negative zero.
/**
 * @typedef {{ values: number[], differences: number[] }} TraceSweep
 * @typedef {{ matrix: number[][], constants: number[], factor: number | string, outcome?: string | null, sweeps: TraceSweep[] }} Trace
 */
function exactNumber(value) {
  return Object.is(value, -0) ? '-0' : String(value);
}

function largest(differences) {
  return Math.max(...differences);
}

// A sweep's values, a field per unknown: empty for the unknowns a sweep
// that a fault ended did not reach.
function valueFields(values, unknowns, format) {
  return Array.from({ length: unknowns }, (_, i) => (i < values.length ? format(values[i]) : ''));
}

// RFC 4180: CR LF after every record, comma separators. No field holds a
// comma, a quote or a line break, so none is quoted.
/**
 * @param {Pick<Trace, 'matrix' | 'sweeps'>} trace
 * @returns {string}
 */
export function traceCsv({ matrix, sweeps }) {
  const unknowns = matrix.length;
  const header = ['varredura', ...Array.from({ length: unknowns }, (_, i) => `x${i + 1}`), 'maior_diferenca_testada'];
  const records = sweeps.map(({ values, differences }, k) => [
    String(k + 1),
    ...valueFields(values, unknowns, exactNumber),
    exactNumber(largest(differences)),
  ]);
  return [header, ...records].map((record) => `${record.join(',')}\r\n`).join('');
}

// A number in LaTeX math, Portuguese style: `significant` digits, no
// trailing zeros, the decimal comma ({,}), a power of ten as \times 10^{e}.
/**
 * @param {number} value
 * @param {number} [significant]
 * @returns {string}
 */
export function latexNumber(value, significant = 15) {
  if (!Number.isFinite(value)) return value < 0 ? '-\\infty' : '\\infty';
  if (Object.is(value, -0)) return '-0';
  const [mantissa, exponent] = value.toPrecision(significant).split('e');
  const digits = mantissa.includes('.') ? mantissa.replace(/0+$/, '').replace(/\.$/, '') : mantissa;
  return digits.replace('.', '{,}') + (exponent === undefined ? '' : ` \\times 10^{${Number(exponent)}}`);
}

function equationLatex(row, constant) {
  const terms = [];
  row.forEach((coefficient, j) => {
    if (coefficient === 0) return;
    const magnitude = Math.abs(coefficient) === 1 ? '' : latexNumber(Math.abs(coefficient));
    const sign = coefficient < 0 ? '-' : '+';
    const term = `${magnitude}x_{${j + 1}}`;
    terms.push(terms.length === 0 ? (sign === '-' ? `-${term}` : term) : `${sign} ${term}`);
  });
  return `${terms.length > 0 ? terms.join(' ') : '0'} &= ${latexNumber(constant)}`;
}

const Endings = {
  settled: (count) => `convergiu em ${sweepsCounted(count)}`,
  unsettled: (count) => `não convergiu em ${sweepsCounted(count)}`,
  fault: (count) => `parou por um erro de ponto flutuante após ${sweepsCounted(count)}`,
};

// The sweeps that reached every unknown: all of them, but for one that a
// floating-point fault ended.
/**
 * @param {Pick<Trace, 'matrix' | 'sweeps'>} trace
 * @returns {number}
 */
export function completedSweeps({ matrix, sweeps }) {
  const unknowns = matrix.length;
  return sweeps.filter(({ values }) => values.length === unknowns).length;
}

/**
 * @param {Trace} trace
 * @returns {string}
 */
export function traceLatex({ matrix, constants, factor, outcome = null, sweeps }) {
  const unknowns = matrix.length;
  const factorText = latexNumber(Number(factor));
  const ending = (Endings[outcome] ?? sweepsCounted)(completedSweeps({ matrix, sweeps }));
  const system = matrix.map((row, i) => `  ${equationLatex(row.slice(0, unknowns), constants[i])}`).join(' \\\\\n');
  const heading = ['$k$', ...Array.from({ length: unknowns }, (_, i) => `$x_{${i + 1}}$`), 'maior diferença testada'];
  const rows = sweeps.map(({ values, differences }, k) =>
    [
      String(k + 1),
      ...valueFields(values, unknowns, (value) => `$${latexNumber(value)}$`),
      `$${latexNumber(largest(differences), 6)}$`,
    ].join(' & '),
  );
  return [
    '% Gauss-Seidel relaxado: o sistema, o fator e cada varredura (requer o pacote amsmath).',
    '\\begin{table}[ht]',
    '\\centering',
    `\\caption{Gauss-Seidel relaxado com fator $\\omega = ${factorText}$: ${ending}.}`,
    '\\[',
    '\\begin{aligned}',
    system,
    '\\end{aligned}',
    '\\]',
    `\\begin{tabular}{r|${'r'.repeat(unknowns)}|r}`,
    `${heading.join(' & ')} \\\\`,
    '\\hline',
    ...rows.map((row) => `${row} \\\\`),
    '\\end{tabular}',
    '\\end{table}',
    '',
  ].join('\n');
}
