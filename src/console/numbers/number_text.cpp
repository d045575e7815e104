#include "console/numbers/number_text.h"

#include <array>
#include <cmath>
#include <cstring>

#include "console/numbers/decimal_digits.h"
#include "console/numbers/decimal_writer.h"

namespace {

// 2^120: from this magnitude on, the fixed form gives way to the exponent form.
constexpr double FixedFormLimit = 0x1p120;
constexpr std::int32_t ExponentFormSignificantDigits = 2;
constexpr std::int32_t RealFormSignificantDigits = 15;

// Every text fits the buffer with the 7 bytes of room the digit writers
// need past it: the longest, the fixed form of a magnitude just below 2^120
// with 64 decimals, is "-", 37 integer digits, "." and 64 places, 103 in all.
// The writers below fill the buffer through a cursor and return the cursor
// past what they wrote; each form fills one NumberText, returned as it is.
static_assert(1 + 37 + 1 + MaxFixedDecimals + 7 <= NumberTextCapacity);

// The largest decimal exponent a real form writes: that of the smallest
// subnormal, 4.9 x 10^-324 (DBL_MAX, 1.8 x 10^308, has 308).
constexpr std::int32_t LargestExponent = 324;

// The exponent's four digits, leading zeros included, for every exponent
// from 0 to LargestExponent: one copy of four bytes where the exponent is
// written.
constexpr std::array<std::array<char, 4>, LargestExponent + 1> ExponentDigits = [] {
  std::array<std::array<char, 4>, LargestExponent + 1> table{};
  for (std::size_t exponent = 0; exponent < table.size(); ++exponent) {
    std::size_t rest = exponent;
    for (std::size_t index = 4; index-- > 0; rest /= 10) table[exponent][index] = static_cast<char>('0' + rest % 10);
  }
  return table;
}();

char* WriteInfinity(char* cursor, bool negative) {
  std::memcpy(cursor, negative ? "-Inf" : "+Inf", 4);
  return cursor + 4;
}

// Blank or "-", d.ddd with `significantDigits` digits rounded half away from
// zero, "E", the exponent's sign and the exponent in four digits: the real
// form and the exponent form of the fixed writer.
template <std::int32_t significantDigits>
char* WriteScientific(char* cursor, double value) {
  DecimalDigits number = SignificantDigits(std::fabs(value));
  RoundHalfAwayFromZero(number, number.exponent + IntermediateSignificantDigits - significantDigits);
  // A carry out of the first digit leaves 10^significantDigits: one digit more.
  if (number.significand == IntegerPowersOfTen[significantDigits]) {
    number.significand = IntegerPowersOfTen[significantDigits - 1];
    ++number.exponent;
  }
  // Zero has exponent 1 - significantDigits too, and so writes E+0000.
  const std::int32_t exponent = number.exponent + significantDigits - 1;

  *cursor++ = std::signbit(value) ? '-' : ' ';
  cursor = WriteDigitsWithPoint(cursor, number.significand, significantDigits);
  *cursor++ = 'E';
  *cursor++ = exponent < 0 ? '-' : '+';
  std::memcpy(cursor, ExponentDigits[static_cast<std::size_t>(exponent < 0 ? -exponent : exponent)].data(), 4);
  return cursor + 4;
}

// The rounded digits in fixed notation: the integer digits (at least one),
// then the point and `decimals` places when there are any, the places past
// the digits written as 0. The number's exponent is at least -decimals.
char* WriteFixedDigits(char* cursor, const DecimalDigits& number, std::int32_t decimals) {
  if (number.exponent >= 0) {
    cursor = WriteDigits(cursor, number.significand, DecimalLength(number.significand));
    cursor = WriteZeros(cursor, number.exponent);
    if (decimals == 0) return cursor;
    *cursor++ = '.';
    return WriteZeros(cursor, decimals);
  }
  const std::int32_t placesWithDigits = -number.exponent;
  const std::uint64_t unit = IntegerPowersOfTen[placesWithDigits];
  const std::uint64_t integerPart = DivideByPowerOfTen(number.significand, placesWithDigits);
  cursor = WriteDigits(cursor, integerPart, DecimalLength(integerPart));
  *cursor++ = '.';
  cursor = WriteDigits(cursor, number.significand - integerPart * unit, placesWithDigits);
  return WriteZeros(cursor, decimals - placesWithDigits);
}

// "-" whenever the sign bit is set, then the digits: the fixed form of a
// finite magnitude below 2^120.
char* WriteFixed(char* cursor, double value, std::int32_t decimals) {
  const double magnitude = std::fabs(value);
  // Below 10 the intermediate keeps 17 decimals, above it 18 significant digits.
  DecimalDigits number = magnitude < 10.0 ? FixedPointDigits(magnitude) : SignificantDigits(magnitude);
  RoundHalfAwayFromZero(number, -decimals);
  if (std::signbit(value)) *cursor++ = '-';
  return WriteFixedDigits(cursor, number, decimals);
}

std::int32_t ClampDecimals(std::int32_t decimals) {
  if (decimals < 0) return 0;
  return decimals > MaxFixedDecimals ? MaxFixedDecimals : decimals;
}

void SetLength(NumberText& text, const char* end) { text.length = static_cast<std::size_t>(end - text.chars); }

}  // namespace

NumberText FormatInteger(std::int64_t value) {
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  NumberText text;
  char* cursor = text.chars;
  if (value < 0) *cursor++ = '-';
  SetLength(text, WriteDigits(cursor, magnitude, DecimalLength(magnitude)));
  return text;
}

NumberText FormatFixed(double value, std::int32_t decimals) {
  NumberText text;
  if (std::isinf(value)) {
    SetLength(text, WriteInfinity(text.chars, std::signbit(value)));
  } else if (std::fabs(value) >= FixedFormLimit) {
    SetLength(text, WriteScientific<ExponentFormSignificantDigits>(text.chars, value));
    text.fillsField = false;
  } else {
    SetLength(text, WriteFixed(text.chars, value, ClampDecimals(decimals)));
  }
  return text;
}

NumberText FormatReal(double value) {
  NumberText text;
  if (std::isinf(value)) {
    SetLength(text, WriteInfinity(text.chars, std::signbit(value)));
  } else {
    SetLength(text, WriteScientific<RealFormSignificantDigits>(text.chars, value));
  }
  return text;
}
