// A link that replays a session: the answers typed, compressed into the
// fragment of the page's address, and back. The fragment never reaches a
// server. A link is made by someone else: what it decompresses to is read
// in pieces and refused once it passes its bound, so that no link can ask
// the page for more text than a typed session holds.
//
//   await shareFragment('2\n4 1 9\n1 3 5\n1\n0\n')   '#sessao=…'
//   await readShareFragment('#sessao=…')            { answers: '2\n4 1 9\n1 3 5\n1\n0\n' }
//   await readShareFragment('')                     null: the page starts as without a link
//   await readShareFragment('#sessao=xyz')          { error: 'O link está incompleto ou corrompido: …' }
//
// '#sessao=' holds the browser's deflate (raw) in base64url; '#respostas='
// holds lz-string's form (lz_link_reader.js), which the page reads and does
// not write.
import { base64Bytes } from '../common/base64_bytes.js';
import { Damaged, TooLong, answersOfPieces, linkText } from './link_text.js';
import { lzLinkPieces } from './lz_link_reader.js';

const DeflateKey = 'sessao';
const LzKey = 'respostas';
// The longest fragment read: far beyond any session typed by hand.
export const FragmentLimit = 1 << 20;
// The compressed bytes handed to the decompressor at a time: what one
// piece can decompress to stays a few MiB.
const InflatePiece = 4096;

async function deflated(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

function base64url(bytes) {
  let binary = '';
  for (let at = 0; at < bytes.length; at += 0x8000) binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// Throws for a text that is not base64url.
function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
  return base64Bytes(text.replace(/-/g, '+').replace(/_/g, '/'));
}

// The text `bytes` inflate to, in pieces; the compressed bytes go in a
// piece at a time, as the pieces are read, so that a reader that stops
// early leaves the rest undecompressed. Throws for bytes that are not
// deflate.
async function* inflatedPieces(bytes) {
  const stream = new DecompressionStream('deflate-raw');
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  let stopped = false;
  const feeding = (async () => {
    for (let at = 0; at < bytes.length && !stopped; at += InflatePiece)
      await writer.write(bytes.subarray(at, at + InflatePiece));
    if (!stopped) await writer.close();
  })();
  // A failure of the bytes reaches the reader as well.
  feeding.catch(() => {});
  const decoder = new TextDecoder();
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      yield decoder.decode(value, { stream: true });
    }
    yield decoder.decode();
  } finally {
    stopped = true;
    await reader.cancel().catch(() => {});
  }
}

// `key` names what the fragment holds: a session's answers by default, or
// another text framed the same way (an exercise of "Praticar").
/**
 * @param {string} answers
 * @param {string} [key]
 * @returns {Promise<string>}
 */
export async function shareFragment(answers, key = DeflateKey) {
  return `#${key}=${base64url(await deflated(linkText(answers)))}`;
}

// The page's address with the answers in its fragment, in place of any.
/**
 * @param {string} address
 * @param {string} answers
 * @returns {Promise<string>}
 */
export async function shareLink(address, answers) {
  return address.split('#')[0] + (await shareFragment(answers));
}

// The answers of a fragment (location.hash), null when it holds none, or
// an error in Portuguese for a fragment that cannot be read.
// With `onlyKey`, only a fragment of that key, in the deflate form, is read.
/**
 * @param {string} fragment
 * @param {string} [onlyKey]
 * @returns {Promise<{ answers: string, error?: undefined } | { error: string, answers?: undefined } | null>}
 */
export async function readShareFragment(fragment, onlyKey) {
  const text = fragment.startsWith('#') ? fragment.slice(1) : fragment;
  const key = text.includes('=') ? text.slice(0, text.indexOf('=')) : null;
  if (key === null || (onlyKey !== undefined ? key !== onlyKey : key !== DeflateKey && key !== LzKey)) return null;
  const compressed = text.slice(key.length + 1);
  if (compressed.length > FragmentLimit) return TooLong;
  try {
    return await answersOfPieces(
      key === LzKey && onlyKey === undefined ? lzLinkPieces(compressed) : inflatedPieces(fromBase64url(compressed)),
    );
  } catch {
    return Damaged;
  }
}
