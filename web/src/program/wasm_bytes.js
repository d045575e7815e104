// The program's .wasm in a worker: the bytes it was given, or those it
// fetches from the address it was given (the site beside the page).
export async function wasmBytes({ wasm, wasmUrl }) {
  if (wasm) return wasm;
  const response = await fetch(wasmUrl);
  if (!response.ok) throw new Error(`${wasmUrl}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}
