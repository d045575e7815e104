// What a frame draws of what the terminal was given: the lines that would
// scroll out of its buffer are dropped, and the buffer ends as it would
// have with every byte drawn, wherever the cursor stood before.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { piecesToDraw } from '../src/terminal/frame_writes.js';

const bytes = (text) => new TextEncoder().encode(text);
const shown = (pieces) => pieces.map((piece) => (typeof piece === 'string' ? piece : new TextDecoder().decode(piece)));

// A terminal of `lineLimit` lines and `columns` columns, as xterm.js keeps
// one: CR to the left edge, LF down (in the same column), a full row wraps.
function bufferAfter(pieces, { lineLimit, columns, before }) {
  const lines = [[]];
  let column = 0;
  const put = (char) => {
    if (char === '\r') column = 0;
    else if (char === '\n') lines.push([]);
    else {
      if (column === columns) {
        lines.push([]);
        column = 0;
      }
      lines[lines.length - 1][column++] = char;
    }
  };
  for (const piece of [before, ...pieces]) for (const char of shown([piece])[0]) put(char);
  return lines
    .slice(-lineLimit)
    .map((line) => Array.from(line, (char) => char ?? ' ').join(''))
    .concat(`cursor ${column}`);
}

test('a frame draws only the lines the buffer keeps, and the buffer ends the same', () => {
  const trace = (from, count) =>
    Array.from({ length: count }, (_, index) => `${String(from + index).padStart(4)},Coef(1) = 1.0\r\n`).join('');
  const cases = [
    { pieces: [bytes(trace(1, 30)), bytes(' Quantas Equacoes ? ')], drawnLines: 10 },
    { pieces: [bytes(trace(1, 3)), bytes(trace(4, 3)), bytes(trace(7, 20)), bytes('x')], drawnLines: 10 },
    // A line longer than the terminal is wide wraps into two rows.
    { pieces: [bytes(`${'y'.repeat(25)}\r\n`.repeat(20))], drawnLines: 10 },
    // Too few lines to drop any.
    { pieces: [bytes(trace(1, 10))], drawnLines: 10 },
  ];
  for (const { pieces, drawnLines } of cases) {
    const drawn = piecesToDraw(pieces, 10);
    assert.equal(shown(drawn).join('').split('\n').length - 1, drawnLines);
    for (const before of ['', 'a prompt ', '\r\n', 'z'.repeat(20)]) {
      const options = { lineLimit: 10, columns: 20, before };
      assert.deepEqual(bufferAfter(drawn, options), bufferAfter(pieces, options), `${before} then ${shown(pieces)}`);
    }
  }
});

test('nothing is dropped where the terminal would end differently', () => {
  const lines = bytes('a\r\nb\r\nc\r\nd\r\n');
  /** @type {[string, (string | Uint8Array)[]][]} */
  const cases = [
    ['text with a line feed after', [lines, 'e\r\n']],
    ['a colour in the lines', [bytes('a\x1b[31m\r\nb\r\nc\r\nd\r\n')]],
    ['line feeds without CR', [bytes('a\nb\nc\nd\n')]],
    ['text first', ['typed', lines]],
  ];
  for (const [situation, pieces] of cases) {
    assert.deepEqual(shown(piecesToDraw(pieces, 2)), shown(pieces), situation);
  }
  // Bytes after bytes are joined; text stays apart, in order.
  assert.deepEqual(shown(piecesToDraw([bytes('a'), bytes('b'), 'c', bytes('d')], 2)), ['ab', 'c', 'd']);
  assert.deepEqual(shown(piecesToDraw([lines, 'e'], 2)), ['c\r\nd\r\n', 'e']);
});
