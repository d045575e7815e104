// The text typed for a double: the program itself says whether it stored
// the same double. Its row exchange compares magnitudes exactly and keeps
// the upper row on equal ones, so of the two systems
//
//   [t 1; e 0] and [e 1; t 0]   (t the text tested, e the double's exact decimal)
//
// each is singular (no exchange leaves a 0 in the last diagonal entry)
// exactly when |t| ≥ |e| and |t| ≤ |e| respectively: both are, exactly when
// the program read t as the double itself (the exact decimal of a double
// reads as it, with no rounding at all).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { programNumberText } from '../src/program/program_number.js';
import { Programs, runProgram, solveEndings } from './support/programs.mjs';

// The exact decimal of a double.
function exactDecimal(value) {
  let scaled = value;
  let places = 0;
  while (!Number.isInteger(scaled)) {
    scaled *= 2;
    places += 1;
  }
  const digits = (BigInt(scaled) * 5n ** BigInt(places)).toString().padStart(places + 1, '0');
  return places === 0 ? digits : `${digits.slice(0, -places)}.${digits.slice(-places)}`;
}

// Doubles whose shortest decimal, rounded to 64 bits and then to 53, is
// the neighbour: each lies within 2^-12 of a gap from half way to it.
// (Found by a search of seeded doubles m · 2^k, k from −40 to −1, with an
// exact rational model of the two roundings; the program is the judge here.)
const TwiceRounded = [
  5582846.80700832, 7296.741464995765, 7986.40333428033, 138091.0045182545, 15424.57017029699, 7673851.450297534,
  6251.50094859715, 5445488204.676229, 50288.89668678823, 349771099.5856013, 41233188.77956542, 8095738.69344114,
  6335942.548447276, 4353247811.864326, 5408164438.464396, 4599641063.035604,
];
// Doubles as near half way, whose shortest decimal the program still reads
// back as them: a tie that both roundings break to the even side
// (98881102706907400 is half way between ...392 and ...408), or a decimal
// on the right side of the midpoint.
const NearlyTwiceRounded = [
  98881102706907392, 49773166791986064, 18734758834.29986, 6919.661324514434, 440126.8014653266,
];
// Seeded doubles of every kind the exact decimal can be typed for.
function* ordinary(count, seed = 20250301) {
  let state = BigInt(seed);
  for (let i = 0; i < count; ++i) {
    state = (state * 6364136223846793005n + 1442695040888963407n) & ((1n << 64n) - 1n);
    const mantissa = (1n << 52n) | (state >> 12n);
    yield Number(mantissa) * 2 ** (Number(state % 50n) - 40);
  }
}

// Whether the program reads each text as the double of its exact decimal.
function readAsTheDouble(program, pairs) {
  const answers = pairs
    .flatMap(([text, exact]) => [`2\n${text} 1 1\n${exact} 0 1\n1\n`, `2\n${exact} 1 1\n${text} 0 1\n1\n`])
    .join('');
  const endings = solveEndings(runProgram(program, `${answers}0\n`));
  assert.equal(endings.length, 2 * pairs.length);
  return pairs.map(
    (_, index) => endings[2 * index].outcome === 'singular' && endings[2 * index + 1].outcome === 'singular',
  );
}

test('a text the program reads back as the same double, where the shortest decimal does not', () => {
  const doubles = [...TwiceRounded, ...NearlyTwiceRounded, ...ordinary(200)];
  const exact = doubles.map(exactDecimal);
  for (const value of exact) assert.ok(value.length <= 64, value);
  for (const program of Programs) {
    const typed = readAsTheDouble(
      program,
      doubles.map((value, index) => [programNumberText(value), exact[index]]),
    );
    assert.deepEqual(
      typed,
      doubles.map(() => true),
      program.name,
    );
    // The shortest decimal is the double's own but for the twice rounded.
    const shortest = readAsTheDouble(
      program,
      doubles.map((value, index) => [String(value), exact[index]]),
    );
    assert.deepEqual(
      shortest,
      doubles.map((value) => !TwiceRounded.includes(value)),
      program.name,
    );
  }
  // Every text is short: the shortest decimal where it is safe.
  for (const value of [...NearlyTwiceRounded.slice(2), ...ordinary(200)]) {
    assert.ok(programNumberText(value).length <= String(value).length + 3, String(value));
  }
});

test('the texts of zeros, infinities and the ends of the range', () => {
  /** @type {[number, string][]} */
  const cases = [
    [0, '0'],
    [-0, '-0'],
    [Infinity, '1e6000'],
    [-Infinity, '-1e6000'],
    [5e-324, '5e-324'],
    [-1.7976931348623157e308, '-1.7976931348623157e+308'],
    [0.1, '0.1'],
    [-2.5, '-2.5'],
  ];
  for (const [value, text] of cases) assert.equal(programNumberText(value), text, String(value));
});
