// The solver's steps wait for the output that shows them: a step is shown
// once the bytes received reach where the output stood after it, in order,
// and a stopped run shows none of those still held.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { ShownSteps } from '../src/program/shown_steps.js';

test('a step is shown once the output up to its place has been received, and in order', () => {
  const steps = new ShownSteps();
  steps.hold(['exchanged', {}]);
  steps.reached(100);
  steps.hold(['swept', 1, 1]);
  steps.reached(139);
  steps.hold(['swept', 1, 2]);
  steps.reached(178);
  steps.hold(['sweep-ended', 1, false]);
  steps.reached(178);
  steps.hold(['swept', 2, 1]);
  // Its place not yet told: it waits, whatever has been received.
  const cases = [
    [99, []],
    [100, ['exchanged']],
    [128, []],
    [178, ['swept', 'swept', 'sweep-ended']],
    [1000, []],
  ];
  for (const [received, kinds] of cases) {
    assert.deepEqual(
      steps.shown(received).map(([kind]) => kind),
      kinds,
      `${received} bytes`,
    );
  }
  steps.reached(217);
  assert.deepEqual(steps.shown(216), []);
  assert.deepEqual(steps.shown(217), [['swept', 2, 1]]);
});

test('a stopped run drops what its output never showed', () => {
  const steps = new ShownSteps();
  steps.hold(['swept', 1, 1]);
  steps.reached(50);
  steps.drop();
  assert.deepEqual(steps.shown(1000), []);
});
