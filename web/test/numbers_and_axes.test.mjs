// Numbers as the page writes them, the axes' ticks for any system, and the
// charts' colours against their background.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  decadeTicks,
  exponentTicks,
  LabelSpacing,
  linearTicks,
  signedDecadeTicks,
  signedLog,
  signedLogInverse,
  sweepTicks,
  valueScale,
} from '../src/charts/chart_scales.js';
import {
  ComparedColour,
  DifferenceColour,
  MetColour,
  StopLabelColours,
  ToleranceColour,
  UnknownColours,
  UnknownDashes,
} from '../src/charts/convergence_plot.js';
import { formatNumber } from '../src/common/number_format.js';
import { BestLabelColour, FactorChartColours } from '../src/teaching/factor_chart.js';
import { TerminalTheme } from '../src/terminal/terminal_theme.js';
import { pagePath } from './support/paths.mjs';

test('numbers have a decimal comma, enough digits and never a hundred characters', () => {
  const cases = [
    [2.25, undefined, '2,25'],
    [-0.5, undefined, '−0,5'],
    [0.0001, undefined, '0,0001'],
    // Small differences are never 0.
    [0.00001, undefined, '1 × 10⁻⁵'],
    [0.000012345678, undefined, '1,23457 × 10⁻⁵'],
    [5e-324, undefined, '4,94066 × 10⁻³²⁴'],
    [1e300, undefined, '1 × 10³⁰⁰'],
    [-1.7976931348623157e308, undefined, '−1,79769 × 10³⁰⁸'],
    [Infinity, undefined, '∞'],
    [0, undefined, '0'],
    // Rounded up to a million, a power of ten.
    [999999.9, undefined, '1 × 10⁶'],
    [123456.7, undefined, '123457'],
    // The trace's own 15 digits, rounded once from the exact binary value:
    // 0.9930555555555555 (0.99305555555555546…) is 9.93055555555555E-0001 in the trace, and a tie
    // goes away from zero as the program rounds it.
    [0.9930555555555555, 15, '0,993055555555555'],
    [1.999969482421875, 15, '1,99996948242188'],
    [2.000001004693934, 15, '2,00000100469393'],
  ];
  for (const [value, digits, text] of cases) assert.equal(formatNumber(value, digits), text, String(value));
  for (const value of [Number.MAX_VALUE, Number.MIN_VALUE, -1 / 3, 12345.678e200]) {
    assert.ok(formatNumber(value, 15).length <= 26, formatNumber(value, 15));
  }
});

test('a logarithmic axis labels every decade it has room for, and thins them evenly otherwise', () => {
  const exponents = (ticks) => ticks.map((tick) => Math.round(Math.log10(tick)));
  assert.deepEqual(exponents(decadeTicks(3e-6, 2.25, 300)), [-6, -5, -4, -3, -2, -1, 0, 1]);
  // A diverging system: 1e-5 to 1e300 in 200 pixels, every 50th decade.
  const wide = exponents(decadeTicks(1e-5, 1e300, 200));
  assert.deepEqual(wide, [0, 50, 100, 150, 200, 250, 300]);
  // Room for three: every 2nd (or further) decade, never crowding.
  const narrow = exponents(decadeTicks(1e-6, 1, 3 * LabelSpacing));
  assert.ok(narrow.length <= 3 && narrow.length >= 2, String(narrow));
  assert.deepEqual(decadeTicks(0, 1, 100), []);
  // Drawn as the logarithms: decades to 1e300 as exponents.
  assert.deepEqual(exponentTicks(-5, 300, 200), [0, 50, 100, 150, 200, 250, 300]);
  assert.deepEqual(exponentTicks(-5.5, 1.2, 400), [-5, -4, -3, -2, -1, 0, 1]);
  // The change chart of a laptop's screen: 8 decades in 130 pixels, each
  // labelled (a label is 12 pixels high).
  assert.deepEqual(exponentTicks(-7, 0, 130), [-7, -6, -5, -4, -3, -2, -1, 0]);
});

test('values that span many decades go on a signed logarithmic scale, with ticks on both sides', () => {
  assert.equal(valueScale([2.25, 0.91, 2.0, 1.0]), 'linear');
  assert.equal(valueScale([1, -1, 1e100, -1e100, 1e300]), 'asinh');
  // Doubling for 30 sweeps: the last values dwarf the rest.
  assert.equal(valueScale(Array.from({ length: 31 }, (_, k) => 2 ** k)), 'asinh');
  // Values that pass near 0 on their way to ±30 read well on a linear axis.
  assert.equal(valueScale([-29.7, -19.5, -9.2, 0.0001, 0.9, 10.8, 20.6, 30.4, -0.00002]), 'linear');
  assert.equal(valueScale([0, 0, null]), 'linear');
  // Linear near 0 (1e-300 and 0 stand together), logarithmic beyond.
  for (const value of [0, 1, -1, 2.25, -1e300, 1e300, 1e-300, 0.00001]) {
    assert.ok(Math.abs(signedLogInverse(signedLog(value)) - value) <= Math.abs(value) * 1e-10 + 1e-16, String(value));
  }
  assert.ok(signedDecadeTicks(-Infinity, Infinity, 300).length > 2);
  assert.equal(signedLog(-999), -3);
  const ticks = signedDecadeTicks(-1e300, 1e300, 400);
  assert.ok(ticks.includes(0) && ticks.includes(1e300) && ticks.includes(-1e300), String(ticks));
  assert.ok(ticks.length <= Math.floor(400 / LabelSpacing), String(ticks.length));
  // Values to 1e300 on a short axis: decades that read well, to the top.
  for (const pixels of [100, 150, 220]) {
    const decades = signedDecadeTicks(-1e300, 1e300, pixels).map((tick) => Math.round(Math.log10(Math.abs(tick))));
    assert.ok(
      decades.includes(300) && decades.every((decade) => decade === -Infinity || decade % 50 === 0),
      `${pixels}: ${decades}`,
    );
  }
  assert.deepEqual(linearTicks(-30, 35, 120), [-20, 0, 20]);
  assert.deepEqual(linearTicks(0.9, 2.3, 200), [1, 1.2, 1.4, 1.6, 1.8, 2, 2.2]);
  assert.deepEqual(sweepTicks(6, 400), [1, 2, 3, 4, 5, 6]);
  assert.deepEqual(sweepTicks(101, 400), [1, 20, 40, 60, 80, 100]);
  assert.deepEqual(sweepTicks(101, 500), [1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100]);
});

// The contrast of two colours, as the accessibility guidelines define it.
function contrast(one, other) {
  const luminance = (hex) => {
    const [r, g, b] = [1, 3, 5]
      .map((at) => parseInt(hex.slice(at, at + 2), 16) / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(one), luminance(other)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// The page's own background, which the charts are drawn over (they have
// none of their own).
async function pageBackground() {
  const css = await readFile(join(pagePath, 'src/page/page.css'), 'utf8');
  return css.match(/:root \{[^}]*\sbackground: (#[0-9a-f]{6});/)[1];
}

test("every line of the charts stands at least 3:1 against the page's background, their labels 4.5:1, and the unknowns differ in dash too", async () => {
  const background = await pageBackground();
  assert.equal(background, '#f6f6f3');
  for (const colour of [
    ...UnknownColours,
    ComparedColour,
    DifferenceColour,
    MetColour,
    ToleranceColour,
    ...Object.values(FactorChartColours),
  ]) {
    assert.ok(contrast(colour, background) >= 3, `${colour}: ${contrast(colour, background).toFixed(2)}`);
  }
  for (const colour of [...Object.values(StopLabelColours), BestLabelColour]) {
    assert.ok(contrast(colour, background) >= 4.5, `${colour}: ${contrast(colour, background).toFixed(2)}`);
  }
  assert.equal(new Set(UnknownColours).size, 7);
  assert.equal(new Set(UnknownDashes.map(String)).size, 7);
  // The terminal's text, standard error's red included, on its black.
  for (const colour of [TerminalTheme.foreground, TerminalTheme.red]) {
    assert.ok(
      contrast(colour, TerminalTheme.background) >= 4.5,
      `${colour}: ${contrast(colour, TerminalTheme.background).toFixed(2)}`,
    );
  }
});
