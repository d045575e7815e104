#include "console/arithmetic/decimal_to_extended.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "console/arithmetic/big_integer.h"
#include "console/arithmetic/decimal_digit_run.h"
#include "console/arithmetic/integer_powers.h"
#include "console/arithmetic/nearest_even.h"
#include "console/arithmetic/powers_of_ten.h"
#include "console/arithmetic/wide_multiply.h"

namespace {

// A value is significand x 2^unitExponent. A normal significand has its top
// bit set; a subnormal one is below 2^63 with the unit 2^-16445.
struct Rounded {
  std::uint64_t significand = 0;
  int unitExponent = 0;
};

constexpr int SubnormalUnitExponent = -16445;
// 2^64 x 2^16320 is the first magnitude beyond the largest finite value.
constexpr int OverflowUnitExponent = 16321;
// The biased exponent of a significand with unit 2^q is q + 16446.
constexpr int UnitExponentBias = ExtendedExponentBias + 63;

// Powers of ten sure to be out of range whatever the digits: a value of n
// digits x 10^e lies in [10^(n + e - 1), 10^(n + e)). 10^4933 is beyond the
// largest finite value (1.19e4932) and half its unit; 10^-4951 is below half
// the smallest subnormal, 2^-16446 = 1.82e-4951.
constexpr std::int64_t OverflowingMagnitude = 4933;
constexpr std::int64_t VanishingMagnitude = -4951;

// The fast path: up to 19 digits (below 2^64) and a power of ten whose
// factor 5^k fits in 64 bits.
constexpr std::size_t FastPathDigits = LargestPowerOfTenIn64Bits;
constexpr int FastPathPowerOfTen = LargestPowerOfFiveIn64Bits;

// The approximate step reads at most 38 digits: 10^38 < 2^128.
constexpr std::size_t ApproximatedDigits = 38;

// How far below the value its approximation may lie, in units of the
// approximation's last bit. The approximation m of v ~ 2^128 units is
// truncated four times, each time by a relative error below 10^-37 (the
// digits beyond the 38th) or 2^-127 (the table's power of ten and the two
// products): v - m < 2^128 x (10^-37 + 3 x 2^-127) < 34.1 + 6. A value
// whose dropped bits lie within this much of a halfway point is decided
// exactly.
constexpr std::uint64_t ApproximationError = 64;
// The powers of ten below the table's step are exact in it.
static_assert(WidePowerStep - 1 <= MaxExactPower);

Rounded RoundUp(Rounded truncated) {
  if (truncated.significand == ~std::uint64_t{0}) return {std::uint64_t{1} << 63, truncated.unitExponent + 1};
  return {truncated.significand + 1, truncated.unitExponent};
}

Rounded RoundToEven(Rounded truncated, DroppedPart dropped) {
  return RoundsUpToEven(truncated.significand, dropped) ? RoundUp(truncated) : truncated;
}

DecimalConversion Compose(bool negative, Rounded value) {
  const std::uint16_t sign = negative ? ExtendedSignMask : 0;
  if (value.significand == 0) return {{0, sign}, false};
  if (value.unitExponent >= OverflowUnitExponent)
    return {{std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | ExtendedExponentMask)}, true};
  const bool normal = (value.significand >> 63) != 0;
  assert(normal || value.unitExponent == SubnormalUnitExponent);
  const int biasedExponent = normal ? value.unitExponent + UnitExponentBias : 0;
  return {{value.significand, static_cast<std::uint16_t>(sign | biasedExponent)}, false};
}

// ---- The fast path: exact 64-bit operands, one wide operation.

// value x 2^exponent (value non-zero) to 64 significant bits.
Rounded RoundWide(UInt128Parts value, int exponent) {
  if (value.high == 0) {
    const int padding = std::countl_zero(value.low);
    return {value.low << padding, exponent - padding};
  }
  const int excess = static_cast<int>(std::bit_width(value.high));  // 1 to 63: the product is below 2^127
  const std::uint64_t kept = (value.high << (64 - excess)) | (value.low >> excess);
  const std::uint64_t dropped = value.low & ((std::uint64_t{1} << excess) - 1);
  const std::uint64_t half = std::uint64_t{1} << (excess - 1);
  return RoundToEven({kept, exponent + excess}, CompareWithHalf(dropped, half));
}

// digits x 10^k = (digits x 5^k) x 2^k, 0 <= k <= 27.
Rounded FastProduct(std::uint64_t digits, int k) { return RoundWide(Multiply64x64(digits, IntegerPowersOfFive[k]), k); }

// digits / 10^k = (digits / 5^k) x 2^-k, 1 <= k <= 27: both operands are
// normalised to their top bit, so that the quotient has exactly 64 bits and
// the remainder tells the rounding.
Rounded FastQuotient(std::uint64_t digits, int k) {
  const int digitsShift = std::countl_zero(digits);
  const std::uint64_t numerator = digits << digitsShift;
  const int divisorShift = std::countl_zero(IntegerPowersOfFive[k]);
  const std::uint64_t divisor = IntegerPowersOfFive[k] << divisorShift;
  // numerator / divisor lies in [1/2, 2): scaled by 2^63 or 2^64 it is a
  // quotient in [2^63, 2^64).
  const bool atLeastOne = numerator >= divisor;
  const int scale = atLeastOne ? 63 : 64;
  const UInt128Parts wide = atLeastOne ? UInt128Parts{numerator >> 1, numerator << 63} : UInt128Parts{numerator, 0};
  const WideQuotient division = Divide128By64(wide, divisor);
  // The remainder against half the divisor, as the remainder against
  // what is left of the divisor above it.
  const std::uint64_t rest = divisor - division.remainder;
  return RoundToEven({division.quotient, divisorShift - digitsShift - k - scale},
                     CompareWithHalf(division.remainder, rest));
}

// ---- 128-bit helpers for the approximate step.

bool Less(UInt128Parts a, UInt128Parts b) { return a.high != b.high ? a.high < b.high : a.low < b.low; }

UInt128Parts Subtract(UInt128Parts a, UInt128Parts b) {  // a >= b
  return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

UInt128Parts PowerOfTwo(int exponent) {  // 0 <= exponent < 128
  if (exponent >= 64) return {std::uint64_t{1} << (exponent - 64), 0};
  return {0, std::uint64_t{1} << exponent};
}

// The lowest `count` bits, 64 <= count < 128.
UInt128Parts LowBits(UInt128Parts value, int count) {
  return {value.high & ((std::uint64_t{1} << (count - 64)) - 1), value.low};
}

// value >> count, 64 <= count < 128.
std::uint64_t ShiftedRight(UInt128Parts value, int count) { return value.high >> (count - 64); }

// Adds into `sum` and tells the carry.
std::uint64_t AddCarrying(std::uint64_t& sum, std::uint64_t addend) {
  sum += addend;
  return sum < addend ? 1 : 0;
}

// ---- The approximate step.

// Never above the value, and less than ApproximationError units of its
// last bit below it; the top bit of `m` is set.
struct Approximation {
  UInt128Parts m;
  int binaryExponent = 0;  // the value is about m x 2^binaryExponent
};

// The top 128 bits of a x 10^power, truncated; `p` is the table's entry
// for 10^power (powers_of_ten.h).
void MultiplyByPowerOfTen(Approximation& a, const PowerOfTen& p, int power) {
  const UInt128Parts lowLow = Multiply64x64(a.m.low, p.low);
  const UInt128Parts lowHigh = Multiply64x64(a.m.low, p.high);
  const UInt128Parts highLow = Multiply64x64(a.m.high, p.low);
  const UInt128Parts highHigh = Multiply64x64(a.m.high, p.high);
  std::uint64_t word1 = lowLow.high;
  const std::uint64_t carry1 = AddCarrying(word1, lowHigh.low) + AddCarrying(word1, highLow.low);
  std::uint64_t word2 = highHigh.low;
  const std::uint64_t carry2 =
      AddCarrying(word2, lowHigh.high) + AddCarrying(word2, highLow.high) + AddCarrying(word2, carry1);
  std::uint64_t word3 = highHigh.high + carry2;  // the product is below 2^256
  int exponent = a.binaryExponent + PowerOfTenBinaryExponent(power) + 128;
  if ((word3 >> 63) == 0) {  // a product of two normalised factors is at least 2^254
    word3 = (word3 << 1) | (word2 >> 63);
    word2 = (word2 << 1) | (word1 >> 63);
    --exponent;
  }
  a = {{word3, word2}, exponent};
}

// digits x 10^exponent from its first 38 digits and the table.
Approximation Approximate(std::string_view digits, int exponent) {
  const std::size_t headCount = std::min(digits.size(), FastPathDigits);
  const std::size_t readCount = std::min(digits.size(), ApproximatedDigits);
  UInt128Parts read{0, ReadDecimalDigitRun(digits.substr(0, headCount))};
  if (readCount > headCount) {
    read = Multiply64x64(read.low, IntegerPowersOfTen[readCount - headCount]);
    read.high += AddCarrying(read.low, ReadDecimalDigitRun(digits.substr(headCount, readCount - headCount)));
  }
  exponent += static_cast<int>(digits.size() - readCount);

  const int shift = read.high != 0 ? std::countl_zero(read.high) : 64 + std::countl_zero(read.low);
  Approximation a;
  if (shift >= 64) {
    a.m = {read.low << (shift - 64), 0};
  } else if (shift > 0) {
    a.m = {(read.high << shift) | (read.low >> (64 - shift)), read.low << shift};
  } else {
    a.m = read;
  }
  a.binaryExponent = -shift;

  // 10^exponent = 10^small x 10^wide, the first factor exact.
  const int small = ((exponent % WidePowerStep) + WidePowerStep) % WidePowerStep;
  const int wide = exponent - small;
  assert(wide >= MinWidePower && wide <= MaxWidePower);
  MultiplyByPowerOfTen(a, TabulatedPowerOfTen(small), small);
  MultiplyByPowerOfTen(a, WidePowerOfTen(wide), wide);
  return a;
}

struct Decision {
  bool decided = false;
  // When decided, the rounded value. Otherwise the value truncated to its
  // unit: the value lies so near the halfway point above that, (truncated
  // + 1/2) units, that only an exact comparison tells on which side.
  Rounded value;
};

Decision RoundApproximation(const Approximation& a) {
  const int unitExponent = std::max(a.binaryExponent + 64, SubnormalUnitExponent);
  const int dropped = unitExponent - a.binaryExponent;
  // Below 2^-16445 (all 128 bits dropped) the exact step decides between
  // zero and the smallest subnormal.
  if (dropped >= 128) return {false, {0, SubnormalUnitExponent}};
  const Rounded truncated{ShiftedRight(a.m, dropped), unitExponent};
  const UInt128Parts rest = LowBits(a.m, dropped);
  const UInt128Parts half = PowerOfTwo(dropped - 1);
  const bool restBelowHalf = Less(rest, half);
  const UInt128Parts distance = restBelowHalf ? Subtract(half, rest) : Subtract(rest, half);
  if (distance.high == 0 && distance.low <= ApproximationError) return {false, truncated};
  return {true, restBelowHalf ? truncated : RoundUp(truncated)};
}

// ---- The exact step: the value against the halfway point above `truncated`.

Rounded DecideExactly(std::string_view digits, int exponent, Rounded truncated) {
  // digits x 5^e x 2^e against (2 x truncated + 1) x 2^(unit - 1), with
  // the power of five moved to the halfway point's side when e < 0.
  BigInteger value;
  value.AssignDecimalDigits(digits);
  BigInteger halfway;
  halfway.AssignUInt64(truncated.significand);
  halfway.ShiftLeft(1);
  halfway.AddUInt64(1);
  int valueTwos = 0;
  int halfwayTwos = truncated.unitExponent - 1;
  if (exponent >= 0) {
    value.MultiplyByPowerOfFive(exponent);
    valueTwos = exponent;
  } else {
    halfway.MultiplyByPowerOfFive(-exponent);
    halfwayTwos -= exponent;
  }
  const int commonTwos = std::min(valueTwos, halfwayTwos);
  value.ShiftLeft(valueTwos - commonTwos);
  halfway.ShiftLeft(halfwayTwos - commonTwos);
  return RoundToEven(truncated, DroppedByOrder(BigInteger::Compare(value, halfway)));
}

}  // namespace

DecimalConversion DecimalToExtended(bool negative, std::string_view digits, std::int32_t exponent) {
  // Leading zeros do not count, trailing ones move into the exponent.
  std::size_t first = 0;
  while (first < digits.size() && digits[first] == '0') ++first;
  if (first == digits.size()) return Compose(negative, {});
  std::size_t end = digits.size();
  while (digits[end - 1] == '0') --end;
  const std::string_view significant = digits.substr(first, end - first);
  const std::int64_t power = std::int64_t{exponent} + static_cast<std::int64_t>(digits.size() - end);

  const std::int64_t magnitude = static_cast<std::int64_t>(significant.size()) + power;
  if (magnitude - 1 >= OverflowingMagnitude) return Compose(negative, {1, OverflowUnitExponent});
  if (magnitude <= VanishingMagnitude) return Compose(negative, {});
  // Now e >= -4950 - n and e <= 4933 - n for n significant digits: the
  // table covers every power the approximation then needs, whatever n.
  const int e = static_cast<int>(power);

  if (significant.size() <= FastPathDigits && e >= -FastPathPowerOfTen && e <= FastPathPowerOfTen) {
    const std::uint64_t value = ReadDecimalDigitRun(significant);
    return Compose(negative, e >= 0 ? FastProduct(value, e) : FastQuotient(value, -e));
  }
  Decision decision = RoundApproximation(Approximate(significant, e));
  if (!decision.decided) decision.value = DecideExactly(significant, e, decision.value);
  return Compose(negative, decision.value);
}

DecimalConversion ShortDecimalToExtended(bool negative, std::uint64_t value, std::int32_t exponent) {
  assert(value < IntegerPowersOfTen[LargestPowerOfTenIn64Bits]);
  assert(exponent <= 0 && exponent >= -FastPathPowerOfTen);
  if (value == 0) return Compose(negative, {});
  return Compose(negative, exponent == 0 ? FastProduct(value, 0) : FastQuotient(value, -exponent));
}
