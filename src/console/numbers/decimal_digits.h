// The decimal digits of a non-negative double, taken through the
// intermediate string every real form starts from, and their rounding half
// away from zero at the last place shown.
//
// The intermediate holds 18 significant digits (SignificantDigits) or, for a
// magnitude below 10 in the fixed form, 17 decimals (FixedPointDigits): the
// exact binary value rounded once there, the final rounding then working on
// those digits alone. Positions past the stored digits read as '0'.
// Example: SignificantDigits(0.03125) holds "312500000000000000" with
// pointPosition -1 (0.03125 = 0.3125 x 10^-1); RoundHalfAwayFromZero(digits, 3)
// leaves "313" with pointPosition -1, that is 0.0313.
#pragma once

#include <cstdint>

inline constexpr std::int32_t IntermediateSignificantDigits = 18;
inline constexpr std::int32_t IntermediateFixedDecimals = 17;

struct DecimalDigits {
  static constexpr std::int32_t Capacity = 24;

  // '0' to '9'; the value is 0.d1 d2 d3 ... x 10^pointPosition, so
  // pointPosition counts the digits in front of the decimal point.
  char digits[Capacity];
  std::int32_t count = 0;
  std::int32_t pointPosition = 0;

  // The digit at `index` (0 is the first stored one); '0' outside them.
  char DigitAt(std::int32_t index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// The finite, non-negative `magnitude` to 18 significant digits, rounded to
// nearest. Zero gives eighteen zeros with pointPosition 1.
DecimalDigits SignificantDigits(double magnitude);

// The finite, non-negative `magnitude`, below 10, to 17 decimals, rounded to
// nearest: one integer digit (possibly 0), then the 17 decimals, with
// pointPosition 1.
DecimalDigits FixedPointDigits(double magnitude);

// Keeps the first `keptCount` digits, rounding half away from zero: the
// kept digits go up by one unit in their last place when the first dropped
// digit is 5 or more. A carry out of the first digit leaves "1" and raises
// pointPosition. A `keptCount` below 0 leaves no digits (the value rounds
// to zero); one at or beyond `count` changes nothing.
void RoundHalfAwayFromZero(DecimalDigits& number, std::int32_t keptCount);
