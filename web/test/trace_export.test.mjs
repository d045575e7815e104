// The trace exporters: the CSV file and the LaTeX table of a run, read back
// and compared with the golden transcript of the same run, whose trace
// lines give every value. The run's tested differences stand in for the
// solver's report: with factor 1 and no averaging, as in these runs, each
// is the change of its unknown's value.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { numericSystem, readAnswers } from '../src/program/answers.js';
import { latexNumber, traceCsv, traceLatex } from '../src/teaching/trace_export.js';
import { goldenSolves } from './support/golden_traces.mjs';
import { latexRows, traceText, traceTexts } from './support/trace_reading.mjs';
import { goldenPath } from './support/paths.mjs';

function golden(name) {
  return readFileSync(join(goldenPath, name), 'latin1');
}

// The run of a golden transcript's one system, as the page will pass it.
function runOf(name, { matrix, constants }) {
  const [{ sweeps }] = goldenSolves(name);
  const { factor } = readAnswers(golden(`${name}.in`));
  return {
    matrix,
    constants,
    factor,
    outcome: 'settled',
    sweeps: sweeps.map((values, k) => ({
      values,
      differences: values.map((value, i) => Math.abs(value - (k > 0 ? sweeps[k - 1][i] : 0))),
    })),
  };
}

/** @type {[string, { matrix: number[][], constants: number[] }][]} */
const Runs = [
  // 4x + y = 9, x + 3y = 5: no row moves.
  ['dialogue_one_system', numericSystem(readAnswers(golden('dialogue_one_system.in')).rows)],
  // The anti-diagonal system of 7, exchanged: 7, 6, ... 1 on the diagonal.
  [
    'dialogue_seven_equations',
    {
      matrix: Array.from({ length: 7 }, (_, i) => Array.from({ length: 7 }, (_, j) => (i === j ? 7 - i : 0))),
      constants: [7, -12, 15, -16, 15, -12, 7],
    },
  ],
];

test('the CSV file holds a record per sweep: its number, every value, the largest tested difference', () => {
  for (const [name, system] of Runs) {
    const run = runOf(name, system);
    const csv = traceCsv(run);
    assert.ok(csv.endsWith('\r\n') && !csv.replaceAll('\r\n', '').includes('\n'), `${name}: CR LF after every record`);
    const [header, ...records] = csv
      .slice(0, -2)
      .split('\r\n')
      .map((record) => record.split(','));
    const unknowns = system.matrix.length;
    assert.deepEqual(header, [
      'varredura',
      ...Array.from({ length: unknowns }, (_, i) => `x${i + 1}`),
      'maior_diferenca_testada',
    ]);
    const texts = traceTexts(golden(`${name}.out`));
    assert.equal(records.length, texts.length, `${name}: a record per sweep`);
    records.forEach((record, k) => {
      assert.equal(record.length, unknowns + 2);
      assert.equal(record[0], String(k + 1));
      assert.deepEqual(record.slice(1, -1).map(Number).map(traceText), texts[k], `${name} sweep ${k + 1}`);
      assert.equal(Number(record.at(-1)), Math.max(...run.sweeps[k].differences), `${name} sweep ${k + 1}`);
      assert.ok(
        record.every((field) => /^-?[0-9][0-9.e+-]*$/.test(field)),
        `${name}: plain numbers, '.' decimals`,
      );
    });
  }
});

test("the CSV file keeps a negative zero's sign and every digit of a value", () => {
  const run = {
    matrix: [
      [1, 0, 0],
      [0, 1, 0],
      [0, 0, 1],
    ],
    sweeps: [{ values: [-0, 0.1 + 0.2, 1e-300], differences: [0, 1e-5, 2] }],
  };
  assert.equal(traceCsv(run), 'varredura,x1,x2,x3,maior_diferenca_testada\r\n1,-0,0.30000000000000004,1e-300,2\r\n');
});

test('a sweep that a fault ended keeps every column: no value for the unknowns it did not reach', () => {
  // 1x + 1e100 y = 1, x + y = 0, factor 1: x is stored in sweep 5, then y overflows.
  const full = { values: [1, -1], differences: [1, 1] };
  const run = {
    matrix: [
      [1, 1e100],
      [1, 1],
    ],
    constants: [1, 0],
    factor: 1,
    outcome: 'fault',
    sweeps: [full, { values: [1e100], differences: [1e100] }],
  };
  assert.equal(traceCsv(run), 'varredura,x1,x2,maior_diferenca_testada\r\n1,1,-1,1\r\n2,1e+100,,1e+100\r\n');
  const latex = traceLatex(run);
  assert.ok(latex.includes('2 & $1 \\times 10^{100}$ &  & $1 \\times 10^{100}$ \\\\'), latex);
  assert.ok(latex.includes('parou por um erro de ponto flutuante após 1 varredura.'), latex);
});

test('the LaTeX table holds the system, the factor, the sweeps and every value of the trace', () => {
  for (const [name, system] of Runs) {
    const run = runOf(name, system);
    const latex = traceLatex(run);
    const texts = traceTexts(golden(`${name}.out`));
    assert.ok(
      latex.includes(
        `\\caption{Gauss-Seidel relaxado com fator $\\omega = 1$: convergiu em ${texts.length} varreduras.}`,
      ),
      name,
    );
    const rows = latexRows(latex);
    assert.equal(rows.length, texts.length, `${name}: a row per sweep`);
    rows.forEach((row, k) => {
      assert.equal(row[0], k + 1);
      assert.deepEqual(row.slice(1, -1).map(traceText), texts[k], `${name} sweep ${k + 1}`);
      assert.equal(row.at(-1), Number(Math.max(...run.sweeps[k].differences).toPrecision(6)), `${name} sweep ${k + 1}`);
    });
  }
  const example = traceLatex(runOf(...Runs[0]));
  assert.ok(
    example.includes('\\begin{aligned}\n  4x_{1} + x_{2} &= 9 \\\\\n  x_{1} + 3x_{2} &= 5\n\\end{aligned}'),
    example,
  );
  assert.ok(example.includes('$k$ & $x_{1}$ & $x_{2}$ & maior diferença testada \\\\'));
  assert.ok(traceLatex(runOf(...Runs[1])).includes('  7x_{1} &= 7 \\\\\n  6x_{2} &= -12 \\\\'));
});

test('LaTeX numbers have the decimal comma, no trailing zeros, and powers of ten', () => {
  /** @type {[number, number, string][]} */
  const cases = [
    [2.25, 15, '2{,}25'],
    [0.9166666666666666, 15, '0{,}916666666666667'],
    [-2.5, 15, '-2{,}5'],
    [0.0001, 15, '0{,}0001'],
    [1e-7, 15, '1 \\times 10^{-7}'],
    [-1.5e300, 15, '-1{,}5 \\times 10^{300}'],
    [12345.678, 6, '12345{,}7'],
    [-0, 15, '-0'],
    [0, 15, '0'],
  ];
  for (const [value, digits, text] of cases) assert.equal(latexNumber(value, digits), text, String(value));
  const sweep = { values: [1e300, -1e300], differences: [1e300, 1e300] };
  const fault = traceLatex({
    matrix: [
      [1, 1],
      [1, 1],
    ],
    constants: [1, 0],
    factor: '0.35',
    outcome: 'fault',
    sweeps: [sweep],
  });
  assert.ok(fault.includes('$\\omega = 0{,}35$: parou por um erro de ponto flutuante após 1 varredura.'), fault);
  assert.ok(fault.includes('1 & $1 \\times 10^{300}$ & $-1 \\times 10^{300}$ & $1 \\times 10^{300}$ \\\\'), fault);
});
