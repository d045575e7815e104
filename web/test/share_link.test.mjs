// The share link: answers into a fragment and back, unchanged through an
// address; links in lz-string's form, which the page reads too; no
// fragment, another one, a damaged one; and links made to flood the page,
// refused once their text passes its bound, with most of it never
// decompressed.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import LZString from 'lz-string';

import { AnswersLimit, Damaged, TooLong, answersOfPieces, linkText } from '../src/teaching/link_text.js';
import { lzLinkPieces } from '../src/teaching/lz_link_reader.js';
import { FragmentLimit, readShareFragment, shareFragment, shareLink } from '../src/teaching/share_link.js';
import { deflateFloodFragment, lzFloodFragment } from './support/crafted_links.mjs';

// A long session: 1,000 systems of 7 equations, each solved twice.
function longSession() {
  let answers = '';
  for (let s = 0; s < 1000; ++s) {
    answers += '7\n';
    for (let i = 0; i < 7; ++i)
      answers += `${Array.from({ length: 8 }, (_, j) => (i === j ? 20 + (s % 7) : (i * j + s) % 5)).join(' ')}\n`;
    answers += `${(1 + (s % 9) / 10).toFixed(1)}\n-7\n0.5\n`;
  }
  return `${answers}0\n`;
}

const Sessions = [
  '2\n4 1 9\n1 3 5\n1\n0\n',
  // What a terminal session may hold: CR LF, Ctrl-Z, a decimal comma, accents.
  '2\r\n4 1 9\r\n1 3 5\r\n0,5\r\n',
  '3\n1e6000 -0 .5\x1a',
  'fator: ótimo? ∞\n',
  '',
  longSession(),
];

// A link in lz-string's form, under '#respostas='.
function lzFragment(answers) {
  return `#respostas=${LZString.compressToEncodedURIComponent(linkText(answers))}`;
}

test('answers come back from their fragment unchanged, through a whole address', async () => {
  for (const answers of Sessions) {
    const fragment = await shareFragment(answers);
    assert.match(fragment, /^#sessao=[A-Za-z0-9_-]*$/);
    assert.deepEqual(await readShareFragment(fragment), { answers });
    const link = await shareLink('file:///home/ana/gauss-seidel.html#sessao=velho', answers);
    assert.equal(new URL(link).hash, fragment, 'the address keeps the fragment as it is');
    assert.deepEqual(await readShareFragment(new URL(link).hash), { answers });
  }
  // The long session is compressed: its link is a small part of it.
  assert.ok((await shareFragment(longSession())).length < longSession().length / 4);
});

test('links in lz-string form open with the same answers', async () => {
  for (const answers of Sessions) assert.deepEqual(await readShareFragment(lzFragment(answers)), { answers });
  // A '+' that became a blank on the way is read as a '+'.
  const withPlus = [...Sessions.keys()].map((at) => lzFragment(Sessions[at])).find((text) => text.includes('+'));
  assert.deepEqual(await readShareFragment(withPlus.replace(/\+/g, ' ')), await readShareFragment(withPlus));
  // Texts of every length up to where the codes widen to 12 bits.
  let text = '';
  for (let n = 0; n < 3000; ++n) {
    text += String.fromCharCode(n % 3 === 0 ? 10 : 48 + ((n * n) % 75), n % 97 === 0 ? 0x221e : 32);
    if (n % 150 === 0) assert.equal([...lzLinkPieces(LZString.compressToEncodedURIComponent(text))].join(''), text);
  }
});

test('a page without the fragment starts as it does without a link', async () => {
  for (const fragment of ['', '#', '#outra=1', '#respostasx=1', '#sessaox=1', 'respostas', '#sessao']) {
    assert.equal(await readShareFragment(fragment), null, fragment);
  }
});

test('no fragment cut short or changed in one character replays other answers', async () => {
  const answers = '2\n4 1 9\n1 3 5\n1\n-2\n0.5\n-2\n1.5\n0\n'.repeat(20);
  for (const fragment of [await shareFragment(answers), lzFragment(answers)]) {
    const prefix = fragment.indexOf('=') + 1;
    const damaged = [];
    for (let cut = prefix; cut < fragment.length; ++cut) damaged.push(fragment.slice(0, cut));
    for (let at = prefix; at < fragment.length; ++at) {
      damaged.push(`${fragment.slice(0, at)}${fragment[at] === 'A' ? 'B' : 'A'}${fragment.slice(at + 1)}`);
    }
    for (const text of damaged) {
      const result = await readShareFragment(text);
      // The last character's unused bits may change and leave the answers as they were.
      assert.ok('error' in result || result.answers === answers, text.slice(-20));
    }
  }
});

test('a damaged fragment is told apart from a shorter session', async () => {
  const damaged = [];
  for (const fragment of [await shareFragment('2\n4 1 9\n1 3 5\n1\n0\n'), lzFragment('2\n4 1 9\n1 3 5\n1\n0\n')]) {
    damaged.push(
      fragment.slice(0, -3),
      fragment.slice(0, 12),
      `${fragment.slice(0, 14)}${fragment[14] === 'A' ? 'B' : 'A'}${fragment.slice(15)}`,
    );
  }
  for (const key of ['sessao', 'respostas']) {
    damaged.push(`#${key}=`, `#${key}=isto não é um link`, `#${key}=${'A'.repeat(FragmentLimit + 1)}`);
  }
  for (const text of damaged) {
    const result = await readShareFragment(text);
    assert.ok(result && typeof result.error === 'string' && !('answers' in result), text.slice(0, 40));
    assert.match(result.error, /^O link /);
  }
});

// The decompressor's input, counted: how much of a link was decompressed.
async function withCountedInflation(read) {
  const Native = globalThis.DecompressionStream;
  let fed = 0;
  globalThis.DecompressionStream = class {
    constructor(format) {
      const inner = new Native(format);
      const writer = inner.writable.getWriter();
      this.writable = new WritableStream({
        async write(chunk) {
          fed += chunk.length;
          await writer.write(chunk);
        },
        close: () => writer.close(),
        abort: (reason) => writer.abort(reason),
      });
      this.readable = inner.readable;
    }
  };
  try {
    return { result: await read(), fed };
  } finally {
    globalThis.DecompressionStream = Native;
  }
}

test('a link whose text floods is refused once it passes its header, with most of it never decompressed', async () => {
  // 200 MB of zeros after the header, in 194 KiB of deflate.
  for (const [declared, refusal] of [
    [10, Damaged],
    [AnswersLimit, Damaged],
    [AnswersLimit + 1, TooLong],
    [30000000, TooLong],
  ]) {
    const fragment = deflateFloodFragment(`gauss-seidel 1 ${declared} 00000000\n`, 200e6);
    const { result, fed } = await withCountedInflation(() => readShareFragment(fragment));
    assert.deepEqual(result, refusal, `${declared}`);
    assert.ok(fed < fragment.length / 10, `${fed} bytes of ${fragment.length} decompressed`);
  }
  // 160,000 codes in lz-string's form: 12.8 billion characters.
  for (const [declared, refusal] of [
    [10, Damaged],
    [AnswersLimit, Damaged],
    [30000000, TooLong],
  ]) {
    const fragment = lzFloodFragment(`gauss-seidel 1 ${declared} 00000000\n`, 160000);
    assert.ok(fragment.length < FragmentLimit);
    assert.deepEqual(await readShareFragment(fragment), refusal, `${declared}`);
  }
});

test('the lz-string reader gives its text a piece at a time, and the reader of a link stops at its bound', async () => {
  // A text of the square of its link's length comes out an entry at a time.
  const pieces = lzLinkPieces(lzFloodFragment('', 1e6).slice('#respostas='.length));
  for (let length = 1; length <= 2000; ++length) assert.equal(pieces.next().value, 'a'.repeat(length));

  // From a text of 5 million characters, a reader takes only the header and its length.
  for (const [header, refusal, pieceLimit] of /** @type {Array<[string, object, number]>} */ ([
    ['gauss-seidel 1 5000 00000000\n', Damaged, 5 + 2],
    ['gauss-seidel 1 1048577 00000000\n', TooLong, 1],
    ['not a header of a link, no', Damaged, 2],
  ])) {
    let taken = 0;
    function* long() {
      yield header;
      for (let i = 0; i < 5000; ++i) {
        ++taken;
        yield 'a'.repeat(1000);
      }
    }
    assert.deepEqual(await answersOfPieces(long()), refusal, header);
    assert.ok(taken <= pieceLimit, `${taken} pieces taken after ${header}`);
  }
});
