// The trace reader over the program's own output: single lines as a table,
// then whole golden transcripts, whose sweeps the golden README works out.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { largestChanges, TraceReader, traceEntryOf } from '../src/trace_reader.js';
import { goldenPath } from './support/paths.mjs';

test('a trace line gives its sweep, unknown and value; no other line does', () => {
  const cases = [
    ['   1,Coef(1) = 2.25000000000000E+0000', { sweep: 1, unknown: 1, value: 2.25 }],
    // The first of a solve, on the line of the relaxation prompt.
    [' Fator de Relaxacao entre 0 e 2    1,Coef(2) = 9.16666666666667E-0001', { sweep: 1, unknown: 2, value: 0.916666666666667 }],
    ['   4,Coef(2) =-1.00000000000000E+0300', { sweep: 4, unknown: 2, value: -1e300 }],
    [' 101,Coef(7) = 2.19902325555200E+0012', { sweep: 101, unknown: 7, value: 2199023255552 }],
    ['  17,Coef(3) =-0.00000000000000E+0000', { sweep: 17, unknown: 3, value: -0 }],
    ['  2.00000  1.00000', null],
    [' 4.0000   1.0000   :  9.0000', null],
    [' Qual o fator de relaxacao  Fator de Relaxacao entre 0 e 2 ', null],
    ['Erro na  Matriz singular ', null],
    ['  1: ', null],
  ];
  for (const [line, entry] of cases) assert.deepEqual(traceEntryOf(line), entry, line);
});

test('the largest change of a sweep is taken from the sweep before, and from zero for the first', () => {
  assert.deepEqual(largestChanges([[2.25, 0.5], [2.0, 0.75], [2.0, 0.75]]), [2.25, 0.25, 0]);
  assert.deepEqual(largestChanges([[-3, 1]]), [3]);
  assert.deepEqual(largestChanges([]), []);
});

function systemsOf(golden, pieceSize = Infinity) {
  const text = readFileSync(join(goldenPath, golden), 'latin1').replaceAll('\n', '\r\n');
  const reader = new TraceReader();
  for (let at = 0; at < text.length; at += pieceSize) reader.push(text.slice(at, at + pieceSize));
  return reader.systems;
}

test('each solve of a transcript is a system with one row of values a sweep', () => {
  const cases = [
    // golden file, then for each system: sweeps, unknowns, the last sweep's values
    ['dialogue_one_system.out', [[6, 2, [2.00000100469393, 0.999999665102023]]]],
    ['dialogue_seven_equations.out', [[2, 7, [1, -2, 3, -4, 5, -6, 7]]]],
    ['dialogue_repeat_solved_system.out', [[2, 2, [1, 0]], [15, 2, [0.999969482421875, 0]]]],
    ['solver_settles_at_sweep_101.out', [[101, 3, [1, 2199023255552, -0.0244140625]]]],
    // Three singular systems write no trace; the fourth settles in sweep 2.
    ['solver_singular.out', [[2, 2, [3, 2]]]],
  ];
  for (const [golden, expected] of cases) {
    const systems = systemsOf(golden);
    assert.deepEqual(
      systems.map(({ sweeps }) => [sweeps.length, sweeps[0].length, sweeps[sweeps.length - 1]]),
      expected,
      golden,
    );
    assert.ok(systems.every(({ sweeps }) => sweeps.every((row) => row.length === sweeps[0].length)), golden);
  }
});

test('output that comes in pieces cut anywhere reads the same', () => {
  const whole = systemsOf('solver_relaxation.out');
  for (const pieceSize of [1, 7, 128]) assert.deepEqual(systemsOf('solver_relaxation.out', pieceSize), whole);
  assert.equal(whole.length, 2);
});
