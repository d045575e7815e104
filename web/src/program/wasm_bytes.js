// The program's .wasm in a worker: the bytes it was given, or those it
// fetches from the address it was given (the site beside the page).
/**
 * @param {{ wasm?: Uint8Array, wasmUrl?: string }} module
 * @returns {Promise<Uint8Array>}
 */
export async function wasmBytes({ wasm, wasmUrl }) {
  if (wasm) return wasm;
  const response = await fetch(/** @type {string} */ (wasmUrl));
  if (!response.ok) throw new Error(`${wasmUrl}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}
