// The page's side of the factor explorer's worker (explorer_worker.js): one
// worker for the page's whole life, made when the first system is
// explored. explore(system, onProgress) scans every factor of (0, 2) for
// the system; onProgress(runs, done) is told the runs so far, in the order
// of the factors, as each part comes, until done. A newer explore() ends
// the older one's news.
/**
 * Told the runs so far and whether they are all; on a failure, none, true and what failed.
 * @typedef {(runs: FactorRun[], done: boolean, failure?: string) => void} ExplorerProgress
 * @typedef {import('./factor_explorer.js').FactorRun} FactorRun
 */
export class ExplorerClient {
  #source;
  /** @type {Worker | null} */
  #worker = null;
  #nextId = 0;
  /** @type {{ id: number, runs: FactorRun[], onProgress: ExplorerProgress, start: number } | null} */
  #scan = null;

  /** @param {import('../program/program_source.js').ProgramSource} source */
  constructor(source) {
    this.#source = source;
  }

  /**
   * @param {import('./factor_explorer.js').ExploredSystem} system
   * @param {ExplorerProgress} onProgress
   */
  explore(system, onProgress) {
    this.#ensureWorker();
    this.#nextId += 1;
    this.#scan = { id: this.#nextId, runs: [], onProgress, start: performance.now() };
    this.#worker?.postMessage({ explore: { id: this.#nextId, system } });
  }

  #ensureWorker() {
    if (this.#worker) return;
    this.#worker = this.#source.newExplorerWorker();
    this.#worker.onmessage = ({ data }) => this.#receive(data);
    const module = this.#source.wasmForRun;
    this.#worker.postMessage({ start: module }, module.wasm ? [module.wasm.buffer] : []);
  }

  #receive(data) {
    const scan = this.#scan;
    if (data.failed) {
      scan?.onProgress([], true, data.failed);
      return;
    }
    if (!scan || data.id !== scan.id) return;
    if (data.runs) scan.runs.push(...data.runs);
    if (data.done) performance.measure('explorer-scan', { start: scan.start, end: performance.now() });
    scan.onProgress(scan.runs, data.done === true);
  }
}
