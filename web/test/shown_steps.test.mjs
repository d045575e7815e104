// The program's events wait for the output that shows them: a step is
// shown once the bytes received reach where the output stood after it, the
// events after it wait behind it, in order, and a stopped run shows none of
// those still held.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { ShownSteps } from '../src/program/shown_steps.js';

const step = { placed: true };
const other = { placed: false };

test('a step is shown once the output up to its place has come, and what follows it after it', () => {
  const held = new ShownSteps();
  held.hold(['exchanged', {}], step);
  held.reached(100);
  held.hold(['swept', 1, 1], step);
  held.reached(139);
  held.hold(['swept', 1, 2], step);
  held.reached(178);
  held.hold(['sweep-ended', 1, false], step);
  held.reached(178);
  held.hold(['solve-failure', 'message'], other);
  held.hold(['asked', 'count', 0, 0], other);
  held.hold(['exchanged', {}], step);
  // Its place not yet told: it waits, whatever has been received.
  const cases = [
    [99, []],
    [100, ['exchanged']],
    [128, []],
    [178, ['swept', 'swept', 'sweep-ended', 'solve-failure', 'asked']],
    [1000, []],
  ];
  for (const [received, kinds] of cases) {
    assert.deepEqual(
      held.shown(received).map(([kind]) => kind),
      kinds,
      `${received} bytes`,
    );
  }
  assert.equal(held.holding, true);
  held.reached(217);
  assert.deepEqual(held.shown(216), []);
  assert.deepEqual(held.shown(217), [['exchanged', {}]]);
  assert.equal(held.holding, false);
});

test('at the end every event is taken; a stopped run drops what its output never showed', () => {
  const held = new ShownSteps();
  held.hold(['swept', 1, 1], step);
  held.hold(['exit', 0], other);
  assert.deepEqual(held.all(), [
    ['swept', 1, 1],
    ['exit', 0],
  ]);
  held.hold(['swept', 1, 1], step);
  held.reached(50);
  held.drop();
  assert.deepEqual(held.shown(1000), []);
});
