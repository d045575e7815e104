#include "console/numbers/decimal_digits.h"

#include <charconv>
#include <system_error>

namespace {

// Reads the text std::to_chars writes for a non-negative finite double,
// "ddd.ddd" or "d.ddde+xx", into digits and the position of the point.
DecimalDigits ParseDigits(const char* first, const char* last) {
  DecimalDigits number;
  bool pointSeen = false;
  const char* cursor = first;
  for (; cursor != last && *cursor != 'e'; ++cursor) {
    if (*cursor == '.') {
      pointSeen = true;
    } else if (number.count < DecimalDigits::Capacity) {
      number.digits[number.count++] = *cursor;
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

DecimalDigits DigitsInForm(double magnitude, std::chars_format form, std::int32_t precision) {
  // Longest text: "d." + 17 digits + "e-324", or "d." + 17 decimals.
  char text[32];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, magnitude, form, precision);
  return ParseDigits(text, result.ptr);
}

}  // namespace

DecimalDigits SignificantDigits(double magnitude) {
  return DigitsInForm(magnitude, std::chars_format::scientific, IntermediateSignificantDigits - 1);
}

DecimalDigits FixedPointDigits(double magnitude) {
  return DigitsInForm(magnitude, std::chars_format::fixed, IntermediateFixedDecimals);
}

void RoundHalfAwayFromZero(DecimalDigits& number, std::int32_t keptCount) {
  if (keptCount >= number.count) return;
  if (keptCount < 0) {
    number.count = 0;
    return;
  }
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
  // Every kept digit was 9 (or none was kept): the value is now a power of ten.
  number.digits[0] = '1';
  number.count = 1;
  ++number.pointPosition;
}
