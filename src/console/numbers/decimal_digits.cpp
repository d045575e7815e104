#include "console/numbers/decimal_digits.h"

#include "console/numbers/binary_double.h"
#include "console/numbers/exact_significant_digits.h"
#include "console/numbers/scaled_rounding.h"

namespace {

constexpr std::uint64_t SmallestSignificand = IntegerPowersOfTen[IntermediateSignificantDigits - 1];
constexpr std::uint64_t SignificandLimit = IntegerPowersOfTen[IntermediateSignificantDigits];

}  // namespace

// The magnitude lies in [2^(e + 63), 2^(e + 64)) for its normalized
// exponent e, so its decimal exponent k (10^k <= magnitude < 10^(k + 1)) is
// floor((e + 64) x log10(2)) or one less. Scaled by 10^(17 - k) it has 18
// digits before the point; the first guess of k gives 17 or 18 of them, and
// with 17 the scaling is taken once more with the next power. A computed
// integer part one short of 10^17 (possible with a cut-off power) takes the
// second scaling too, which then rounds up to 10^18: the carry.
DecimalDigits SignificantDigits(double magnitude) {
  if (magnitude == 0) return {0, 1 - IntermediateSignificantDigits};
  const NormalizedDouble value = NormalizeDouble(magnitude);
  std::int32_t decimalExponent = DecimalExponentOfPowerOfTwo(value.exponent + 64);
  ScaledRounding scaled = RoundScaledValue(value, IntermediateSignificantDigits - 1 - decimalExponent);
  if (scaled.integerPart < SmallestSignificand) {
    --decimalExponent;
    scaled = RoundScaledValue(value, IntermediateSignificantDigits - 1 - decimalExponent);
  }
  if (!scaled.decided) return ExactSignificantDigits(magnitude);
  if (scaled.nearest == SignificandLimit)
    return {SmallestSignificand, decimalExponent + 2 - IntermediateSignificantDigits};
  return {scaled.nearest, decimalExponent + 1 - IntermediateSignificantDigits};
}

// 10^17 is exact in the table: the product and its fraction are exact.
DecimalDigits FixedPointDigits(double magnitude) {
  if (magnitude == 0) return {0, -IntermediateFixedDecimals};
  return {RoundScaledValue(NormalizeDouble(magnitude), IntermediateFixedDecimals).nearest, -IntermediateFixedDecimals};
}
