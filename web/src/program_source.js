// Where the page finds the program: in the single file, the two elements
// the build puts into it (#program-script, the text of gauss-seidel.js,
// and #program-wasm, the .wasm in base64); on a server, the two files
// beside the page. The worker that runs it (program_worker.js, bundled as
// text) is made as a Blob, which works from file:// as well, with nothing
// fetched: in the single file it holds the program's script, and carries
// the .wasm's bytes to each run; on a server it loads both itself, from the
// browser's cache after the first run (and the page's <link rel="preload">
// fetches them while the page starts).
export class ProgramSource {
  #workerUrl;
  #wasm;

  // wasm: the module's bytes, or the address a worker fetches them from.
  constructor(workerUrl, wasm) {
    this.#workerUrl = workerUrl;
    this.#wasm = wasm;
  }

  static load(document, workerSource) {
    const inlinedScript = document.getElementById('program-script');
    if (inlinedScript) {
      const inlinedWasm = document.getElementById('program-wasm');
      const wasm = Uint8Array.from(atob(inlinedWasm.textContent.trim()), (c) => c.charCodeAt(0));
      return new ProgramSource(workerUrlOf([inlinedScript.textContent, '\n', workerSource]), wasm);
    }
    const address = (name) => new URL(name, document.baseURI).href;
    return new ProgramSource(
      workerUrlOf([`importScripts(${JSON.stringify(address('gauss-seidel.js'))});\n`, workerSource]),
      address('gauss-seidel.wasm'),
    );
  }

  newWorker() {
    return new Worker(this.#workerUrl);
  }

  // What a run's worker is started with: {wasm: bytes} or {wasmUrl}.
  get wasmForRun() {
    return typeof this.#wasm === 'string' ? { wasmUrl: this.#wasm } : { wasm: this.#wasm.slice() };
  }
}

function workerUrlOf(parts) {
  return URL.createObjectURL(new Blob(parts, { type: 'text/javascript' }));
}
