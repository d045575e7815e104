// The page's module run under node with a host that witnesses its solves,
// as the page's worker does: answers in, the solves as the page records
// them (solve_history.js) out, from the program's own solver.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

import { SolveHistory } from '../../src/charts/solve_history.js';
import { buildPath } from './paths.mjs';

/** @typedef {import('../../src/charts/solve_record.js').SolveRecord} SolveRecord */

const createGaussSeidel = createRequire(import.meta.url)(join(buildPath, 'gauss-seidel.js'));
const wasmBinary = readFileSync(join(buildPath, 'gauss-seidel.wasm'));

// Runs `answers` (a text) to the end; gives {records, status, output}: every
// solve's record in order, the exit status and standard output as text.
export async function witnessedSolves(answers) {
  const input = Buffer.from(answers, 'latin1');
  let at = 0;
  let output = '';
  const history = new SolveHistory();
  const records = [];
  const host = {
    read(into) {
      const length = Math.min(into.length, input.length - at);
      into.set(input.subarray(at, at + length));
      at += length;
      return length;
    },
    write(stream, memory, offset, length) {
      if (stream === 1) output += Buffer.from(memory.subarray(offset, offset + length)).toString('latin1');
      return length;
    },
    isTerminal: () => false,
    solve: {
      exchanged: (system) => records.push(history.exchanged(system)),
      unknownSwept: (...step) => history.current.swept(.../** @type {Parameters<SolveRecord['swept']>} */ (step)),
      unknownCut: (...cut) => history.current.unknownCut(.../** @type {Parameters<SolveRecord['unknownCut']>} */ (cut)),
      sweepEnded: (sweep, met) => history.current.sweepEnded(sweep, met),
      ended: (outcome) => history.current.ended(outcome),
      // Where the output stands after each step: this host reads all of it at the end.
      outputReached: () => {},
    },
  };
  const program = await createGaussSeidel({ host, wasmBinary });
  const status = await program.runMain([]);
  for (const record of records) if (record.outcome === null) record.ended('fault');
  return { records, status, output };
}
