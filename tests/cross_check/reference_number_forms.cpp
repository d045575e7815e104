/*
 * Turns doubles into decimal digits and text character by character, with std::to_chars as the
 * source of the digits. A magnitude is printed into a local buffer and parsed into
 * CharacterDigits, then either folded into an integer significand and exponent or rounded in place
 * and laid out as text. The formatters take the sign from the original value's sign bit, so
 * negative zero keeps its minus. Their text is rounded twice: by to_chars, then half away from
 * zero on the digits it gave.
 */
#include "cross_check/reference_number_forms.h"

#include <charconv>
#include <cmath>

namespace reference {
namespace {

// Digits as characters: the value is 0.d1 d2 d3 ... x 10^pointPosition.
struct CharacterDigits {
  static constexpr std::int32_t Capacity = 24;
  char digits[Capacity];
  std::int32_t count = 0;
  std::int32_t pointPosition = 0;

  // Positions outside the stored digits read as '0', so the layout loops may run past what
  // rounding left.
  char DigitAt(std::int32_t index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// Reads the text std::to_chars writes for a non-negative finite double,
// "ddd.ddd" or "d.ddde+xx".
CharacterDigits ParseDigits(const char* first, const char* last) {
  CharacterDigits number;
  bool pointSeen = false;
  const char* cursor = first;
  for (; cursor != last && *cursor != 'e'; ++cursor) {
    if (*cursor == '.') {
      pointSeen = true;
    } else if (number.count < CharacterDigits::Capacity) {
      number.digits[number.count++] = *cursor;
      // Leading zeros count too: "0.05" gives digits 005 and pointPosition 1.
      if (!pointSeen) ++number.pointPosition;
    }
  }
  if (cursor == last) return number;
  ++cursor;  // past 'e'
  const bool negativeExponent = *cursor == '-';
  ++cursor;  // past the exponent's sign, which to_chars always writes
  std::int32_t exponent = 0;
  for (; cursor != last; ++cursor) exponent = exponent * 10 + (*cursor - '0');
  number.pointPosition += negativeExponent ? -exponent : exponent;
  return number;
}

CharacterDigits DigitsInForm(double magnitude, std::chars_format form, std::int32_t precision) {
  char text[32];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, magnitude, form, precision);
  return ParseDigits(text, result.ptr);
}

CharacterDigits CharacterSignificantDigits(double magnitude) {
  return DigitsInForm(magnitude, std::chars_format::scientific, IntermediateSignificantDigits - 1);
}

CharacterDigits CharacterFixedPointDigits(double magnitude) {
  return DigitsInForm(magnitude, std::chars_format::fixed, IntermediateFixedDecimals);
}

DecimalDigits AsInteger(const CharacterDigits& number) {
  DecimalDigits integer;
  for (std::int32_t index = 0; index < number.count; ++index) {
    integer.significand = integer.significand * 10 + static_cast<std::uint64_t>(number.digits[index] - '0');
  }
  // "1.25e+02" parses to digits 125 with pointPosition 3, giving significand 125 and exponent 0.
  integer.exponent = number.pointPosition - number.count;
  return integer;
}

void RoundHalfAwayFromZero(CharacterDigits& number, std::int32_t keptCount) {
  if (keptCount >= number.count) return;
  if (keptCount < 0) {
    number.count = 0;
    return;
  }
  // The first dropped digit alone decides, so 0.125 kept to two decimals becomes 0.13.
  const bool roundsUp = number.digits[keptCount] >= '5';
  number.count = keptCount;
  if (!roundsUp) return;
  std::int32_t index = keptCount - 1;
  while (index >= 0 && number.digits[index] == '9') {
    number.digits[index] = '0';
    --index;
  }
  if (index >= 0) {
    ++number.digits[index];
    return;
  }
  // Each kept digit was a 9, so the carry needs a new leading digit: 9.96 kept to two digits
  // becomes digit 1 with pointPosition 2, which is 10.
  number.digits[0] = '1';
  number.count = 1;
  ++number.pointPosition;
}

void AppendExponent(std::string& text, std::int32_t exponent) {
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  std::int32_t magnitude = exponent < 0 ? -exponent : exponent;
  char digits[4];
  // Filled from the right to keep leading zeros: 12 gives "E+0012".
  for (std::int32_t index = 3; index >= 0; --index) {
    digits[index] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  text.append(digits, 4);
}

std::string ScientificText(double value, std::int32_t significantDigits) {
  CharacterDigits number = CharacterSignificantDigits(std::fabs(value));
  RoundHalfAwayFromZero(number, significantDigits);
  std::string text;
  text += std::signbit(value) ? '-' : ' ';
  text += number.DigitAt(0);
  text += '.';
  for (std::int32_t index = 1; index < significantDigits; ++index) text += number.DigitAt(index);
  // The stored form is 0.d1d2..., the text d1.d2..., hence one less.
  AppendExponent(text, number.pointPosition - 1);
  return text;
}

}  // namespace

DecimalDigits SignificantDigits(double magnitude) { return AsInteger(CharacterSignificantDigits(magnitude)); }

DecimalDigits FixedPointDigits(double magnitude) { return AsInteger(CharacterFixedPointDigits(magnitude)); }

std::string FormatFixed(double value, std::int32_t decimals) {
  const double magnitude = std::fabs(value);
  // This form puts a space before a non-negative value, unlike the fixed layout below.
  if (magnitude >= 0x1p120) return ScientificText(value, 2);
  const std::int32_t places = decimals < 0 ? 0 : decimals > 64 ? 64 : decimals;
  CharacterDigits number =
      magnitude < 10.0 ? CharacterFixedPointDigits(magnitude) : CharacterSignificantDigits(magnitude);
  // The digits before the point plus the wanted decimals are kept; 123.456 to one decimal keeps 3
  // + 1.
  RoundHalfAwayFromZero(number, number.pointPosition + places);

  std::string text;
  if (std::signbit(value)) text += '-';
  // Place 0 is the units digit, 1 the tens, -1 the first decimal.
  auto digitAtPlace = [&number](std::int32_t place) { return number.DigitAt(number.pointPosition - 1 - place); };
  // Read after rounding, since a carry can add an integer digit, as when 9.99 becomes 10.0.
  std::int32_t place = number.pointPosition > 1 ? number.pointPosition - 1 : 0;
  for (; place >= 0; --place) text += digitAtPlace(place);
  if (places == 0) return text;
  text += '.';
  for (place = -1; place >= -places; --place) text += digitAtPlace(place);
  return text;
}

std::string FormatReal(double value) { return ScientificText(value, 15); }

}  // namespace reference
