// The 15 significant digits of the real form, rounded from the 18-digit
// intermediate half away from zero, by one product where that decides and
// from the intermediate itself where it may not.
//
// For a magnitude v with decimal exponent k, let z = v x 10^(14 - k), from
// 10^14 to below 10^15, n = floor(z) and f = z - n. The intermediate is
// D = 1000 n + N with N = nearest-even(1000 f), from 0 to 1000, and its
// rounding at the 15th digit keeps n + 1 exactly when N >= 500: when
// 1000 f >= 499.5, whose tie goes to the even 500, that is when f >= 0.4995.
// One product with the tabulated power gives n and the first 64 bits of f,
// short of the true f by less than two units of their last bit
// (SplitScaledValue); where those two units may straddle 0.4995 the digits
// are taken from D, as the exact path does for every value.
// Example: 1/3 = 0.333333333333333314829616256247...; z is
// 333333333333333.314..., f below 0.4995, so the digits are
// 333333333333333 with exponent -15, the text 3.33333333333333E-0001. And
// 2^-22 = 2.384185791015625 x 10^-7: z is 238418579101562.5, f = 0.5, so
// 238418579101563.
#pragma once

#include <cstdint>

#include "console/arithmetic/binary_double.h"
#include "console/arithmetic/integer_powers.h"
#include "console/numbers/decimal_digits.h"
#include "console/numbers/digit_generator.h"
#include "console/numbers/scaled_rounding.h"

inline constexpr std::int32_t RealFormSignificantDigits = 15;

// ceil(0.4995 x 2^64): 0.4995 x 2^64 = 2^60 x 999 / 125 is no integer, so
// a fraction of 64 bits reaches 0.4995 from this one on.
inline constexpr std::uint64_t RealFormRoundingThreshold = 9214148664817921033U;

// `fraction` is f's first 64 bits, in units of 2^-64, with the true f from
// there to less than two units above. The kept digits go up from the
// threshold on; they stay where even two units more are below 0.4995, up
// to three units short of the threshold. The two fractions between are
// undecided.
constexpr bool RealFormRoundsUp(std::uint64_t fraction) { return fraction >= RealFormRoundingThreshold; }
constexpr bool RealFormRoundingUndecided(std::uint64_t fraction) {
  return fraction - (RealFormRoundingThreshold - 2) < 2;
}

// The 18-digit intermediate rounded at the 15th digit, half away from zero:
// floor((D + 500) / 1000). The exact path, and the reference of the short one.
inline DecimalDigits RealFormDigitsFromIntermediate(double magnitude) {
  constexpr std::int32_t DroppedDigits = IntermediateSignificantDigits - RealFormSignificantDigits;
  const DecimalDigits number = SignificantDigits(magnitude);
  const std::uint64_t kept =
      (number.significand + IntegerPowersOfTen[DroppedDigits] / 2) / IntegerPowersOfTen[DroppedDigits];
  // A carry out of the first digit: 10^15, that is 10^14 of the next exponent.
  if (kept == IntegerPowersOfTen[RealFormSignificantDigits]) {
    return {IntegerPowersOfTen[RealFormSignificantDigits - 1], number.exponent + DroppedDigits + 1};
  }
  return {kept, number.exponent + DroppedDigits};
}

// The finite, non-negative `magnitude` to the real form's 15 significant
// digits: the significand from 10^14 to 10^15 - 1 and the exponent of its
// last digit, a carry taken into the exponent (9.999999999999998 gives
// 10^14 x 10^-13); zero gives 0 x 10^-14, whose first digit has exponent 0.
[[gnu::always_inline]] inline DecimalDigits RealFormDigits(double magnitude) {
  constexpr std::int32_t LastDigit = RealFormSignificantDigits - 1;
  if (magnitude == 0) return {0, -LastDigit};
  const NormalizedDouble value = NormalizeDouble(magnitude);
  const std::int32_t decimalExponent = digit_generator_detail::DecimalExponent(value);
  const ScaledParts scaled = SplitScaledValue(value, LastDigit - decimalExponent);
  if (RealFormRoundingUndecided(scaled.fraction)) [[unlikely]]
    return RealFormDigitsFromIntermediate(magnitude);
  // Added, not branched on: whether f reaches 0.4995 is as hard to foresee
  // as the values written.
  const std::uint64_t kept = scaled.integerPart + (RealFormRoundsUp(scaled.fraction) ? 1 : 0);
  if (kept == IntegerPowersOfTen[RealFormSignificantDigits]) {
    return {IntegerPowersOfTen[LastDigit], decimalExponent + 1 - LastDigit};
  }
  return {kept, decimalExponent - LastDigit};
}
