// The decimal digits of a non-negative double that every real form starts
// from, and their rounding half away from zero at the last place shown.
//
// The intermediate holds 18 significant digits (SignificantDigits) or, for a
// magnitude below 10 in the fixed form, 17 decimals (FixedPointDigits): the
// exact binary value rounded once there, to nearest, an exact tie to the
// even digit; the final rounding then works on those digits alone, half
// away from zero. Both are exact for every finite double, from the
// smallest subnormal to DBL_MAX.
// Example: SignificantDigits(0.03125) is 312500000000000000 x 10^-19;
// RoundHalfAwayFromZero(digits, -4) leaves 313 x 10^-4, that is 0.0313.
// SignificantDigits(2^-26), 2^-26 being 1.490116119384765625 x 10^-8, is
// the tie 149011611938476562.5 x 10^-25 taken to the even
// 149011611938476562 x 10^-25.
#pragma once

#include <cstdint>

#include "console/numbers/integer_powers_of_ten.h"

inline constexpr std::int32_t IntermediateSignificantDigits = 18;
inline constexpr std::int32_t IntermediateFixedDecimals = 17;

// The value significand x 10^exponent, the significand of at most 18 digits.
struct DecimalDigits {
  std::uint64_t significand = 0;
  std::int32_t exponent = 0;

  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// The finite, non-negative `magnitude` to 18 significant digits: the
// significand from 10^17 to 10^18 - 1, or zero with exponent -17 for zero.
DecimalDigits SignificantDigits(double magnitude);

// The finite, non-negative `magnitude`, below 10, to 17 decimals: exponent
// -17 and a significand below 10^18 (one integer digit, possibly 0, then the
// decimals).
DecimalDigits FixedPointDigits(double magnitude);

// Rounds to a multiple of 10^place, half away from zero: the kept digits go
// up by one unit in their last place when the first dropped digit is 5 or
// more, and the exponent becomes `place`. A carry may leave one digit more
// than before (999 x 10^-3 to the place 0 gives 1 x 10^0); a `place` at or
// below the exponent changes nothing.
constexpr void RoundHalfAwayFromZero(DecimalDigits& number, std::int32_t place) {
  if (place <= number.exponent) return;
  const std::int32_t droppedDigits = place - number.exponent;
  number.exponent = place;
  // At most 18 digits: dropping 20 or more leaves less than half a unit.
  if (droppedDigits >= 20) {
    number.significand = 0;
    return;
  }
  // Below 10^18 + 5 x 10^18, within the divisor's range.
  number.significand = DivideByPowerOfTen(number.significand + IntegerPowersOfTen[droppedDigits] / 2, droppedDigits);
}
