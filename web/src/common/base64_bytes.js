// The bytes that `text`, in base64, stands for (the single file's .wasm, a
// share link's deflate): the browser's own decoder where it has one
// (Uint8Array.fromBase64), else atob's characters, one byte each. Throws
// for a text that is not base64.
/**
 * @param {string} text
 * @returns {Uint8Array}
 */
export function base64Bytes(text) {
  const decoder = /** @type {{ fromBase64?: (text: string) => Uint8Array }} */ (/** @type {unknown} */ (Uint8Array));
  if (typeof decoder.fromBase64 === 'function') return decoder.fromBase64(text);
  const characters = atob(text);
  const bytes = new Uint8Array(characters.length);
  for (let at = 0; at < characters.length; at += 1) bytes[at] = characters.charCodeAt(at);
  return bytes;
}
