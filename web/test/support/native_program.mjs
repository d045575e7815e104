// The native program, started as a user starts it, with answers on its
// standard input; and how each solve of its output ended. The program is
// GAUSS_SEIDEL_NATIVE_PROGRAM, or else the default preset's build
// (cmake --preset default && cmake --build --preset default).
//
//   solveEndings(runNative('2\n4 1 9\n1 3 5\n1\n0\n'))
//     [{ outcome: 'settled', sweeps: 6, solution: [2, 1] }]
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const projectDir = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const nativeProgram = process.env.GAUSS_SEIDEL_NATIVE_PROGRAM ?? join(projectDir, 'build/default/gauss-seidel');

const Prompt = ' Fator de Relaxacao entre 0 e 2 ';
const TraceLine = /^ *(\d+),Coef\(\d+\) =/;
const FailureMessage = 'Erro na  Matriz singular ';

export function runNative(answers) {
  if (!existsSync(nativeProgram)) {
    throw new Error(`${nativeProgram} is missing: build the default preset, or name the program in GAUSS_SEIDEL_NATIVE_PROGRAM`);
  }
  const run = spawnSync(nativeProgram, [], {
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
