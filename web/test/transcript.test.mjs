// The transcript keeps every byte the program wrote, in order, in blocks:
// pieces that cross a block's end come back whole.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Transcript } from '../src/terminal/transcript.js';

test('the transcript gives back every byte appended, across its blocks', () => {
  const transcript = new Transcript();
  const expected = [];
  let seed = 7;
  for (let piece = 0; piece < 3000; ++piece) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const bytes = Uint8Array.from(
      { length: (seed % 200) + (piece === 1000 ? 70000 : 0) },
      (_, index) => (index + piece) % 256,
    );
    transcript.append(bytes);
    expected.push(...bytes);
  }
  assert.equal(transcript.length, expected.length);
  assert.deepEqual(transcript.bytes, Uint8Array.from(expected));
  transcript.clear();
  assert.equal(transcript.bytes.length, 0);
});
