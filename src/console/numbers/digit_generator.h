// The digit generator: the decimal intermediate of a non-negative double,
// exact for every finite double, from the smallest subnormal to DBL_MAX.
//
// SignificantDigits gives 18 significant digits, FixedPointDigits (for a
// magnitude below 10 in the fixed form) 17 decimals: the exact binary value
// rounded once there, to nearest, an exact tie to the even digit. Both take
// the 128-bit fast path (scaled_rounding.h); the rare product it cannot
// decide goes to the exact slow path (exact_significant_digits.h). Defined
// here, inline, as the number forms call them for every number written.
// Example: SignificantDigits(0.03125) is 312500000000000000 x 10^-19, and
// SignificantDigits(2^-26), 2^-26 being 1.490116119384765625 x 10^-8, is
// the tie 149011611938476562.5 x 10^-25 taken to the even
// 149011611938476562 x 10^-25.
#pragma once

#include <cstdint>

#include "console/arithmetic/binary_double.h"
#include "console/arithmetic/integer_powers.h"
#include "console/arithmetic/powers_of_ten.h"
#include "console/numbers/decimal_digits.h"
#include "console/numbers/exact_significant_digits.h"
#include "console/numbers/scaled_rounding.h"

namespace digit_generator_detail {

inline constexpr std::uint64_t SmallestSignificand = IntegerPowersOfTen[IntermediateSignificantDigits - 1];
inline constexpr std::uint64_t SignificandLimit = IntegerPowersOfTen[IntermediateSignificantDigits];

// The decimal exponent k of the magnitude m x 2^e (m from 2^63 up), with
// 10^k <= m x 2^e < 10^(k + 1). The binade [2^(e + 63), 2^(e + 64)) starts
// at the power of two with decimal exponent j = floor((e + 63) x log10(2)),
// so k is j, or j + 1 when 10^(j + 1) lies in the binade at or below the
// magnitude. It lies in the binade when its tabulated exponent is e - 64;
// then, with M its tabulated mantissa and d < 1 the part cut off (0 for an
// exact power), the magnitude reaches it when m x 2^64 >= M + d: when m
// exceeds M's upper half, or equals it with nothing below (M's lower half
// zero and the power exact).
inline std::int32_t DecimalExponent(NormalizedDouble value) {
  const std::int32_t binadeExponent = DecimalExponentOfPowerOfTwo(value.exponent + 63);
  const std::int32_t next = binadeExponent + 1;
  if (PowerOfTenBinaryExponent(next) != value.exponent - 64) return binadeExponent;
  const PowerOfTen& power = TabulatedPowerOfTen(next);
  const bool exact = next >= 0 && next <= MaxExactPower;
  const bool reaches = value.mantissa > power.high || (value.mantissa == power.high && power.low == 0 && exact);
  return reaches ? next : binadeExponent;
}

}  // namespace digit_generator_detail

// The finite, non-negative `magnitude` to 18 significant digits: the
// significand from 10^17 to 10^18 - 1, or zero with exponent -17 for zero.
//
// Scaled by 10^(17 - k) for its decimal exponent k, the magnitude lies in
// [10^17, 10^18): 18 digits before the point. Rounding may carry it to
// 10^18 (the digits 100000000000000000 of the next exponent); a product the
// fast path cannot decide goes to the exact slow path. (Always inlined:
// every real form runs through it.)
[[gnu::always_inline]] inline DecimalDigits SignificantDigits(double magnitude) {
  using digit_generator_detail::SignificandLimit;
  using digit_generator_detail::SmallestSignificand;
  if (magnitude == 0) return {0, 1 - IntermediateSignificantDigits};
  const NormalizedDouble value = NormalizeDouble(magnitude);
  const std::int32_t decimalExponent = digit_generator_detail::DecimalExponent(value);
  const ScaledRounding scaled = RoundScaledValue(value, IntermediateSignificantDigits - 1 - decimalExponent);
  if (!scaled.decided) return ExactSignificantDigits(magnitude);
  if (scaled.nearest == SignificandLimit) {
    return {SmallestSignificand, decimalExponent + 2 - IntermediateSignificantDigits};
  }
  return {scaled.nearest, decimalExponent + 1 - IntermediateSignificantDigits};
}

// The finite, non-negative `magnitude`, below 10, to 17 decimals: exponent
// -17 and a significand below 10^18 (one integer digit, possibly 0, then the
// decimals). 10^17 is exact in the table: the product and its fraction are
// exact.
inline DecimalDigits FixedPointDigits(double magnitude) {
  if (magnitude == 0) return {0, -IntermediateFixedDecimals};
  return {RoundScaledValue(NormalizeDouble(magnitude), IntermediateFixedDecimals).nearest, -IntermediateFixedDecimals};
}
