// The terminal's line discipline: the keys a person presses, what the
// screen echoes, and what the program is given.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { LineDiscipline } from '../src/terminal/line_discipline.js';

// Presses the keys (each a piece of the terminal's onData); returns the
// echo, what was delivered (the input's end as "<end>") and the state.
function typed(...keys) {
  let echo = '';
  const delivered = [];
  const discipline = new LineDiscipline({
    echo: (text) => (echo += text),
    deliver: (bytes) => delivered.push(new TextDecoder().decode(bytes)),
    end: () => delivered.push('<end>'),
    interrupt: () => delivered.push('<interrupt>'),
  });
  for (const key of keys) discipline.receive(key);
  return { echo, delivered, ended: discipline.ended };
}

test('keys become lines as a terminal makes them', () => {
  const cases = [
    // keys, echo, delivered
    [['2', '\r'], '2\r\n', ['2\n']],
    [['3', '\x7f', '2', '\r'], '3\b \b2\r\n', ['2\n']],
    [['1', '\b', '\b', '5', '\r'], '1\b \b5\r\n', ['5\n']],
    [['\x7f', '\r'], '\r\n', ['\n']],
    [['4 1 9\r1 3 5\r'], '4 1 9\r\n1 3 5\r\n', ['4 1 9\n', '1 3 5\n']],
    [['1', '\x1a'], '1^Z', ['1\x1a']],
    [['\x1a', '2', '\r'], '^Z2\r\n', ['\x1a', '2\n']],
    [['\x04'], '', ['<end>']],
    [['7', '\x04', '8', '\r'], '7', ['7', '<end>']],
    [['\x1b[A', '1', '\x1b[D', '\r'], '1\r\n', ['1\n']],
    [['\x07', '9', '\r'], '9\r\n', ['9\n']],
    // Ctrl-C ends the run as a terminal's does: the line so far is not
    // sent, and nothing after it is input.
    [['7', '\x03', '8', '\r'], '7^C\r\n', ['<interrupt>']],
    [['1\r', '\x03'], '1\r\n^C\r\n', ['1\n', '<interrupt>']],
  ];
  for (const [keys, echo, delivered] of cases) {
    const ended = delivered.includes('<end>') || delivered.includes('<interrupt>');
    assert.deepEqual(typed(...keys), { echo, delivered, ended }, JSON.stringify(keys));
  }
});

test('a line holds the bytes of what was typed, beyond ASCII too', () => {
  assert.deepEqual(typed('é', '\r').delivered, ['é\n']);
  assert.deepEqual(new TextEncoder().encode(typed('é', '\r').delivered[0]), new Uint8Array([0xc3, 0xa9, 0x0a]));
});
