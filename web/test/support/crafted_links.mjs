// Links made to flood the page: small fragments whose text, decompressed,
// is far longer than any session, in both forms the page reads.
import { deflateRawSync } from 'node:zlib';

const LzAlphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-$';

// Bits into characters of lz-string's URI form: 6 a character, most
// significant first; each code least significant bit first.
class LzBitWriter {
  #text = '';
  #value = 0;
  #count = 0;

  write(code, width) {
    for (let bit = 0; bit < width; ++bit) {
      this.#value = (this.#value << 1) | ((code >> bit) & 1);
      if (++this.#count === 6) this.#flush();
    }
  }

  #flush() {
    this.#text += LzAlphabet[this.#value];
    this.#value = 0;
    this.#count = 0;
  }

  text() {
    if (this.#count > 0) this.write(0, 6 - this.#count);
    return this.#text;
  }
}

// '#respostas=' with `prefix` (8-bit characters), then 'a', then `repeats`
// codes that each ask for the entry about to be made, the last one and an
// 'a': entries of 2, 3, 4, ... characters, a text that grows with the
// square of the link.
export function lzFloodFragment(prefix, repeats) {
  const bits = new LzBitWriter();
  let dictionarySize = 3;
  let width = 2;
  let first = true;
  // A code, then the dictionary entries it makes, with the width's growth
  // at each power of two, as the reader counts them.
  const grow = () => {
    if ((++dictionarySize & (dictionarySize - 1)) === 0) ++width;
  };
  const literal = (character) => {
    bits.write(0, width);
    bits.write(character.charCodeAt(0), 8);
    if (first) {
      ++dictionarySize;
      ++width;
    } else {
      grow();
      grow();
    }
    first = false;
  };
  for (const character of `${prefix}a`) literal(character);
  for (let i = 0; i < repeats; ++i) {
    bits.write(dictionarySize, width);
    grow();
  }
  bits.write(2, width);
  return `#respostas=${bits.text()}`;
}

// '#sessao=' with `prefix`, then `zeros` zero bytes, deflated.
export function deflateFloodFragment(prefix, zeros) {
  const bytes = deflateRawSync(Buffer.concat([Buffer.from(prefix), Buffer.alloc(zeros)]), { level: 9 });
  return `#sessao=${bytes.toString('base64url')}`;
}
