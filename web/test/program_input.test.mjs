// The worker's side of the program's input and of what it tells the page:
// the pieces a read takes (a typed line at most, numbered so the page
// knows which line held a bad token), the batches its events go in, and
// how their events of numbers are packed on the way.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { EventBatch } from '../src/program/event_batch.js';
import { InputQueue } from '../src/program/input_queue.js';
import { packedEvents, unpackedEvents } from '../src/program/packed_events.js';

const bytes = (text) => new TextEncoder().encode(text);
const text = (array, count) => new TextDecoder().decode(array.subarray(0, count));

test('a read takes at most one piece, and says which it took from', async () => {
  const log = [];
  const input = new InputQueue({ onWait: () => log.push('wait'), onRead: (piece) => log.push(`read ${piece}`) });
  input.supply(bytes('2\n'));
  input.supply(bytes(''));
  input.supply(bytes('4 1,5 9\n'));
  const into = new Uint8Array(5);
  assert.equal(input.read(into), 2);
  assert.equal(text(into, 2), '2\n');
  // A piece longer than the buffer is read in parts, from the same piece.
  assert.equal(input.read(into), 5);
  assert.equal(text(into, 5), '4 1,5');
  assert.equal(input.read(into), 3);
  assert.equal(text(into, 3), ' 9\n');
  assert.deepEqual(log, ['read 0', 'read 1']);

  // Nothing there: the read waits, and says so, until a piece comes.
  const waiting = input.read(into);
  assert.ok(waiting instanceof Promise);
  input.supply(bytes('0\n'));
  assert.equal(await waiting, 2);
  assert.deepEqual(log, ['read 0', 'read 1', 'wait', 'read 2']);

  // The end: a waiting read gets 0, and so does every later one; pieces
  // after the end are not input.
  const last = input.read(into);
  input.end();
  assert.equal(await last, 0);
  input.supply(bytes('7\n'));
  assert.equal(input.read(into), 0);
});

test('events go out in batches: when full, when old, and when flushed', () => {
  let now = 0;
  const sent = [];
  const batch = new EventBatch((events, transfers) => sent.push([events.map((event) => event[0]), transfers.length]), {
    maxEvents: 3,
    maxDelayMs: 25,
    now: () => now,
  });
  batch.add(['a']);
  batch.add(['b'], [new ArrayBuffer(1)]);
  assert.deepEqual(sent, []);
  batch.add(['c']);
  assert.deepEqual(sent, [[['a', 'b', 'c'], 1]]);
  batch.add(['d']);
  now = 30;
  batch.add(['e']);
  assert.deepEqual(sent[1], [['d', 'e'], 0]);
  batch.add(['f']);
  batch.flush();
  batch.flush();
  assert.deepEqual(sent.slice(2), [[['f'], 0]]);

  // Output never ends a batch, however old: the step after it goes with it.
  batch.addOutput(1, bytes('a'));
  now = 100;
  batch.addOutput(1, bytes('b'));
  assert.equal(sent.length, 3);
  batch.add(['output-reached']);
  assert.deepEqual(sent[3], [['output', 'output-reached'], 1]);
});

test('what is written between two other events goes as one event, a copy the page is handed', () => {
  const sent = [];
  const batch = new EventBatch((events, transfers) => sent.push({ events, transfers }), { maxEvents: 4 });
  const memory = bytes('abcdefgh');
  batch.addOutput(1, memory.subarray(0, 3));
  batch.addOutput(1, memory.subarray(3, 4));
  // The program's memory changes after the write: the batch kept a copy.
  memory.fill(0x2a, 0, 4);
  batch.addOutput(2, memory.subarray(4, 6));
  batch.add(['waiting']);
  batch.addOutput(1, memory.subarray(6, 8));
  batch.flush();
  const [{ events, transfers }] = sent;
  assert.deepEqual(
    events.map(([kind, stream, written]) => (kind === 'output' ? [stream, text(written, written.length)] : kind)),
    [[1, 'abcd'], [2, 'ef'], 'waiting', [1, 'gh']],
  );
  assert.deepEqual(
    transfers,
    events.filter(([kind]) => kind === 'output').map(([, , written]) => written.buffer),
  );
  // A run of output longer than the first room made for it.
  const long = Uint8Array.from({ length: 10000 }, (_, index) => index % 251);
  for (let at = 0; at < long.length; at += 128) batch.addOutput(1, long.subarray(at, at + 128));
  batch.flush();
  assert.deepEqual(sent[1].events, [['output', 1, long]]);
});

test('the events of numbers go packed, in runs, and unpack to the events they were', () => {
  const output = bytes('ab');
  const events = [
    ['asked', 'count', 0, 0],
    ['answered', 2],
    ['read', 0],
    [
      'exchanged',
      {
        matrix: [
          [2, 1],
          [1, 3],
        ],
        constants: [3, 4],
        rowOrder: [1, 2],
      },
    ],
    ['swept', 1, 1, 1.5, 1.5, false, false, 3, 1.5, 1.5],
    ['output-reached', 300],
    ['swept', 1, 2, -0, Infinity, true, true, NaN, -2.5e-308, 0.1],
    ['output-reached', 428],
    ['sweep-ended', 1, true],
    ['output', 1, output],
    ['asked', 'coefficient', 2, 1],
    ['asked', 'constant', 2, 0],
    ['asked', 'factor', 0, 0],
    ['solve-ended', 'settled'],
  ];
  const expected = structuredClone(events);
  const earlier = new ArrayBuffer(1);
  const packed = packedEvents(events, [output.buffer, earlier]);
  assert.deepEqual(
    packed.events.map(([kind]) => kind),
    ['packed', 'read', 'exchanged', 'packed', 'output', 'packed', 'solve-ended'],
  );
  const numbers = packed.events
    .filter(([kind]) => kind === 'packed')
    .map(([, packedNumbers]) => /** @type {Float64Array} */ (packedNumbers));
  assert.deepEqual(
    numbers.map((packedNumbers) => packedNumbers.length),
    [4 + 2, 10 + 2 + 10 + 2 + 3, 3 * 4],
  );
  assert.deepEqual(packed.transfers, [output.buffer, earlier, ...numbers.map((packedNumbers) => packedNumbers.buffer)]);
  // Through a message, as the page gets them.
  const received = structuredClone(packed.events, { transfer: packed.transfers });
  assert.deepEqual(unpackedEvents(received), expected);
  assert.ok(Object.is(unpackedEvents(received)[6][3], -0));
});
