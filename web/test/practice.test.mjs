// "Praticar" on the page's own module: the answers accepted (4 decimals,
// comma or point, within 0,00005 of the stored double), each mistake told
// apart (the old values of Jacobi, the relaxation forgotten, the mean
// missed), the drawn systems settling with the program's own solver, and
// the exercise's link, refused when damaged.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { before, test } from 'node:test';

import LZString from 'lz-string';

import { exampleById } from '../src/teaching/examples.js';
import { exploreFactor } from '../src/teaching/factor_explorer.js';
import { practiceFragment, readPracticeFragment } from '../src/teaching/practice_link.js';
import {
  answerAccepted,
  drawnSystem,
  mistakeOf,
  questionsOf,
  readAnswer,
  storedValue,
} from '../src/teaching/practice_model.js';
import { shareFragment } from '../src/teaching/share_link.js';
import { sitePath } from './support/paths.mjs';
import { witnessedSolves } from './support/witnessed_solves.mjs';

const recordOf = async (answers) => (await witnessedSolves(`${answers}0\n`)).records[0];

test('an answer is read with a comma or a point and accepted within 0,00005 of the stored value', async () => {
  const record = await recordOf(exampleById('chapra-canale').answers);
  const x1 = storedValue(record, { sweep: 1, unknown: 1 }); // 2,616666…
  const x2 = storedValue(record, { sweep: 1, unknown: 2 }); // −2,794523…
  /** @type {[string, number, boolean][]} */
  const cases = [
    ['2,6167', x1, true],
    ['2.6167', x1, true],
    ['2,61662', x1, true],
    ['2.61671', x1, true],
    ['2,6166', x1, false],
    ['2.6168', x1, false],
    ['2,617', x1, false],
    ['−2,7945', x2, true],
    ['-2.79448', x2, true],
    ['-2,79457', x2, true],
    ['-2,7944', x2, false],
    ['-2.7946', x2, false],
    ['2,7945', x2, false],
  ];
  for (const [text, stored, accepted] of cases) {
    const answer = readAnswer(text);
    assert.ok(answer !== null, text);
    assert.equal(answerAccepted(answer, stored), accepted, text);
  }
  for (const text of ['', 'abc', '2,6,1', '2.6.1', '1e3', '--2', '2,61 67']) assert.equal(readAnswer(text), null, text);
  assert.equal(readAnswer(' ,5 '), 0.5);
  assert.equal(readAnswer('+3'), 3);
});

test('a wrong answer is told apart: old values, the relaxation forgotten, the mean missed', async () => {
  const textbook = await recordOf(exampleById('chapra-canale').answers);
  // Jacobi's x₂ and x₃ of the first sweep take x₁ = 0 and x₂ = 0: −19,3/7 and 71,4/10.
  const jacobi = mistakeOf(textbook, 1, 2, readAnswer('-2,7571'));
  assert.equal(jacobi.kind, 'jacobi');
  assert.match(jacobi.text, /x₁ = 2,61666666666667 \(não 0\)/);
  assert.equal(mistakeOf(textbook, 1, 3, readAnswer('7,14')).kind, 'jacobi');
  // The second sweep: Jacobi's x₂ takes the first sweep's x₁, 2,616667.
  const second = mistakeOf(textbook, 2, 2, readAnswer(jacobiSecondX2()));
  assert.equal(second.kind, 'jacobi');
  assert.equal(mistakeOf(textbook, 1, 1, readAnswer('2,7')), null, 'nothing to tell');
  assert.equal(mistakeOf(textbook, 1, 2, readAnswer('-2,7')), null);

  // 4x + y = 9, x + 3y = 5 with factor 1,5: x₁'s estimate 2,25 relaxes to 3,375.
  const relaxed = await recordOf('2\n4 1 9\n1 3 5\n1.5\n');
  const forgotten = mistakeOf(relaxed, 1, 1, 2.25);
  assert.equal(forgotten.kind, 'relaxation');
  assert.match(forgotten.text, /estimativa 2,25, antes da relaxação.* = 3,375\./);

  // 2x = 2, x + y = 1 with factor 1,5: y's estimate 0,25 at sweep 2 has the
  // sign opposite to −0,75, its mean −0,25 relaxes to 0.
  const averaged = await recordOf('2\n2 0 2\n1 1 1\n1.5\n');
  assert.equal(mistakeOf(averaged, 2, 2, 0.75).kind, 'averaging', '1,5 · 0,25 − 0,5 · (−0,75)');
  assert.equal(mistakeOf(averaged, 2, 2, -0.25).kind, 'relaxation', 'the mean, not relaxed');
  assert.equal(mistakeOf(averaged, 2, 2, 0.25).kind, 'both', 'the estimate itself');
  assert.equal(mistakeOf(averaged, 2, 2, -0.375).kind, 'jacobi', 'x₁ of sweep 1, 1,5');
});

// Jacobi's x₂ of the textbook's second sweep, from the first sweep's
// values as the trace prints them: (−19,3 − 0,1 · 2,616667 + 0,3 · 7,005610) / 7.
function jacobiSecondX2() {
  return ((-19.3 - 0.1 * 2.616667 + 0.3 * 7.00561) / 7).toFixed(5);
}

let program;
before(async () => {
  const createGaussSeidel = createRequire(import.meta.url)(join(sitePath, 'gauss-seidel.js'));
  program = await createGaussSeidel({ host: {}, wasmBinary: readFileSync(join(sitePath, 'gauss-seidel.wasm')) });
});

test('every drawn system is small, has integer entries and settles in a few sweeps of the program', () => {
  const seeds = [...Array.from({ length: 2000 }, (_, seed) => seed), 2 ** 32 - 1, 0xdeadbeef];
  const counts = new Set();
  for (const seed of seeds) {
    const system = drawnSystem(seed);
    assert.deepEqual(drawnSystem(seed), system, 'the same seed, the same system');
    counts.add(system.count);
    assert.ok(system.count >= 2 && system.count <= 4);
    for (const row of system.matrix) {
      for (const entry of row) assert.ok(Number.isInteger(entry) && Math.abs(entry) <= 20, `${seed}: ${row}`);
    }
    const run = exploreFactor(program, system, '1');
    assert.equal(run.outcome, 'settled', `seed ${seed}`);
    assert.ok(run.sweeps >= 3 && run.sweeps <= 8, `seed ${seed}: ${run.sweeps} sweeps`);
  }
  assert.deepEqual([...counts].sort(), [2, 3, 4]);
});

test('the questions are every stored value in order, and the drawn system types as answers', async () => {
  const { answers, solution } = drawnSystem(7);
  const record = await recordOf(answers);
  assert.equal(record.outcome, 'settled');
  assert.deepEqual(questionsOf(record).slice(0, 3), [
    { sweep: 1, unknown: 1 },
    { sweep: 1, unknown: 2 },
    ...(record.count > 2 ? [{ sweep: 1, unknown: 3 }] : [{ sweep: 2, unknown: 1 }]),
  ]);
  assert.equal(questionsOf(record).length, record.count * record.sweeps.length);
  assert.deepEqual(
    record.system.rowOrder,
    [...Array(record.count).keys()].map((index) => index + 1),
    'no exchange',
  );
  record.sweeps.at(-1).values.forEach((value, index) => assert.ok(Math.abs(value - solution[index]) < 0.001));
});

test("an exercise's link gives the same exercise back, and a damaged one is refused", async () => {
  const answers = exampleById('programa').answers;
  assert.deepEqual(await readPracticeFragment(await practiceFragment({ seed: 12345 })), { seed: 12345 });
  assert.deepEqual(await readPracticeFragment(await practiceFragment({ seed: 2 ** 32 - 1 })), { seed: 2 ** 32 - 1 });
  assert.deepEqual(await readPracticeFragment(await practiceFragment({ answers })), { answers });
  assert.equal(await readPracticeFragment(''), null);
  assert.equal(await readPracticeFragment(await shareFragment(answers)), null, 'a session link is not an exercise');
  /** @param {string} text */
  const framed = (text) => shareFragment(text, 'praticar');
  const fragment = await practiceFragment({ seed: 12345 });
  const damaged = await Promise.all([
    fragment.slice(0, -3),
    fragment.slice(0, 20) + (fragment[20] === 'A' ? 'B' : 'A') + fragment.slice(21),
    '#praticar=',
    '#praticar=%%%',
    framed(`sorteio ${2 ** 32}`),
    framed('sorteio -1'),
    framed('sorteio 12 34'),
    framed('sorteio'),
    framed('sistema\n2\n4 1 9\n1 3 5\n1\n<script>\n'),
    framed('sistema\n2\n'),
    framed(`sistema\n${'1\n'.repeat(20)}`),
    framed('outra coisa'),
    `#praticar=${LZString.compressToEncodedURIComponent('sorteio 12')}`,
  ]);
  for (const text of damaged) {
    const refused = await readPracticeFragment(text);
    assert.ok(refused && 'error' in refused, text);
    assert.match(refused.error, /incompleto ou corrompido/, text);
  }
});
