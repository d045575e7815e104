// The program itself: the module that gauss-seidel.js defines
// (createGaussSeidel, a global of that classic script) and the bytes of
// gauss-seidel.wasm, which the page hands over itself. On a server they are
// fetched beside the page; in the single file they stand in the page, in
// base64, in the element #program-wasm.
let binary = null;

async function programBinary() {
  if (binary) return binary;
  const inlined = document.getElementById('program-wasm');
  if (inlined) {
    binary = Uint8Array.from(atob(inlined.textContent.trim()), (character) => character.charCodeAt(0));
  } else {
    const response = await fetch('gauss-seidel.wasm');
    if (!response.ok) throw new Error(`gauss-seidel.wasm: ${response.status}`);
    binary = new Uint8Array(await response.arrayBuffer());
  }
  return binary;
}

// Runs the program once, without arguments, on `host` (program_host.js);
// resolves with its exit status. Each run has a module of its own.
export async function runProgram(host) {
  const program = await globalThis.createGaussSeidel({ host, wasmBinary: await programBinary() });
  return program.runMain([]);
}
