// A link that replays a session: the answers typed, compressed into the
// fragment of the page's address (lz-string, in the characters a URI
// component may hold unescaped), and back. The fragment never reaches a
// server.
//
//   shareFragment('2\n4 1 9\n1 3 5\n1\n0\n')    '#respostas=…'
//   readShareFragment('#respostas=…')           { answers: '2\n4 1 9\n1 3 5\n1\n0\n' }
//   readShareFragment('')                       null: the page starts as without a link
//   readShareFragment('#respostas=xyz')         { error: 'O link está incompleto ou corrompido: …' }
import LZString from 'lz-string';

const Key = 'respostas';
// Inside the compressed text, a line before the answers: a version, then
// the answers' length and FNV-1a hash, so that a link cut short or changed
// is told apart from a shorter session.
const Version = 'gauss-seidel 1';
// The longest fragment read: far beyond any session typed by hand.
export const FragmentLimit = 1 << 20;

// FNV-1a over the text's UTF-16 code units, as 8 hexadecimal digits.
function hashOf(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193);
  return (hash >>> 0).toString(16).padStart(8, '0');
}

function headerOf(answers) {
  return `${Version} ${answers.length} ${hashOf(answers)}\n`;
}

/**
 * @param {string} answers
 * @returns {string}
 */
export function shareFragment(answers) {
  return `#${Key}=${LZString.compressToEncodedURIComponent(headerOf(answers) + answers)}`;
}

// The page's address with the answers in its fragment, in place of any.
/**
 * @param {string} address
 * @param {string} answers
 * @returns {string}
 */
export function shareLink(address, answers) {
  return address.split('#')[0] + shareFragment(answers);
}

// The answers of a fragment (location.hash), null when it holds none, or
// an error in Portuguese for a fragment that cannot be read.
/**
 * @param {string} fragment
 * @returns {{ answers: string, error?: undefined } | { error: string, answers?: undefined } | null}
 */
export function readShareFragment(fragment) {
  const text = fragment.startsWith('#') ? fragment.slice(1) : fragment;
  const prefix = `${Key}=`;
  if (!text.startsWith(prefix)) return null;
  const compressed = text.slice(prefix.length);
  if (compressed.length > FragmentLimit) {
    return { error: 'O link é longo demais para ser de uma sessão digitada: as respostas não foram carregadas.' };
  }
  // A damaged fragment decompresses to null (whatever lz-string's types say) or throws.
  let decompressed = '';
  try {
    decompressed = LZString.decompressFromEncodedURIComponent(compressed) ?? '';
  } catch {
    decompressed = '';
  }
  const lineEnd = decompressed.indexOf('\n');
  const answers = lineEnd < 0 ? null : decompressed.slice(lineEnd + 1);
  if (answers === null || decompressed.slice(0, lineEnd + 1) !== headerOf(answers)) {
    return { error: 'O link está incompleto ou corrompido: as respostas não foram carregadas. Peça o link de novo.' };
  }
  return { answers };
}
