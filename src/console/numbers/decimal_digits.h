// The decimal digits every real form starts from, as an integer and a
// power of ten, and their rounding half away from zero at the last place
// shown.
//
// The digit generator (digit_generator.h) gives the intermediate: 18
// significant digits, or 17 decimals for a magnitude below 10 in the fixed
// form, the exact binary value rounded once there. The final rounding then
// works on those digits alone, half away from zero.
// Example: the intermediate of 0.03125 is 312500000000000000 x 10^-19;
// RoundHalfAwayFromZero(digits, -4) leaves 313 x 10^-4, that is 0.0313.
#pragma once

#include <cstdint>

#include "console/arithmetic/integer_powers.h"
#include "console/numbers/divide_by_power_of_ten.h"

inline constexpr std::int32_t IntermediateSignificantDigits = 18;
inline constexpr std::int32_t IntermediateFixedDecimals = 17;

// The value significand x 10^exponent, the significand of at most 18 digits.
struct DecimalDigits {
  std::uint64_t significand = 0;
  std::int32_t exponent = 0;

  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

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
