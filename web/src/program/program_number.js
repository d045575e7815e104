// The text to type for a double so that the program stores exactly that
// double again: the program reads a decimal with a 64-bit mantissa and
// rounds it to a double when it stores it, so a decimal that JavaScript
// reads as the double may still, rounded twice, give its neighbour.
//
//   programNumberText(0.1)         '0.1'
//   programNumberText(-0)          '-0'
//   programNumberText(Infinity)    '1e6000'   (a power of ten of 5120 or more)
//   programNumberText(2 ** -1074)  '5e-324'
//
// The shortest decimal that names the double is taken when it is safe, else
// the first of 17, 18, ... significant digits that is: a decimal d is safe
// for the double x when |d − x| < (g/2)(1 − 2⁻¹¹), g the gap from x to its
// neighbour on d's side. Then the 64-bit rounding of d, which moves it by at
// most g·2⁻¹² (the 64-bit spacing there is at most g·2⁻¹¹), stays strictly
// within g/2 of x, and the rounding to double gives x. Beyond the largest
// double the gap is that of the last binade, so the text never overflows.

// The longest number the program reads whole.
const TokenLimit = 64;

// x's magnitude as m · 2^e (BigInts and a number), exactly.
function binaryOf(magnitude) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, magnitude);
  const bits = view.getBigUint64(0);
  const exponentBits = Number((bits >> 52n) & 0x7ffn);
  const fraction = bits & ((1n << 52n) - 1n);
  if (exponentBits === 0) return { m: fraction, e: -1074 };
  return { m: fraction | (1n << 52n), e: exponentBits - 1075 };
}

// The double next to `magnitude` (positive, finite) upward or downward.
function neighbour(magnitude, upward) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, magnitude);
  view.setBigUint64(0, view.getBigUint64(0) + (upward ? 1n : -1n));
  return view.getFloat64(0);
}

// A rational as [numerator, denominator], both BigInt, the denominator positive.
function rationalOfBinary({ m, e }) {
  return e >= 0 ? [m << BigInt(e), 1n] : [m, 1n << BigInt(-e)];
}

function rationalOfDecimal(text) {
  const [mantissa, exponent = '0'] = text.toLowerCase().split('e');
  const [whole, fraction = ''] = mantissa.replace(/^[+-]/, '').split('.');
  const digits = BigInt(`${whole}${fraction}` || '0');
  const power = Number(exponent) - fraction.length;
  return power >= 0 ? [digits * 10n ** BigInt(power), 1n] : [digits, 10n ** BigInt(-power)];
}

// The gap from `magnitude` to its neighbour upward or downward, exactly.
function gapOf(magnitude, upward) {
  const here = rationalOfBinary(binaryOf(magnitude));
  const next = neighbour(magnitude, upward);
  if (!Number.isFinite(next)) {
    // Past the largest double: the spacing of its binade.
    return rationalOfBinary({ m: 1n, e: binaryOf(magnitude).e });
  }
  const there = rationalOfBinary(binaryOf(next));
  const [a, b] = upward ? [there, here] : [here, there];
  return [a[0] * b[1] - b[0] * a[1], a[1] * b[1]];
}

// Whether the program, reading `text`, stores exactly `magnitude` (both of one sign).
function readsBackAs(text, magnitude) {
  const [dn, dd] = rationalOfDecimal(text);
  const [xn, xd] = rationalOfBinary(binaryOf(magnitude));
  const difference = dn * xd - xn * dd;
  if (difference === 0n) return true;
  const upward = difference > 0n;
  const [gn, gd] = gapOf(magnitude, upward);
  // |d − x| < g · (2¹¹ − 1) / 2¹², with |d − x| = |difference| / (dd · xd).
  const distance = upward ? difference : -difference;
  return distance * gd * 4096n < gn * 2047n * dd * xd;
}

/**
 * @param {number} value
 * @returns {string}
 */
export function programNumberText(value) {
  if (Object.is(value, -0)) return '-0';
  if (value === 0) return '0';
  if (!Number.isFinite(value)) return value < 0 ? '-1e6000' : '1e6000';
  const sign = value < 0 ? '-' : '';
  const magnitude = Math.abs(value);
  const candidates = [String(magnitude)];
  for (let digits = 17; digits <= 40; ++digits) candidates.push(magnitude.toPrecision(digits));
  const text = candidates.find(
    (candidate) => (sign + candidate).length <= TokenLimit && readsBackAs(candidate, magnitude),
  );
  if (text === undefined) throw new RangeError(`no decimal of at most ${TokenLimit} characters reads back as ${value}`);
  return sign + text;
}
