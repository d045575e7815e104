// The path of a two-unknown solve in the plane, from the page's own module's
// solves: a staircase of the stored values from (0, 0), the lines in the
// order the sweeps use them (after the exchange), their intersection, and a
// view that zooms out with a diverging path and still crosses both lines.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { exampleById } from '../src/teaching/examples.js';
import { clipLine, pathTrend, planePath, pointsUpTo, viewOf } from '../src/teaching/plane_path.js';
import { witnessedSolves } from './support/witnessed_solves.mjs';

const recordOf = async (answers) => (await witnessedSolves(`${answers}0\n`)).records[0];

test("the program's example walks a staircase of its stored values to the intersection", async () => {
  const record = await recordOf(exampleById('programa').answers);
  const path = planePath(record);
  assert.deepEqual(path.intersection, { x: 2, y: 1 });
  assert.equal(path.moved, false);
  assert.equal(path.points.length, 13);
  assert.deepEqual(path.points.slice(0, 3), [
    { x: 0, y: 0, sweep: 0, unknown: 0 },
    { x: 2.25, y: 0, sweep: 1, unknown: 1 },
    { x: 2.25, y: record.sweeps[0].values[1], sweep: 1, unknown: 2 },
  ]);
  path.points.slice(1).forEach((point, index) => {
    const before = path.points[index];
    assert.equal(Number(point.x !== before.x) + Number(point.y !== before.y) <= 1, true, 'one coordinate a step');
    assert.equal(point.unknown === 1 ? point.x : point.y, record.sweeps[point.sweep - 1].values[point.unknown - 1]);
  });
  assert.equal(pathTrend(path, path.points), 'approaches');
  assert.equal(pointsUpTo(path, 2, 1).length, 4);
  assert.equal(planePath({ ...record, count: 3 }), null);
});

test('the lines follow the row exchange', async () => {
  const path = planePath(await recordOf('2\n1 2 5\n3 4 11\n1\n'));
  assert.equal(path.moved, true);
  assert.deepEqual(
    path.lines.map(({ a, b, c, typed }) => [a, b, c, typed]),
    [
      [3, 4, 11, 2],
      [1, 2, 5, 1],
    ],
  );
  assert.deepEqual(path.intersection, { x: 1, y: 2 });
});

test('a diverging path zooms the view out, and both lines still cross it', async () => {
  const path = planePath(await recordOf(exampleById('troca-estraga').answers));
  assert.equal(pathTrend(path, path.points), 'leaves');
  const early = viewOf(pointsUpTo(path, 2, 2), path.intersection);
  const late = viewOf(pointsUpTo(path, 20, 2), path.intersection);
  assert.ok(late.right - late.left > 1000 * (early.right - early.left));
  for (const view of [early, late]) {
    /** @type {{ x: number, y: number, sweep?: number }[]} */
    const shown = [...pointsUpTo(path, 20, 2), path.intersection];
    for (const point of shown) {
      if (view === early && point.sweep > 2) continue;
      assert.ok(point.x >= view.left && point.x <= view.right && point.y >= view.bottom && point.y <= view.top);
    }
    for (const line of path.lines) assert.notEqual(clipLine(line, view), null);
  }
});

test('lines that do not cross in one point still cross the view, from (0, 0) before any sweep', () => {
  const origin = [{ x: 0, y: 0, sweep: 0, unknown: 0 }];
  const singular = [
    { a: 0, b: 0, c: 1 },
    { a: 0, b: 1, c: 1 },
  ];
  const parallel = [
    { a: 1, b: 1, c: 5 },
    { a: 2, b: 2, c: 14 },
  ];
  assert.notEqual(clipLine(singular[1], viewOf(origin, null, singular)), null);
  const view = viewOf(origin, null, parallel);
  for (const line of parallel) assert.notEqual(clipLine(line, view), null);
});
