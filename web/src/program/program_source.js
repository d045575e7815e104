// Where the page finds the program: in the single file, the two elements
// the build puts into it (#program-script, the text of gauss-seidel.js,
// and #program-wasm, the .wasm in base64); on a server, the two files
// beside the page. The workers that run it (program_worker.js for a run,
// explorer_worker.js for the factor explorer, each bundled as text) are
// made as Blobs, which work from file:// as well, with nothing fetched: in
// the single file each holds the program's script, and the .wasm's bytes
// are carried to it; on a server each loads both itself (the page's
// <link rel="preload"> fetches them while the page starts), the .wasm
// compiled as it arrives.
export class ProgramSource {
  #workerUrls;
  #wasm;
  // The first run's worker, started before anything asks for it: {worker, terminal}.
  /** @type {{ worker: Worker, held: (MessageEvent | ErrorEvent)[], terminal: boolean } | null} */
  #firstRun = null;

  // workerUrls: {program, explorer}, the workers' scripts; wasm: the
  // module's bytes, or the address a worker fetches them from.
  /**
   * @param {{ program: string, explorer: string }} workerUrls
   * @param {Uint8Array | string} wasm
   */
  constructor(workerUrls, wasm) {
    this.#workerUrls = workerUrls;
    this.#wasm = wasm;
  }

  // workerSources: {program, explorer}, the text of each worker's script.
  /**
   * @param {Document} document
   * @param {{ program: string, explorer: string }} workerSources
   * @returns {ProgramSource}
   */
  static load(document, workerSources) {
    const inlinedScript = document.getElementById('program-script');
    if (inlinedScript) {
      const inlinedWasm = document.getElementById('program-wasm');
      const wasm = Uint8Array.from(atob(inlinedWasm?.textContent?.trim() ?? ''), (c) => c.charCodeAt(0));
      return new ProgramSource(workerUrlsOf(inlinedScript.textContent ?? '', workerSources), wasm);
    }
    const address = (name) => new URL(name, document.baseURI).href;
    return new ProgramSource(
      workerUrlsOf(`importScripts(${JSON.stringify(address('gauss-seidel.js'))});`, workerSources),
      address('gauss-seidel.wasm'),
    );
  }

  /** @returns {Worker} */
  newWorker() {
    return new Worker(this.#workerUrls.program);
  }

  // Makes and starts the worker of the first run, whose streams are a
  // terminal or not: it fetches and compiles the module while the page
  // goes on. What it tells before the run takes it (startedWorker) is held.
  /** @param {{ terminal: boolean }} run */
  startFirstRun({ terminal }) {
    const worker = this.newWorker();
    const held = [];
    worker.onmessage = (event) => held.push(event);
    worker.onerror = (event) => {
      event.preventDefault();
      held.push(event);
    };
    this.#start(worker, terminal);
    this.#firstRun = { worker, held, terminal };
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
    return new Worker(this.#workerUrls.explorer);
  }

  // What a worker is started with: {wasm: bytes} or {wasmUrl}.
  /** @returns {{ wasm: Uint8Array, wasmUrl?: undefined } | { wasmUrl: string, wasm?: undefined }} */
  get wasmForRun() {
    return typeof this.#wasm === 'string' ? { wasmUrl: this.#wasm } : { wasm: this.#wasm.slice() };
  }
}

// Each worker's script after the program's.
function workerUrlsOf(programScript, workerSources) {
  const urlOf = (source) => URL.createObjectURL(new Blob([programScript, '\n', source], { type: 'text/javascript' }));
  return { program: urlOf(workerSources.program), explorer: urlOf(workerSources.explorer) };
}
