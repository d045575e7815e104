#include "console/numbers/decimal_digits.h"

#include "console/numbers/binary_double.h"
#include "console/numbers/exact_significant_digits.h"
#include "console/numbers/powers_of_ten.h"
#include "console/numbers/scaled_rounding.h"

namespace {

constexpr std::uint64_t SmallestSignificand = IntegerPowersOfTen[IntermediateSignificantDigits - 1];
constexpr std::uint64_t SignificandLimit = IntegerPowersOfTen[IntermediateSignificantDigits];

// The decimal exponent k of the magnitude m x 2^e (m from 2^63 up), with
// 10^k <= m x 2^e < 10^(k + 1). The binade [2^(e + 63), 2^(e + 64)) starts
// at the power of two with decimal exponent j = floor((e + 63) x log10(2)),
// so k is j, or j + 1 when 10^(j + 1) lies in the binade at or below the
// magnitude. It lies in the binade when its tabulated exponent is e - 64;
// then, with M its tabulated mantissa and d < 1 the part cut off (0 for an
// exact power), the magnitude reaches it when m x 2^64 >= M + d: when m
// exceeds M's upper half, or equals it with nothing below (M's lower half
// zero and the power exact).
std::int32_t DecimalExponent(NormalizedDouble value) {
  const std::int32_t binadeExponent = DecimalExponentOfPowerOfTwo(value.exponent + 63);
  const std::int32_t next = binadeExponent + 1;
  if (PowerOfTenBinaryExponent(next) != value.exponent - 64) return binadeExponent;
  const PowerOfTen& power = TruncatedPowerOfTen(next);
  const bool exact = next >= 0 && next <= MaxExactPower;
  const bool reaches = value.mantissa > power.high || (value.mantissa == power.high && power.low == 0 && exact);
  return reaches ? next : binadeExponent;
}

}  // namespace

// Scaled by 10^(17 - k) for its decimal exponent k, the magnitude lies in
// [10^17, 10^18): 18 digits before the point. Rounding may carry it to
// 10^18 (the digits 100000000000000000 of the next exponent); a product the
// fast path cannot decide goes to the exact slow path.
DecimalDigits SignificantDigits(double magnitude) {
  if (magnitude == 0) return {0, 1 - IntermediateSignificantDigits};
  const NormalizedDouble value = NormalizeDouble(magnitude);
  const std::int32_t decimalExponent = DecimalExponent(value);
  const ScaledRounding scaled = RoundScaledValue(value, IntermediateSignificantDigits - 1 - decimalExponent);
  if (!scaled.decided) return ExactSignificantDigits(magnitude);
  if (scaled.nearest == SignificandLimit) {
    return {SmallestSignificand, decimalExponent + 2 - IntermediateSignificantDigits};
  }
  return {scaled.nearest, decimalExponent + 1 - IntermediateSignificantDigits};
}

// 10^17 is exact in the table: the product and its fraction are exact.
DecimalDigits FixedPointDigits(double magnitude) {
  if (magnitude == 0) return {0, -IntermediateFixedDecimals};
  return {RoundScaledValue(NormalizeDouble(magnitude), IntermediateFixedDecimals).nearest, -IntermediateFixedDecimals};
}
