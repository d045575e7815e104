#include "console/numbers/exact_significant_digits.h"

#include <bit>

#include "console/arithmetic/big_integer.h"
#include "console/arithmetic/binary_double.h"
#include "console/arithmetic/integer_powers.h"
#include "console/arithmetic/nearest_even.h"

namespace {

constexpr std::uint32_t NineDigitsUnit = 1000000000;
constexpr std::uint64_t SignificandLimit = IntegerPowersOfTen[IntermediateSignificantDigits];

// The value as the exact fraction numerator / denominator.
struct Fraction {
  BigInteger numerator;
  BigInteger denominator;
};

// magnitude x 10^power, exactly.
void AssignScaled(Fraction& scaled, const BinaryDouble& binary, std::int32_t power) {
  scaled.numerator.AssignUInt64(binary.mantissa);
  scaled.denominator.AssignUInt64(1);
  if (binary.exponent >= 0) {
    scaled.numerator.ShiftLeft(binary.exponent);
  } else {
    scaled.denominator.ShiftLeft(-binary.exponent);
  }
  if (power >= 0) {
    scaled.numerator.MultiplyByPowerOfTen(power);
  } else {
    scaled.denominator.MultiplyByPowerOfTen(-power);
  }
}

bool AtLeastTenToThe18(const Fraction& scaled) {
  BigInteger limit(scaled.denominator);
  limit.MultiplyByPowerOfTen(IntermediateSignificantDigits);
  return BigInteger::Compare(scaled.numerator, limit) >= 0;
}

}  // namespace

// The magnitude m x 2^e lies in [2^(b - 1), 2^b) for b = e + bit length of m,
// so its decimal exponent k is floor((b - 1) x log10(2)) or one more. Scaled
// by 10^(17 - k) it lies in [10^17, 10^18): a quotient of 18 digits, taken
// in two divisions of 9 digits (BigInteger divides with a quotient below
// 2^32), and a remainder compared with half the denominator.
DecimalDigits ExactSignificantDigits(double magnitude) {
  if (magnitude == 0) return {0, 1 - IntermediateSignificantDigits};
  const BinaryDouble binary = DecomposeDouble(magnitude);
  const auto bitLength = static_cast<std::int32_t>(std::bit_width(binary.mantissa)) + binary.exponent;
  std::int32_t decimalExponent = DecimalExponentOfPowerOfTwo(bitLength - 1);

  Fraction scaled;
  AssignScaled(scaled, binary, IntermediateSignificantDigits - 1 - decimalExponent);
  if (AtLeastTenToThe18(scaled)) {
    ++decimalExponent;
    scaled.denominator.MultiplyByUInt64(10);
  }

  BigInteger billionths(scaled.denominator);
  billionths.MultiplyByUInt64(NineDigitsUnit);
  const std::uint64_t firstNine = scaled.numerator.DivideKeepingRemainder(billionths);
  const std::uint64_t lastNine = scaled.numerator.DivideKeepingRemainder(scaled.denominator);
  std::uint64_t significand = firstNine * NineDigitsUnit + lastNine;

  // The remainder against half the denominator: twice the one against the
  // other.
  const int twiceRemainderOrder = BigInteger::PlusCompare(scaled.numerator, scaled.numerator, scaled.denominator);
  if (RoundsUpToEven(significand, DroppedByOrder(twiceRemainderOrder))) ++significand;
  if (significand == SignificandLimit)
    return {SignificandLimit / 10, decimalExponent + 2 - IntermediateSignificantDigits};
  return {significand, decimalExponent + 1 - IntermediateSignificantDigits};
}
