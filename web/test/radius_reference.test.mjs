// The diagnosis' radii against a reference computed once at high precision
// apart from the page's code (fixtures/radius_reference.json, made by
// tools/radius_reference.py): every radius shown must be right to the
// digits shown, for systems from the smallest subnormal to the largest
// double; Young's hypotheses as the exact reference decides them.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { consistentOrdering } from '../src/teaching/consistent_ordering.js';
import { diagnose, gaussSeidelSpectrum, jacobiSpectrum, relaxedSpectrum } from '../src/teaching/diagnosis.js';
import { BelowBound } from '../src/teaching/iteration_radii.js';
import { formatNumber } from '../src/common/number_format.js';
import { fixturesPath } from './support/paths.mjs';
import { join } from 'node:path';

const { systems } = JSON.parse(readFileSync(join(fixturesPath, 'radius_reference.json'), 'utf8'));

// A decimal text ('4.94065e-324', '1.0e+616', '0') rounded to `digits`
// significant digits, as d.ddde±x, read as text: the reference may lie
// beyond the double range either way.
function rounded(text, digits) {
  if (Number(text) === 0 && !/[1-9]/.test(text.split('e')[0])) return '0';
  const [mantissa, exponent = '0'] = text.toLowerCase().split('e');
  const leading = Number(mantissa);
  const shift = Math.floor(Math.log10(Math.abs(leading)));
  let power = Number(exponent) + shift;
  let digitsText = (leading / 10 ** shift).toFixed(digits - 1);
  if (Math.abs(Number(digitsText)) >= 10) {
    digitsText = (leading / 10 ** (shift + 1)).toFixed(digits - 1);
    power += 1;
  }
  return `${digitsText}e${power}`;
}

const powerOfTen = (text) => (rounded(text, 1) === '0' ? -Infinity : Number(rounded(text, 1).split('e')[1]));

function checkRadius(system, which, figure) {
  const reference = system[which];
  const what = `${system.name}: ${which} (reference ${reference})`;
  if (figure.status === 'beyond' || figure.status === 'unformable') {
    assert.ok(powerOfTen(reference) >= 308 || system.hard, `${what} said to be ${figure.status}`);
    return;
  }
  if (figure.status === 'below') {
    assert.ok(powerOfTen(reference) < Math.log10(BelowBound), `${what} said to be below ${BelowBound}`);
    return;
  }
  if (figure.status === 'untrusted') {
    assert.ok(system.hard, `${what} untrusted`);
    return;
  }
  assert.ok(figure.digits >= 1, what);
  if (!system.hard) assert.equal(figure.digits, 4, `${what}: only ${figure.digits} digits`);
  assert.equal(rounded(figure.radius.toPrecision(20), figure.digits), rounded(reference, figure.digits), what);
}

test('the fixture holds at least 30 systems, badly scaled ones among them', () => {
  assert.ok(systems.length >= 30);
  const spread = (matrix) => {
    const magnitudes = matrix
      .flat()
      .filter((value) => value !== 0)
      .map(Math.abs);
    return Math.log10(Math.max(...magnitudes) / Math.min(...magnitudes));
  };
  assert.ok(systems.filter((system) => spread(system.exchanged) > 100).length >= 8);
  assert.ok(
    systems.some((system) => system.exchanged.flat().some((value) => value !== 0 && Math.abs(value) < 2 ** -1022)),
  );
});

test('every radius is right to the digits shown', () => {
  for (const system of systems) {
    const factor = Number(system.factor);
    checkRadius(system, 'jacobi', diagnose(system.exchanged, { factor }).jacobi);
    checkRadius(system, 'gaussSeidel', diagnose(system.exchanged, { factor }).gaussSeidel);
    checkRadius(system, 'relaxed', diagnose(system.exchanged, { factor }).relaxed);
  }
});

test("the radii hold without the checks of Young's relation too", () => {
  for (const system of systems) {
    const factor = Number(system.factor);
    checkRadius(system, 'jacobi', jacobiSpectrum(system.exchanged));
    checkRadius(system, 'gaussSeidel', gaussSeidelSpectrum(system.exchanged));
    checkRadius(system, 'relaxed', relaxedSpectrum(system.exchanged, factor));
  }
});

test('consistent ordering and a nilpotent Jacobi matrix are decided as the exact reference decides them', () => {
  for (const system of systems) {
    const ordering = consistentOrdering(system.exchanged);
    assert.equal(ordering.consistentlyOrdered, system.consistentlyOrdered, system.name);
    assert.equal(ordering.jacobiNilpotent, system.jacobiNilpotent, system.name);
  }
});

test("Young's optimal factor is offered only where each hypothesis holds", () => {
  for (const system of systems) {
    const { optimalFactor, jacobi } = diagnose(system.exchanged, { factor: 1 });
    const holds =
      system.jacobiNilpotent ||
      (system.consistentlyOrdered && system.jacobiEigenvaluesReal && Number(system.jacobi) < 1);
    assert.equal(optimalFactor.value !== null, holds, `${system.name}: ${optimalFactor.sentence}`);
    if (holds && !system.jacobiNilpotent) {
      const rho = Number(system.jacobi);
      assert.equal(formatNumber(optimalFactor.value, 4), formatNumber(2 / (1 + Math.sqrt(1 - rho * rho)), 4));
      assert.equal(jacobi.digits, 4);
    }
  }
});

test("the issue's examples: √10 for the badly scaled 2 × 2, 1,6 × 10⁷ for the 6 × 6", () => {
  const named = (prefix) => systems.find((system) => system.name.startsWith(prefix));
  const twoByTwo = diagnose(named('issue: 0.0001x').exchanged, { factor: 1 });
  assert.match(twoByTwo.jacobi.sentence, /^Raio espectral de Jacobi: 3,162\. Não é menor que 1/);
  assert.equal(twoByTwo.optimalFactor.value, null);
  const six = diagnose(named('6x6 from 1e-59 to 1e58').exchanged, { factor: 1 });
  assert.match(six.gaussSeidel.sentence, /^Raio espectral de Gauss-Seidel: 1,601 × 10⁷\. Não é menor que 1/);
});
