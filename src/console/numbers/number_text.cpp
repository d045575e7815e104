#include "console/numbers/number_text.h"

#include <charconv>
#include <cmath>

#include "console/numbers/decimal_digits.h"

namespace {

// 2^120: from this magnitude on, the fixed form gives way to the exponent form.
constexpr double FixedFormLimit = 0x1p120;
constexpr std::int32_t ExponentFormSignificantDigits = 2;
constexpr std::int32_t RealFormSignificantDigits = 15;
constexpr std::int32_t ExponentDigits = 4;

// Every text fits the buffer: the longest, the fixed form of a magnitude just
// below 2^120 with 64 decimals, is "-", 37 integer digits, "." and 64 places.
void Append(NumberText& text, char character) { text.chars[text.length++] = character; }

NumberText InfinityText(bool negative) {
  NumberText text;
  Append(text, negative ? '-' : '+');
  Append(text, 'I');
  Append(text, 'n');
  Append(text, 'f');
  return text;
}

// The program never writes a NaN (every operation that would make one is a
// fault); should one arrive, it is named rather than shown as a number.
NumberText NanText() {
  NumberText text;
  Append(text, 'N');
  Append(text, 'a');
  Append(text, 'n');
  return text;
}

// "E", the exponent's sign and the exponent in four digits with leading zeros.
void AppendExponent(NumberText& text, std::int32_t exponent) {
  Append(text, 'E');
  Append(text, exponent < 0 ? '-' : '+');
  std::int32_t magnitude = exponent < 0 ? -exponent : exponent;
  char digits[ExponentDigits];
  for (std::int32_t index = ExponentDigits - 1; index >= 0; --index) {
    digits[index] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  for (char digit : digits) Append(text, digit);
}

// Blank or "-", d.ddd with `significantDigits` digits rounded half away from
// zero, then the exponent: the real form and the exponent form of the fixed
// writer.
NumberText ScientificText(double value, std::int32_t significantDigits) {
  DecimalDigits number = SignificantDigits(std::fabs(value));
  RoundHalfAwayFromZero(number, significantDigits);

  NumberText text;
  Append(text, std::signbit(value) ? '-' : ' ');
  Append(text, number.DigitAt(0));
  Append(text, '.');
  for (std::int32_t index = 1; index < significantDigits; ++index) Append(text, number.DigitAt(index));
  AppendExponent(text, number.pointPosition - 1);
  return text;
}

// The rounded digits in fixed notation: the integer digits, then the point
// and `decimals` places when there are any. No leading zero can appear: the
// digits of a magnitude below 10 start at the units place, those of a larger
// one with a non-zero digit.
void AppendFixedDigits(NumberText& text, const DecimalDigits& number, std::int32_t decimals) {
  // The digit for the place 10^place sits at index pointPosition - 1 - place.
  auto digitAtPlace = [&number](std::int32_t place) { return number.DigitAt(number.pointPosition - 1 - place); };
  std::int32_t place = number.pointPosition > 1 ? number.pointPosition - 1 : 0;
  for (; place >= 0; --place) Append(text, digitAtPlace(place));
  if (decimals == 0) return;
  Append(text, '.');
  for (place = -1; place >= -decimals; --place) Append(text, digitAtPlace(place));
}

std::int32_t ClampDecimals(std::int32_t decimals) {
  if (decimals < 0) return 0;
  return decimals > MaxFixedDecimals ? MaxFixedDecimals : decimals;
}

}  // namespace

NumberText FormatInteger(std::int64_t value) {
  NumberText text;
  const std::to_chars_result result = std::to_chars(text.chars, text.chars + NumberTextCapacity, value);
  text.length = static_cast<std::size_t>(result.ptr - text.chars);
  return text;
}

NumberText FormatFixed(double value, std::int32_t decimals) {
  if (std::isnan(value)) return NanText();
  if (std::isinf(value)) return InfinityText(std::signbit(value));
  const double magnitude = std::fabs(value);
  if (magnitude >= FixedFormLimit) {
    NumberText text = ScientificText(value, ExponentFormSignificantDigits);
    text.fillsField = false;
    return text;
  }

  const std::int32_t places = ClampDecimals(decimals);
  // Below 10 the intermediate keeps 17 decimals, above it 18 significant digits.
  DecimalDigits number = magnitude < 10.0 ? FixedPointDigits(magnitude) : SignificantDigits(magnitude);
  RoundHalfAwayFromZero(number, number.pointPosition + places);

  NumberText text;
  if (std::signbit(value)) Append(text, '-');
  AppendFixedDigits(text, number, places);
  return text;
}

NumberText FormatReal(double value) {
  if (std::isnan(value)) return NanText();
  if (std::isinf(value)) return InfinityText(std::signbit(value));
  return ScientificText(value, RealFormSignificantDigits);
}
