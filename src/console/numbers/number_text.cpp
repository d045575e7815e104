#include "console/numbers/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "console/arithmetic/integer_powers.h"
#include "console/numbers/decimal_writer.h"
#include "console/numbers/digit_generator.h"
#include "console/numbers/real_form_digits.h"

namespace {

// 2^120: from this magnitude on, the fixed form gives way to the exponent form.
constexpr double FixedFormLimit = 0x1p120;
constexpr std::int32_t ExponentFormSignificantDigits = 2;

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
  std::copy_n(negative ? "-Inf" : "+Inf", 4, cursor);
  return cursor + 4;
}

// "E", the exponent's sign and its four digits. The sign and the magnitude
// come from the exponent's bits, with no branch: its sign is as hard to
// foresee as the values written.
char* WriteExponent(char* cursor, std::int32_t exponent) {
  static_assert('-' == '+' + 2);
  const std::int32_t negativeMask = exponent >> 31;  // -1 below zero, else 0
  *cursor++ = 'E';
  *cursor++ = static_cast<char>('+' - 2 * negativeMask);
  std::memcpy(cursor, ExponentDigits[static_cast<std::size_t>((exponent ^ negativeMask) - negativeMask)].data(), 4);
  return cursor + 4;
}

// Blank or "-", d.d with two significant digits rounded half away from
// zero, then the exponent: the exponent form of the fixed writer.
char* WriteTwoDigitScientific(char* cursor, double value) {
  DecimalDigits number = SignificantDigits(std::fabs(value));
  RoundHalfAwayFromZero(number, number.exponent + IntermediateSignificantDigits - ExponentFormSignificantDigits);
  // A carry out of the first digit leaves 100: one digit more.
  if (number.significand == 100) {
    number.significand = 10;
    ++number.exponent;
  }
  *cursor++ = std::signbit(value) ? '-' : ' ';
  cursor = WriteDigitsWithPoint(cursor, number.significand, ExponentFormSignificantDigits);
  return WriteExponent(cursor, number.exponent + ExponentFormSignificantDigits - 1);
}

// Blank or "-", d.dddddddddddddd with 15 significant digits rounded half
// away from zero (real_form_digits.h), then the exponent: the real form. The
// kept digits K, in groups of 3, 4, 4 and 4, are floor(K / 10^12) and
// floor(K / 10^8), floor(K / 10^4), K each modulo 10^4: three divisions by
// constants that need not wait for each other.
char* WriteRealForm(char* cursor, double value) {
  static_assert(RealFormSignificantDigits == 3 + 4 + 4 + 4, "the digits are written in groups of 3, 4, 4 and 4");
  constexpr std::uint64_t GroupUnit = 10000;
  const DecimalDigits number = RealFormDigits(std::fabs(value));
  const std::uint64_t kept = number.significand;
  const std::int32_t exponent = number.exponent + RealFormSignificantDigits - 1;
  const std::uint64_t aboveFourthGroup = kept / IntegerPowersOfTen[4];
  const std::uint64_t aboveThirdGroup = kept / IntegerPowersOfTen[8];
  const std::uint64_t firstGroup = kept / IntegerPowersOfTen[12];
  const std::uint64_t secondGroup = aboveThirdGroup - firstGroup * GroupUnit;
  const std::uint64_t thirdGroup = aboveFourthGroup - aboveThirdGroup * GroupUnit;
  const std::uint64_t fourthGroup = kept - aboveFourthGroup * GroupUnit;
  // One word holds "0" and digits 1 to 7, the lowest byte first, the other
  // digits 8 to 15: digit 1 goes before the point, digits 2 to 7 after it.
  const std::uint64_t firstSeven = LaneDigitCharacters(firstGroup | (secondGroup << 32));
  const std::uint64_t lastEight = LaneDigitCharacters(thirdGroup | (fourthGroup << 32));

  cursor[0] = std::signbit(value) ? '-' : ' ';
  cursor[1] = static_cast<char>(firstSeven >> 8);
  StoreWord(cursor + 2, ((firstSeven >> 16) << 8) | '.');
  StoreWord(cursor + 9, lastEight);
  return WriteExponent(cursor + 17, exponent);
}

// The intermediate in fixed notation with `decimals` places: the integer
// digits (at least one), then the point and the places when there are any,
// the places past the intermediate's digits written as 0. Where it has more
// places, it is rounded half away from zero at the last place shown: with
// d digits dropped, the sum S = significand + 10^d / 2 gives the kept digits
// floor(S / 10^d), and the integer part straight from S as
// floor(S / 10^(places with digits + d)), with no wait for the first
// quotient. The intermediate's exponent is from -17 up.
char* WriteFixedDigits(char* cursor, const DecimalDigits& number, std::int32_t decimals) {
  if (number.exponent >= 0) {
    cursor = WriteDigits(cursor, number.significand, DecimalLength(number.significand));
    cursor = WriteZeros(cursor, number.exponent);
    if (decimals == 0) return cursor;
    *cursor++ = '.';
    return WriteZeros(cursor, decimals);
  }
  const std::int32_t placesInNumber = -number.exponent;
  const std::int32_t placesWithDigits = placesInNumber < decimals ? placesInNumber : decimals;
  const std::int32_t droppedDigits = placesInNumber - placesWithDigits;
  const std::uint64_t roundingSum = number.significand + IntegerPowersOfTen[droppedDigits] / 2;
  const std::uint64_t integerPart = DivideByPowerOfTen(roundingSum, placesInNumber);
  cursor = WriteDigits(cursor, integerPart, DecimalLength(integerPart));
  if (decimals == 0) return cursor;
  *cursor++ = '.';
  const std::uint64_t keptDigits = DivideByPowerOfTen(roundingSum, droppedDigits);
  cursor = WriteDigits(cursor, keptDigits - integerPart * IntegerPowersOfTen[placesWithDigits], placesWithDigits);
  return WriteZeros(cursor, decimals - placesWithDigits);
}

// "-" whenever the sign bit is set, then the digits: the fixed form of a
// finite magnitude below 2^120.
char* WriteFixed(char* cursor, double value, std::int32_t decimals) {
  const double magnitude = std::fabs(value);
  // Below 10 the intermediate keeps 17 decimals, above it 18 significant digits.
  const DecimalDigits number = magnitude < 10.0 ? FixedPointDigits(magnitude) : SignificantDigits(magnitude);
  // The minus goes in, and the cursor past it only for a negative value:
  // no branch on a sign as hard to foresee as the values.
  *cursor = '-';
  cursor += std::signbit(value) ? 1 : 0;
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
    SetLength(text, WriteTwoDigitScientific(text.chars, value));
    text.fillsField = false;
  } else {
    SetLength(text, WriteFixed(text.chars, value, ClampDecimals(decimals)));
  }
  return text;
}

char* PutRealField(char* out, double value) {
  if (std::isinf(value)) [[unlikely]] {
    std::fill_n(out, RealTextLength - 4, ' ');
    return WriteInfinity(out + (RealTextLength - 4), std::signbit(value));
  }
  return WriteRealForm(out, value);
}

NumberText FormatReal(double value) {
  NumberText text;
  if (std::isinf(value)) {
    SetLength(text, WriteInfinity(text.chars, std::signbit(value)));
  } else {
    SetLength(text, WriteRealForm(text.chars, value));
  }
  return text;
}
