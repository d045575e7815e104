// The program, started as a user starts it, with answers on its standard
// input; and how each solve of its output ended. Both of the web build's
// programs: the native one it builds for this machine
// (native-binary-tests/gauss-seidel), and `node gauss-seidel.js`, the
// page's own WebAssembly module on the standard streams.
//
//   solveEndings(runProgram(Programs[0], '2\n4 1 9\n1 3 5\n1\n0\n'))
//     [{ outcome: 'settled', sweeps: 6, solution: [2, 1] }]
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';

import { buildPath, nativeProgramPath } from './paths.mjs';

export const Programs = [
  { name: 'native', command: nativeProgramPath, args: [] },
  { name: 'node', command: process.execPath, args: [join(buildPath, 'gauss-seidel.js')] },
];

const Prompt = ' Fator de Relaxacao entre 0 e 2 ';
const TraceLine = /^ *(\d+),Coef\(\d+\) =/;
const FailureMessage = 'Erro na  Matriz singular ';

export function runProgram({ command, args }, answers) {
  const program = args.at(-1) ?? command;
  if (!existsSync(program)) throw new Error(`${program} is missing: build the web preset (cmake --build --preset web)`);
  const run = spawnSync(command, args, {
    input: Buffer.from(answers, 'latin1'),
    timeout: 60000,
    maxBuffer: 1 << 28,
  });
  if (run.error) throw run.error;
  return { out: run.stdout.toString('latin1'), err: run.stderr.toString('latin1'), status: run.status };
}

// One ending for each relaxation prompt answered: 'settled' (with the
// solution line's values), 'unsettled', 'singular' or 'fault' (with the
// report's class), and the sweep of the last trace line (0 for none).
export function solveEndings({ out, err, status }) {
  const solves = out.split(Prompt).slice(1);
  return solves.map((solve, index) => {
    let sweeps = 0;
    for (const line of solve.split('\r\n').slice(0, -1)) {
      const trace = TraceLine.exec(line);
      if (trace) {
        sweeps = Number(trace[1]);
      } else if (line === FailureMessage) {
        return { outcome: sweeps === 0 ? 'singular' : 'unsettled', sweeps };
      } else {
        return { outcome: 'settled', sweeps, solution: line.match(/-?\d+\.\d{5}/g).map(Number) };
      }
    }
    const report = /^Exception (\w+) in module /.exec(err);
    if (index === solves.length - 1 && status === 1 && report) return { outcome: 'fault', sweeps, fault: report[1] };
    throw new Error(`solve ${index + 1} ended in neither a solution nor a failure: ${solve}`);
  });
}
