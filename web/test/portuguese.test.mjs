// The page's Portuguese around numbers: agreement with every count, 0 and
// 1 included, and lists and ranges of two or more.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { byCount, counted, listed, numberRange, sweepsCounted } from '../src/common/portuguese.js';

test('a noun agrees with its count: singular for 1 alone', () => {
  for (const [count, expected] of /** @type {[number, string][]} */ ([
    [0, '0 vezes'],
    [1, '1 vez'],
    [2, '2 vezes'],
    [3, '3 vezes'],
    [101, '101 vezes'],
  ])) {
    assert.equal(counted(count, 'vez', 'vezes'), expected, `${count}`);
  }
  for (const [count, expected] of /** @type {[number, string][]} */ ([
    [0, '0 varreduras'],
    [1, '1 varredura'],
    [2, '2 varreduras'],
    [3, '3 varreduras'],
  ])) {
    assert.equal(sweepsCounted(count), expected, `${count}`);
  }
});

test('a verb agrees with its count, and a count can be written with a decimal comma', () => {
  assert.deepEqual(
    [0, 1, 2, 3].map((count) => byCount(count, 'não se acomoda', 'não se acomodam')),
    ['não se acomodam', 'não se acomoda', 'não se acomodam', 'não se acomodam'],
  );
  assert.equal(counted(0.5, 'vez', 'vezes', '0,5'), '0,5 vezes');
  assert.equal(counted(1, 'vez', 'vezes', '1'), '1 vez');
});

test('a list joins its last two items by "e" and the others by commas', () => {
  for (const [items, expected] of /** @type {[(string | number)[], string][]} */ ([
    [[], ''],
    [[1], '1'],
    [[1, 2], '1 e 2'],
    [[1, 2, 3], '1, 2 e 3'],
    [['x1', 'x3', 'x4', 'x7'], 'x1, x3, x4 e x7'],
  ])) {
    assert.equal(listed(items), expected, JSON.stringify(items));
  }
});

test('a range of two numbers is a pair, of more a span', () => {
  for (const [first, last, expected] of /** @type {[number, number, string][]} */ ([
    [2, 2, '2'],
    [1, 2, '1 e 2'],
    [1, 3, '1 a 3'],
    [4, 7, '4 a 7'],
  ])) {
    assert.equal(numberRange(first, last), expected, `${first}..${last}`);
  }
});
