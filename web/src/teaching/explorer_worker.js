// The factor explorer in a Worker of its own, so that the page and the
// program's run stay responsive while it scans: one module of the program
// (gauss-seidel.js, whose script precedes this one, as program_source.js
// puts them together), created once, whose main never runs; each scan calls
// its export once per factor (factor_explorer.js). A scan goes in parts, and
// a newer one makes the worker drop what is left of the older.
//
// page to worker:
//   {start: {wasm | wasmUrl}}                 the program's .wasm, its bytes or where to fetch them
//   {explore: {id, system: {count, matrix, constants}}}
//                                             every factor of (0, 2) for the
//                                             system, the doubles the program stored
// worker to page:
//   {id, runs: [...]}                         the runs of the next factors, in order
//   {id, done: true}                          the scan is whole
//   {failed: message}                         the module could not be made
import { exploreFactor, factorTexts } from './factor_explorer.js';
import { wasmBytes } from '../program/wasm_bytes.js';

// Factors a part: small enough that a newer system is taken up at once.
const PartSize = 20;
const Factors = factorTexts();

let program = null;
let latest = null;

function nextTask() {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

async function scan(module, { id, system }) {
  for (let at = 0; at < Factors.length; at += PartSize) {
    if (id !== latest) return;
    const runs = Factors.slice(at, at + PartSize).map((factor) => exploreFactor(module, system, factor));
    self.postMessage({ id, runs });
    await nextTask();
  }
  self.postMessage({ id, done: true });
}

self.onmessage = ({ data }) => {
  if (data.start) {
    program = wasmBytes(data.start).then((bytes) => globalThis.createGaussSeidel({ host: {}, wasmBinary: bytes }));
    program.catch((error) => self.postMessage({ failed: String(error) }));
  } else if (data.explore) {
    latest = data.explore.id;
    program.then((module) => scan(module, data.explore)).catch((error) => self.postMessage({ failed: String(error) }));
  }
};
