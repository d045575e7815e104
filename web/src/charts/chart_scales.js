// The axes of the charts: where their ticks stand and how they read, for
// any system, a diverging one (values to 1e300) included.
//
// The charts draw a logarithmic axis as a linear one of the logarithms (a
// value v stands at log10(v), and a signed one at signedLog(v)), so that
// values to 1e300 keep their ticks (uPlot labels no axis whose values run
// past 17 digits).
//
// - decadeTicks(min, max, pixels): the powers of ten of a logarithmic
//   axis from below min to above max, every one when each has `spacing`
//   pixels (LabelSpacing, room for a 12-pixel label), else every second,
//   fifth, tenth... so the labels never crowd:
//   decadeTicks(1e-6, 10, 200) is 1e-6, 1e-5, ..., 10.
// - exponentTicks(low, high, pixels): the same as exponents: -6, ..., 1.
// - signedLog(v) = sign(v) log10(1 + |v|), and signedLogInverse: linear near
//   0, logarithmic on both sides.
// - valueScale(values): 'linear', or 'asinh' (a signed logarithm, linear
//   near 0) when the largest magnitude is more than a thousand times the
//   median one: a linear axis would show the largest values alone
//   (1, 1e100, 1e200, 1e300), where values that pass near 0 on their way
//   (-30 to 30) read well on it.
// - signedDecadeTicks(min, max, pixels): for the signed logarithm, 0 and
//   ±powers of ten, thinned the same way.
// - linearTicks(min, max, pixels): round values 1, 2 or 5 times a power of
//   ten apart, as many as have room: linearTicks(-30, 35, 120) is -20, 0, 20.
// - sweepTicks(sweeps, pixels): whole sweeps, 1, 2, 5, 10, 20 or 50 apart.

// The least distance between the labels of an axis: a 12-pixel label and a gap.
export const LabelSpacing = 16;

// Up to 150 and 300, for values to 1e300: 10¹⁵⁰, 10³⁰⁰.
const DecadeSteps = [1, 2, 5, 10, 20, 25, 50, 100, 150, 300];

function stepFor(count, pixels, spacing) {
  const room = Math.max(1, Math.floor(pixels / spacing));
  return DecadeSteps.find((step) => Math.ceil(count / step) <= room) ?? Math.ceil(count / room);
}

/**
 * @param {number} min
 * @param {number} max
 * @returns {{ low: number, high: number }} the decades, as exponents
 */
export function decadeRange(min, max) {
  const low = Math.floor(Math.log10(min));
  const high = Math.max(low + 1, Math.ceil(Math.log10(max)));
  return { low, high };
}

/**
 * @param {number} low
 * @param {number} high
 * @param {number} pixels
 * @param {number} [spacing]
 * @returns {number[]} exponents
 */
export function exponentTicks(low, high, pixels, spacing = LabelSpacing) {
  if (!Number.isFinite(low) || !Number.isFinite(high)) return [];
  const first = Math.ceil(low);
  const last = Math.floor(high);
  const step = stepFor(last - first + 1, pixels, spacing);
  const ticks = [];
  for (let exponent = Math.ceil(first / step) * step; exponent <= last; exponent += step) ticks.push(exponent + 0);
  return ticks;
}

/**
 * @param {number} min
 * @param {number} max
 * @param {number} pixels
 * @param {number} [spacing]
 * @returns {number[]}
 */
export function decadeTicks(min, max, pixels, spacing = LabelSpacing) {
  if (!(min > 0) || !(max > 0) || !Number.isFinite(min) || !Number.isFinite(max)) return [];
  const { low, high } = decadeRange(min, max);
  return exponentTicks(low, high, pixels, spacing).map((exponent) => 10 ** exponent);
}

/**
 * @param {number} value
 * @returns {number}
 */
export function signedLog(value) {
  return Math.sign(value) * Math.log10(1 + Math.abs(value));
}

/**
 * @param {number} position
 * @returns {number}
 */
export function signedLogInverse(position) {
  return Math.sign(position) * (10 ** Math.abs(position) - 1);
}

/**
 * @param {(number | null)[]} values
 * @returns {'linear' | 'asinh'}
 */
export function valueScale(values) {
  const magnitudes = values
    .filter(
      /** @type {(value: number | null) => value is number} */ ((value) => value !== null && Number.isFinite(value)),
    )
    .map(Math.abs)
    .sort((a, b) => a - b);
  if (magnitudes.length === 0) return 'linear';
  const median = magnitudes[Math.floor(magnitudes.length / 2)];
  const largest = magnitudes[magnitudes.length - 1];
  return largest > 1000 * median ? 'asinh' : 'linear';
}

/**
 * @param {number} min
 * @param {number} max
 * @param {number} pixels
 * @param {number} [spacing]
 * @returns {number[]}
 */
export function signedDecadeTicks(min, max, pixels, spacing = LabelSpacing) {
  // At most the largest power of ten a double holds.
  const magnitude = Math.min(Math.max(Math.abs(min), Math.abs(max), 1), 1e308);
  const high = Math.ceil(Math.log10(magnitude));
  const sides = (min < 0 ? 1 : 0) + (max > 0 ? 1 : 0);
  const step = stepFor(sides * (high + 1) + 1, pixels, spacing);
  const ticks = [0];
  // 10^0 stands too close to 0 to be labelled beside it unless the axis
  // spans few decades.
  const lowest = high > 4 ? 1 : 0;
  for (let exponent = high; exponent >= lowest; exponent -= 1) {
    if (exponent % step !== 0) continue;
    if (max > 0) ticks.push(10 ** exponent);
    if (min < 0) ticks.unshift(-(10 ** exponent));
  }
  return ticks.filter((tick) => tick >= min && tick <= max).sort((a, b) => a - b);
}

/**
 * @param {number} sweeps
 * @param {number} pixels
 * @param {number} [spacing]
 * @returns {number[]}
 */
export function sweepTicks(sweeps, pixels, spacing = 40) {
  const room = Math.max(1, Math.floor(pixels / spacing));
  const step = [1, 2, 5, 10, 20, 50].find((candidate) => Math.ceil(sweeps / candidate) <= room) ?? 50;
  const ticks = [];
  for (let sweep = step === 1 ? 1 : step; sweep <= sweeps; sweep += step) ticks.push(sweep);
  if (step > 1) ticks.unshift(1);
  return ticks;
}

/**
 * @param {number} min
 * @param {number} max
 * @param {number} pixels
 * @param {number} [spacing]
 * @returns {number[]}
 */
export function linearTicks(min, max, pixels, spacing = 24) {
  if (!Number.isFinite(min) || !Number.isFinite(max) || max <= min) return Number.isFinite(min) ? [min] : [];
  // The smallest step that keeps `spacing` pixels between ticks.
  const rough = ((max - min) * spacing) / Math.max(pixels, spacing);
  const power = 10 ** Math.floor(Math.log10(rough));
  const step = /** @type {number} */ (
    [1, 2, 5, 10].map((factor) => factor * power).find((candidate) => candidate >= rough)
  );
  const ticks = [];
  for (let k = Math.ceil(min / step); k * step <= max; ++k) ticks.push(Number((k * step).toPrecision(12)));
  return ticks;
}
