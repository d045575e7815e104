// Numbers as the page writes them, in Portuguese: a decimal comma, and
// enough significant digits that no value that matters shows as 0, but
// never a hundred characters. (The terminal keeps the program's own forms.)
//
//   formatNumber(2.25)          "2,25"
//   formatNumber(0.000012345)   "1,2345 × 10⁻⁵"
//   formatNumber(1e300)         "1 × 10³⁰⁰"
//   formatNumber(-Infinity)     "−∞"
//   formatNumber(2.000001004693934, 15)   "2,00000100469393"
//
// Between 0.0001 and a million a plain form; beyond, a mantissa and a
// power of ten. `digits` is the most significant digits shown (6 unless
// given; 15 gives the digits of the program's trace lines).

const Superscripts = { '-': '⁻', 0: '⁰', 1: '¹', 2: '²', 3: '³', 4: '⁴', 5: '⁵', 6: '⁶', 7: '⁷', 8: '⁸', 9: '⁹' };
const Minus = '−';

/**
 * @param {number} integer
 * @returns {string}
 */
export function superscript(integer) {
  return String(integer)
    .split('')
    .map((character) => Superscripts[character])
    .join('');
}

// 10 to the power `exponent`, as written: "10⁻⁴".
/**
 * @param {number} exponent
 * @returns {string}
 */
export function powerOfTen(exponent) {
  return `10${superscript(exponent)}`;
}

// The digits are the value's own, rounded once at the last digit shown, as
// the program rounds them (toPrecision works on the exact binary value;
// a formatter that starts from the shortest decimal would round twice).
function plain(magnitude, digits) {
  let text = magnitude.toPrecision(digits);
  if (text.includes('e')) text = String(Number(text));
  if (text.includes('.')) text = text.replace(/0+$/, '').replace(/\.$/, '');
  return text.replace('.', ',');
}

/**
 * @param {number} value
 * @param {number} [digits] significant digits
 * @returns {string}
 */
export function formatNumber(value, digits = 6) {
  if (Number.isNaN(value)) return '—';
  if (value === Infinity) return '∞';
  if (value === -Infinity) return `${Minus}∞`;
  if (value === 0) return '0';
  const sign = value < 0 ? Minus : '';
  const magnitude = Math.abs(value);
  // (A value just below a million can round up to it.)
  if (magnitude >= 1e-4 && Number(magnitude.toPrecision(digits)) < 1e6) return sign + plain(magnitude, digits);
  // toExponential gives the rounded mantissa with its own exponent, carry included.
  const [mantissa, exponent] = magnitude.toExponential(digits - 1).split('e');
  const trimmed = mantissa.includes('.') ? mantissa.replace(/0+$/, '').replace(/\.$/, '') : mantissa;
  return `${sign}${trimmed.replace('.', ',')} × ${powerOfTen(Number(exponent))}`;
}
