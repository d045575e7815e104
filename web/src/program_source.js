// Where the page finds the program: in the single file, the two elements
// the build puts into it (#program-script, the text of gauss-seidel.js,
// and #program-wasm, the .wasm in base64); on a server, the two files
// beside the page. The worker that runs it is made from the program's
// script and the worker's own (program_worker.js, bundled as text), as a
// Blob: that works from file:// as well, with nothing fetched.
export class ProgramSource {
  #workerUrl;
  #wasm;

  constructor(workerUrl, wasm) {
    this.#workerUrl = workerUrl;
    this.#wasm = wasm;
  }

  static async load(document, workerSource) {
    const inlinedScript = document.getElementById('program-script');
    const inlinedWasm = document.getElementById('program-wasm');
    const [script, wasm] = inlinedScript
      ? [inlinedScript.textContent, Uint8Array.from(atob(inlinedWasm.textContent.trim()), (c) => c.charCodeAt(0))]
      : await Promise.all([fetched('gauss-seidel.js', 'text'), fetched('gauss-seidel.wasm', 'arrayBuffer')]);
    const blob = new Blob([script, '\n', workerSource], { type: 'text/javascript' });
    return new ProgramSource(URL.createObjectURL(blob), new Uint8Array(wasm));
  }

  // A worker ready for one run, and the bytes of the module it needs.
  newWorker() {
    return new Worker(this.#workerUrl);
  }

  get wasm() {
    return this.#wasm;
  }
}

async function fetched(name, as) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  return response[as]();
}
