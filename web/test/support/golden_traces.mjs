// The solves of a golden transcript, read from its trace lines: for each
// solve, the value of every unknown after every sweep. A solve starts from
// zero at sweep 1, so a trace line of sweep 1 for unknown 1 starts the
// next one.
//
//   goldenSolves('dialogue_one_system')   [{ sweeps: [[2.25, 0.9166…], …] }]
//   largestChanges([[2.25, 0.9167], [2.0208, 0.9931]])   [2.25, 0.2292]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { goldenPath } from './paths.mjs';
import { traceOf } from './page_session.mjs';

export function goldenSolves(name) {
  const solves = [];
  for (const { sweep, unknown, value } of traceOf(readFileSync(join(goldenPath, `${name}.out`), 'latin1'))) {
    if ((sweep === 1 && unknown === 1) || solves.length === 0) solves.push({ sweeps: [] });
    const { sweeps } = solves[solves.length - 1];
    while (sweeps.length < sweep) sweeps.push([]);
    sweeps[sweep - 1][unknown - 1] = value;
  }
  return solves;
}

// For each sweep, the largest change of an unknown from the sweep before
// (from zero for the first): with factor 1 and no averaging, the largest
// difference the sweep tested.
export function largestChanges(sweeps) {
  return sweeps.map((values, index) => {
    const before = index > 0 ? sweeps[index - 1] : [];
    return Math.max(...values.map((value, unknown) => Math.abs(value - (before[unknown] ?? 0))));
  });
}
