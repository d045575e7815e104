// A number as the page's Portuguese text writes it: significant digits,
// the decimal comma, no trailing zeros, and a power of ten for the very
// large and the very small, and the minus sign (U+2212), which screen
// readers read as a sign.
//
//   portugueseNumber(0.0717967697)     '0,0718'
//   portugueseNumber(1.0717967697, 5)  '1,0718'
//   portugueseNumber(-2.5e-7)          '−2,5 × 10^−7'
//   portugueseNumber(Infinity)         '∞'

export function portugueseNumber(value, significant = 4) {
  if (Number.isNaN(value)) return 'indefinido';
  if (!Number.isFinite(value)) return value < 0 ? '−∞' : '∞';
  const text = String(Number(value.toPrecision(significant)));
  const [mantissa, exponent] = text.split('e');
  const decimal = mantissa.replace('.', ',').replace('-', '−');
  return exponent === undefined ? decimal : `${decimal} × 10^${String(Number(exponent)).replace('-', '−')}`;
}
