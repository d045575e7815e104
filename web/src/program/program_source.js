// Where the page finds the program: its script (gauss-seidel.js) comes as
// text in the page's first script, which the build bundles with it; its
// .wasm is, in the single file, the element the build puts into it
// (#program-wasm, in base64), and on a server the file beside the page.
// The workers that run it (program_worker.js for a run, explorer_worker.js
// for the factor explorer, each bundled as text) are made as Blobs of the
// program's script followed by theirs, which work from file:// as well,
// with nothing fetched. In the single file the .wasm's bytes are carried to
// each; on a server each fetches the .wasm itself, compiled as it arrives.
//
// The first run's worker is started by its own script: the Blob ends with
// the start message it would be posted (in the single file, the .wasm's
// base64 text, which the worker decodes). A message posted to a worker
// still starting, and the page's own compile of the module, wait for the
// page's thread, which is busy making the terminal meanwhile.
import { base64Bytes } from '../common/base64_bytes.js';

/** @typedef {{ wasm: Uint8Array, wasmUrl?: undefined } | { wasmUrl: string, wasm?: undefined }} WorkerStart */

export class ProgramSource {
  #sources;
  // The .wasm's address on a server, or its base64 text in the single file.
  /** @type {{ url: string } | { base64: string }} */
  #wasm;
  /** @type {Uint8Array | null} */
  #bytes = null;
  // The workers' scripts' addresses, made when first asked for.
  /** @type {{ program?: string, explorer?: string }} */
  #workerUrls = {};
  // The first run's worker, started before anything asks for it: {worker, terminal}.
  /** @type {{ worker: Worker, held: (MessageEvent | ErrorEvent)[], terminal: boolean } | null} */
  #firstRun = null;

  // sources: the text of the program's script and of each worker's; wasm:
  // where the .wasm is.
  /**
   * @param {{ script: string, program: string, explorer: string }} sources
   * @param {{ url: string } | { base64: string }} wasm
   */
  constructor(sources, wasm) {
    this.#sources = sources;
    this.#wasm = wasm;
  }

  /**
   * @param {Document} document
   * @param {{ script: string, program: string, explorer: string }} sources
   * @returns {ProgramSource}
   */
  static load(document, sources) {
    const inlinedWasm = document.getElementById('program-wasm');
    if (inlinedWasm) return new ProgramSource(sources, { base64: inlinedWasm.textContent?.trim() ?? '' });
    return new ProgramSource(sources, { url: new URL('gauss-seidel.wasm', document.baseURI).href });
  }

  /** @returns {Worker} */
  newWorker() {
    this.#workerUrls.program ??= this.#scriptUrl(this.#sources.program);
    return new Worker(this.#workerUrls.program);
  }

  // Makes and starts the worker of the first run, whose streams are a
  // terminal or not: it fetches and compiles the module while the page
  // goes on. What it tells before the run takes it (startedWorker) is held.
  /** @param {{ terminal: boolean }} run */
  startFirstRun({ terminal }) {
    const started = this.#startedScript(terminal);
    const worker = started ? new Worker(this.#scriptUrl(this.#sources.program, started)) : this.newWorker();
    const held = [];
    worker.onmessage = (event) => held.push(event);
    worker.onerror = (event) => {
      event.preventDefault();
      held.push(event);
    };
    if (!started) this.#start(worker, terminal);
    this.#firstRun = { worker, held, terminal };
  }

  // The line that ends a worker's script to start it as the message
  // {start} would (program_worker.js's onmessage), or null where the
  // browser has no base64 decoder for the worker to use.
  /**
   * @param {boolean} terminal
   * @returns {string | null}
   */
  #startedScript(terminal) {
    const wasm = this.#wasm;
    if ('url' in wasm)
      return `self.onmessage({ data: ${JSON.stringify({ start: { wasmUrl: wasm.url, terminal } })} });`;
    if (
      typeof (/** @type {{ fromBase64?: unknown }} */ (/** @type {unknown} */ (Uint8Array)).fromBase64) !== 'function'
    )
      return null;
    return (
      `self.onmessage({ data: { start: { wasm: Uint8Array.fromBase64(${JSON.stringify(wasm.base64)}), ` +
      `terminal: ${terminal} } } });`
    );
  }

  // A run's worker, started (program_worker.js's start), and the events it
  // has posted so far (messages and errors, in order): the first run's,
  // when it was made for such a run, else a new one, with none.
  /**
   * @param {{ terminal: boolean }} run
   * @returns {{ worker: Worker, held: (MessageEvent | ErrorEvent)[] }}
   */
  startedWorker({ terminal }) {
    const first = this.#firstRun;
    this.#firstRun = null;
    if (first?.terminal === terminal) return { worker: first.worker, held: first.held };
    first?.worker.terminate();
    const worker = this.newWorker();
    this.#start(worker, terminal);
    return { worker, held: [] };
  }

  #start(worker, terminal) {
    const module = this.wasmForRun;
    worker.postMessage({ start: { ...module, terminal } }, module.wasm ? [module.wasm.buffer] : []);
  }

  /** @returns {Worker} */
  newExplorerWorker() {
    this.#workerUrls.explorer ??= this.#scriptUrl(this.#sources.explorer);
    return new Worker(this.#workerUrls.explorer);
  }

  // What a worker is started with: {wasm: bytes} (a copy of its own) or {wasmUrl}.
  /** @returns {WorkerStart} */
  get wasmForRun() {
    const wasm = this.#wasm;
    if ('url' in wasm) return { wasmUrl: wasm.url };
    this.#bytes ??= base64Bytes(wasm.base64);
    return { wasm: this.#bytes.slice() };
  }

  // A worker's script: the program's, then `source`, then `last`.
  #scriptUrl(source, last = '') {
    const parts = [this.#sources.script, '\n', source, '\n', last];
    return URL.createObjectURL(new Blob(parts, { type: 'text/javascript' }));
  }
}
