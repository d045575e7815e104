// Share links of the '#respostas=' form, which the page reads and does not
// write: lz-string's compressToEncodedURIComponent, read here piece by
// piece so that the reader of a link stops when the text passes its
// bound. A crafted text of that form can ask for text that grows with the
// square of its length; the pieces come one dictionary entry at a time,
// and the dictionary holds no more than the text given out so far and a
// character for each entry.
//
//   [...lzLinkPieces('IwAlwKCA')]   ['1', ' ', '1 ', '1', '\n']: '1 1 1\n'
//   [...lzLinkPieces('%')]          throws: not a character of the form
//
// The form: 6 bits for each character of the alphabet below, most
// significant first; codes of numBits bits, least significant first. Code
// 0 and 1 are a new character in 8 or 16 bits, 2 is the end; any other
// code is a dictionary entry, or the entry about to be made (the last
// entry given and its own first character). numBits starts at 2 for the
// first code and 3 after it, and grows by one each time the dictionary
// reaches a power of two.
const Alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-$';
const Values = new Map([...Alphabet].map((character, value) => [character, value]));
const EndCode = 2;

class BitReader {
  #text;
  #at = 0;
  #value = 0;
  #mask = 0;

  constructor(text) {
    this.#text = text;
  }

  // The next `count` bits, the first read the least significant.
  read(count) {
    let bits = 0;
    for (let power = 0; power < count; ++power) {
      if (this.#mask === 0) this.#nextCharacter();
      if (this.#value & this.#mask) bits |= 1 << power;
      this.#mask >>= 1;
    }
    return bits;
  }

  #nextCharacter() {
    if (this.#at >= this.#text.length) throw new Error('the text ends before its end code');
    const value = Values.get(this.#text[this.#at++]);
    if (value === undefined) throw new Error('a character outside the alphabet');
    this.#value = value;
    this.#mask = 32;
  }
}

// The decoded text of `text` (a fragment in the form above; a '+' that
// became a blank on the way is read as '+'), one piece at a time. Throws
// when the text is not of the form.
export function* lzLinkPieces(text) {
  const bits = new BitReader(text.replace(/ /g, '+'));
  const dictionary = ['', '', ''];
  let numBits = 2;
  /** @type {string | null} */
  let previous = null;
  for (;;) {
    const code = bits.read(numBits);
    let entry;
    if (code === EndCode) return;
    if (code < EndCode) {
      entry = String.fromCharCode(bits.read(code === 0 ? 8 : 16));
      dictionary.push(entry);
      if (previous !== null && isPowerOfTwo(dictionary.length)) ++numBits;
    } else if (code < dictionary.length && previous !== null) {
      entry = dictionary[code];
    } else if (code === dictionary.length && previous !== null) {
      const last = previous;
      entry = last + last[0];
    } else {
      throw new Error('a code beyond the dictionary');
    }
    if (previous !== null) dictionary.push(previous + entry[0]);
    if (previous === null || isPowerOfTwo(dictionary.length)) ++numBits;
    previous = entry;
    yield entry;
  }
}

function isPowerOfTwo(count) {
  return (count & (count - 1)) === 0;
}
