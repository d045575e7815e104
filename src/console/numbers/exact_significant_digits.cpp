// TEMPORARY: until BigInteger lands.
#include "console/numbers/exact_significant_digits.h"

#include <charconv>

DecimalDigits ExactSignificantDigits(double magnitude) {
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
  DecimalDigits number;
  const char* cursor = text;
  for (; *cursor != 'e'; ++cursor)
    if (*cursor != '.') number.significand = number.significand * 10 + static_cast<std::uint64_t>(*cursor - '0');
  ++cursor;
  const bool negative = *cursor++ == '-';
  std::int32_t exponent = 0;
  for (; cursor != result.ptr; ++cursor) exponent = exponent * 10 + (*cursor - '0');
  number.exponent = (negative ? -exponent : exponent) - 17;
  return number;
}
