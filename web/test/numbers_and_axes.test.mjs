// Numbers as the page writes them, the axes' ticks for any system, and the
// charts' colours against their background.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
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
import { UnknownDashes } from '../src/charts/convergence_plot.js';
import { formatNumber } from '../src/common/number_format.js';
import { pagePath } from './support/paths.mjs';

test('numbers have a decimal comma, enough digits and never a hundred characters', () => {
  /** @type {[number, number | undefined, string][]} */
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

// page.css's colours: the custom properties of its :root (its comments left
// out), by name, each var() in them replaced by what it names.
async function pageColours() {
  const css = await readFile(join(pagePath, 'src/page/page.css'), 'utf8');
  const root = css.match(/:root \{([^}]*)\}/)[1].replace(/\/\*[^]*?\*\//g, '');
  const declared = Object.fromEntries(
    [...root.matchAll(/(--[\w-]+):\s*([^;]+);/g)].map(([, name, value]) => [name, value.trim()]),
  );
  const resolved = (value) => value.replace(/var\((--[\w-]+)\)/g, (_, name) => resolved(declared[name]));
  return Object.fromEntries(Object.entries(declared).map(([name, value]) => [name, resolved(value)]));
}

// The custom properties the page's modules read colours from, as written
// in them ('--chart-met'; `--chart-unknown-${n}` as '--chart-unknown-'),
// but for those they set themselves (setProperty('--terminal-width', ...)).
async function coloursRead() {
  const sourceDir = join(pagePath, 'src');
  const files = (await readdir(sourceDir, { recursive: true })).filter((file) => file.endsWith('.js'));
  const texts = await Promise.all(files.map((file) => readFile(join(sourceDir, file), 'utf8')));
  return new Set(
    texts.flatMap((text) =>
      [...text.matchAll(/(?<!setProperty\()['`](--(?:page|chart|plane|terminal|surface)[\w-]*)/g)].map(
        ([, name]) => name,
      ),
    ),
  );
}

test("every line of the charts stands at least 3:1 against the page's background, their labels 4.5:1, the unknowns differ in dash too, and the plane's colours stand out on its white", async () => {
  const colours = await pageColours();
  const background = colours['--page-background'];
  assert.equal(background, '#f6f6f3');
  const ofCharts = Object.keys(colours).filter((name) => name.startsWith('--chart-'));
  const labels = ofCharts.filter((name) => name.startsWith('--chart-label-'));
  const lines = ofCharts.filter((name) => !labels.includes(name));
  assert.deepEqual([lines.length, labels.length], [11, 2]);
  for (const name of ofCharts) {
    const ratio = contrast(colours[name], background);
    assert.ok(ratio >= (labels.includes(name) ? 4.5 : 3), `${name} ${colours[name]}: ${ratio.toFixed(2)}`);
  }
  const unknowns = Array.from({ length: 7 }, (_, k) => colours[`--chart-unknown-${k + 1}`]);
  assert.equal(new Set(unknowns).size, 7, String(unknowns));
  assert.equal(new Set(UnknownDashes.map(String)).size, 7);
  // "Passo a passo"'s plane, on the white it is drawn on.
  const plane = Object.keys(colours).filter((name) => name.startsWith('--plane-'));
  assert.equal(plane.length, 6);
  for (const name of plane) {
    const ratio = contrast(colours[name], colours['--surface']);
    assert.ok(ratio >= (name === '--plane-text' ? 4.5 : 3), `${name} ${colours[name]}: ${ratio.toFixed(2)}`);
  }
  // The terminal's text, standard error's red included, on its black.
  for (const name of ['--terminal-text', '--terminal-error']) {
    const ratio = contrast(colours[name], colours['--terminal-background']);
    assert.ok(ratio >= 4.5, `${name} ${colours[name]}: ${ratio.toFixed(2)}`);
  }
});

test('every colour the modules read is one page.css declares', async () => {
  const declared = Object.keys(await pageColours());
  const read = [...(await coloursRead())];
  assert.ok(read.includes('--chart-met') && read.includes('--terminal-text'), String(read));
  for (const name of read) {
    assert.ok(
      name.endsWith('-') ? declared.some((property) => property.startsWith(name)) : declared.includes(name),
      `${name} is not in page.css`,
    );
  }
});
