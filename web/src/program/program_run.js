// One run of the program, seen from the page: it runs in a worker of its
// own (program_worker.js, whose protocol this side speaks), given input
// piece by piece, and stopped at once by stop(), whatever it is doing.
// onEvents(events) gets each batch of the worker's events in order; the
// page says with drawn(count) how much output it has shown, and the
// program runs no further ahead of it than the worker allows.

// A file of answers goes to the program in parts of this size, as a pipe
// may give it: the output of one part is what the page may have to catch
// up with at once.
const FilePart = 512;
export class ProgramRun {
  #worker;
  #stopped = false;

  // terminal: the program's streams are a terminal (typed at) or files.
  /**
   * @param {import('./program_source.js').ProgramSource} source
   * @param {{ terminal: boolean, onEvents: (events: any[][]) => void }} options
   */
  constructor(source, { terminal, onEvents }) {
    this.#worker = source.newWorker();
    this.#worker.onmessage = ({ data }) => {
      if (!this.#stopped) onEvents(data);
    };
    this.#worker.onerror = (error) => {
      error.preventDefault();
      if (!this.#stopped) onEvents([['failed', error.message || 'o worker do programa falhou']]);
    };
    const module = source.wasmForRun;
    this.#worker.postMessage({ start: { ...module, terminal } }, module.wasm ? [module.wasm.buffer] : []);
  }

  /** @param {Uint8Array} bytes */
  supply(bytes) {
    if (!this.#stopped) this.#worker.postMessage({ input: bytes });
  }

  // A whole file of answers, then its end.
  /** @param {Uint8Array} bytes */
  supplyFile(bytes) {
    for (let at = 0; at < bytes.length; at += FilePart) this.supply(bytes.subarray(at, at + FilePart));
    this.endInput();
  }

  /** @param {number} count bytes of output shown */
  drawn(count) {
    if (!this.#stopped && count > 0) this.#worker.postMessage({ drawn: count });
  }

  endInput() {
    if (!this.#stopped) this.#worker.postMessage({ endInput: true });
  }

  // Ends the worker; no event of it reaches the page after this.
  stop() {
    this.#stopped = true;
    this.#worker.terminate();
  }
}
