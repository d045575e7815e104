// The fast paths of the software arithmetic, inline: + * /, the
// conversions to and from double, and the sweeps' own steps: a sum's term
// (FastSubtractProduct), the division by a prepared divisor
// (FastQuotientToDouble), the tested difference (FastAbsoluteDifference)
// and the relaxation (FastRelaxed), for the common case of normal operands and a
// normal result. Each may decline (it returns false) when a case is
// not its own: a zero, a subnormal or an infinity among the operands, a sum
// whose exponents are 64 or more apart or that cancels to a subnormal, a
// result below the normal range or beyond the largest value. The general
// code in software_extended.cpp then does the operation from the start, so
// a declined case costs only the checks, and what a fast path returns is
// exactly what the general code would.
//
// Example: FastMultiply(1.5, 1 + 2^-63), that is 0x3FFF:C000000000000000
// times 0x3FFF:8000000000000001, is the product 1.5 + 2^-63 + 2^-64, a tie
// that goes to the even 0x3FFF:C000000000000002; FastMultiply(2^-10000,
// 2^-10000) declines, for the product is below the normal range.
//
// The pieces the fast paths are made of are always inlined: out of line,
// the parts they pass would go through memory.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#include "console/arithmetic/binary_double.h"
#include "console/arithmetic/bit_cast.h"
#include "console/arithmetic/extended_bits.h"
#include "console/arithmetic/invariant_divisor.h"
#include "console/arithmetic/nearest_even.h"
#include "console/arithmetic/wide_multiply.h"

// Field values 1 to 0x7FFE: a normal number, with its integer bit set.
[[gnu::always_inline]] inline bool IsNormalField(std::uint32_t field) {
  return field - 1 < ExtendedInfiniteExponent - 1;
}

// A value the fast paths work on, taken apart: the sign (ExtendedSignMask
// or 0), the biased exponent as a signed number, and a significand with
// its integer bit on bit 63 of `high` and the bits below the 64th in
// `low`, bit 63 of `low` the half of the last unit. Unpacked once, a value
// goes through several operations without being packed in between.
struct FastParts {
  std::uint16_t sign = 0;
  std::int32_t exponent = 0;
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

inline FastParts UnpackedParts(ExtendedBits bits) {
  return {static_cast<std::uint16_t>(bits.signAndExponent & ExtendedSignMask),
          static_cast<std::int32_t>(ExponentField(bits)), bits.significand, 0};
}
inline ExtendedBits PackedParts(const FastParts& value) {
  return {value.high, static_cast<std::uint16_t>(value.sign | value.exponent)};
}

// Rounds `high` to nearest even with `low` as the fraction of its last unit
// (as RoundToExtended does), leaving `low` zero; declines (false) unless
// the result is normal.
[[gnu::always_inline]] inline bool RoundToNormal(FastParts& value) {
  value.high += RoundUnit(value.high, value.low);
  value.low = 0;
  if (value.high == 0) {  // carried out of the 64 bits
    value.high = IntegerBit;
    ++value.exponent;
  }
  return IsNormalField(static_cast<std::uint32_t>(value.exponent));
}

inline bool RoundAndPackNormal(std::uint16_t sign, std::int32_t exponent, std::uint64_t high, std::uint64_t low,
                               ExtendedBits& result) {
  FastParts value{sign, exponent, high, low};
  if (!RoundToNormal(value)) return false;
  result = PackedParts(value);
  return true;
}

// What AddParts made.
enum class FastSum { Declined, ExactZero, Unrounded };

// The exact a + b of rounded normal values (`low` zero) less than 64
// binades apart, unrounded: the smaller aligned below the larger in two
// words, which hold every bit of it, so no sticky bit is needed. An exact
// cancellation is +0 (ExactZero); one that leaves fewer than 64 bits of
// significand, which could be subnormal, declines.
//
// Which operand is larger, whether the signs differ and how far the result
// moves are as likely one way as the other, so each is a selection by a
// mask rather than a branch (which the compiler keeps for a plain
// condition): a mispredicted branch costs more than the work of both ways.
[[gnu::always_inline]] inline std::uint64_t Selected(std::uint64_t mask, std::uint64_t ifSet, std::uint64_t ifClear) {
  return ifClear ^ ((ifClear ^ ifSet) & mask);
}

[[gnu::always_inline]] inline FastSum AddParts(const FastParts& a, const FastParts& b, FastParts& sum) {
  // b is larger when (b.exponent, b.high) is above (a.exponent, a.high): the
  // exponents' difference less the borrow of the significands' is below
  // zero. The gap is the exponents' distance, whichever is larger.
  const std::int64_t exponentDifference = std::int64_t{a.exponent} - b.exponent;
  const bool bLarger = exponentDifference - (a.high < b.high) < 0;
  const auto gap = static_cast<std::uint64_t>(exponentDifference < 0 ? -exponentDifference : exponentDifference);
  if (gap >= 64) return FastSum::Declined;
  const std::uint64_t swap = 0 - static_cast<std::uint64_t>(bLarger);
  const std::uint64_t largerHigh = Selected(swap, b.high, a.high);
  const std::uint64_t smallerHigh = Selected(swap, a.high, b.high);
  const std::int32_t largerExponent = exponentDifference < 0 ? b.exponent : a.exponent;
  const std::uint64_t alignedHigh = smallerHigh >> gap;
  const std::uint64_t alignedLow = (smallerHigh << 1) << (63 - gap);  // smallerHigh << (64 - gap), 0 for no gap
  const std::uint64_t signsDiffer = 0 - static_cast<std::uint64_t>((a.sign ^ b.sign) >> 15);
  // Same signs: the words added, with a carry out of the high one; else
  // the aligned words subtracted, with a borrow from the high one.
  const std::uint64_t addedHigh = largerHigh + alignedHigh;
  const std::uint64_t carry = (addedHigh < alignedHigh) & ~signsDiffer;
  std::uint64_t high = Selected(signsDiffer, largerHigh - alignedHigh - (alignedLow != 0), addedHigh);
  std::uint64_t low = Selected(signsDiffer, 0 - alignedLow, alignedLow);
  // A carry: one bit more, and still exact, for the lowest bit of low is 0.
  const std::uint64_t carryMask = 0 - carry;
  low = (low >> carry) | ((high << 63) & carryMask);
  high = (high >> carry) | (IntegerBit & carryMask);
  sum.sign = static_cast<std::uint16_t>(Selected(swap, b.sign, a.sign));
  sum.exponent = largerExponent + static_cast<std::int32_t>(carry);
  if (high == 0) return low == 0 ? FastSum::ExactZero : FastSum::Declined;
  // A difference may have lost leading bits: shifted back up, by none when
  // it has not.
  const int shift = std::countl_zero(high);
  sum.high = (high << shift) | ((low >> 1) >> (63 - shift));
  sum.low = low << shift;
  sum.exponent -= shift;
  return FastSum::Unrounded;
}

// a + b for normal a and b.
inline bool FastAdd(ExtendedBits a, ExtendedBits b, ExtendedBits& sum) {
  if (!IsNormalField(ExponentField(a)) || !IsNormalField(ExponentField(b))) return false;
  FastParts value;
  switch (AddParts(UnpackedParts(a), UnpackedParts(b), value)) {
    case FastSum::Declined: return false;
    case FastSum::ExactZero: sum = ZeroPattern(false); return true;
    case FastSum::Unrounded: break;
  }
  if (!RoundToNormal(value)) return false;
  sum = PackedParts(value);
  return true;
}

// The exact a x b of rounded normal values (`low` zero), unrounded: the
// 128-bit product of the significands, in [2^126, 2^128), shifted until
// its top bit is set.
[[gnu::always_inline]] inline FastParts MultiplyParts(const FastParts& a, const FastParts& b) {
  const UInt128Parts wide = Multiply64x64(a.high, b.high);
  // Shifted by one exactly when the top bit is clear, as likely as not: a
  // selection, not a branch.
  const auto shift = static_cast<std::uint32_t>(~wide.high >> 63);
  return {static_cast<std::uint16_t>(a.sign ^ b.sign),
          a.exponent + b.exponent - ExtendedExponentBias + 1 - static_cast<std::int32_t>(shift),
          (wide.high << shift) | ((wide.low >> 63) & shift), wide.low << shift};
}

// a x b for normal a and b.
inline bool FastMultiply(ExtendedBits a, ExtendedBits b, ExtendedBits& product) {
  if (!IsNormalField(ExponentField(a)) || !IsNormalField(ExponentField(b))) return false;
  FastParts value = MultiplyParts(UnpackedParts(a), UnpackedParts(b));
  if (!RoundToNormal(value)) return false;
  product = PackedParts(value);
  return true;
}

// The quotient x / y of two significands with their top bits set, as the
// 64 bits of a significand and what lies below them.
//
// One division of x, scaled so that the quotient has exactly 64 bits,
// gives every bit; the remainder, compared with the rest of the divisor,
// says whether what is left is nothing, below or above half a unit, which
// is all the rounding needs. It is never exactly half: then
// x 2^k = (2q + 1) y for the 64-bit quotient q >= 2^63, and the odd factor
// 2q + 1 > 2^64 would divide the 64-bit significand x. The exponent of the
// result is one less when x < y (the quotient was scaled up).
struct SignificandQuotient {
  std::uint64_t quotient;  // from 2^63 up
  std::uint64_t rest;      // IntegerBit for more than half a unit, then 1 for anything left
  bool belowOne;           // x < y
};

// x scaled so that its quotient by y has exactly 64 bits: x 2^64 when
// x < y, else x 2^63.
[[gnu::always_inline]] inline UInt128Parts ScaledDividend(std::uint64_t x, bool belowOne) {
  return belowOne ? UInt128Parts{x, 0} : UInt128Parts{x >> 1, x << 63};
}

[[gnu::always_inline]] inline SignificandQuotient QuotientWithRest(const WideQuotient& division, std::uint64_t y,
                                                                   bool belowOne) {
  const std::uint64_t aboveHalf = division.remainder > y - division.remainder ? IntegerBit : 0;
  return {division.quotient, aboveHalf | (division.remainder != 0), belowOne};
}

inline SignificandQuotient DivideSignificands(std::uint64_t x, std::uint64_t y) {
  const bool belowOne = x < y;
  return QuotientWithRest(Divide128By64(ScaledDividend(x, belowOne), y), y, belowOne);
}

// The same with y's reciprocal made beforehand (invariant_divisor.h).
[[gnu::always_inline]] inline SignificandQuotient DivideSignificands(std::uint64_t x, const InvariantDivisor& y) {
  const bool belowOne = x < y.divisor;
  return QuotientWithRest(DivideByInvariant(ScaledDividend(x, belowOne), y), y.divisor, belowOne);
}

// a / b for normal a and b.
inline bool FastDivide(ExtendedBits a, ExtendedBits b, ExtendedBits& quotient) {
  const std::uint32_t fieldA = ExponentField(a);
  const std::uint32_t fieldB = ExponentField(b);
  if (!IsNormalField(fieldA) || !IsNormalField(fieldB)) return false;
  const SignificandQuotient division = DivideSignificands(a.significand, b.significand);
  const std::int32_t exponent =
      static_cast<std::int32_t>(fieldA) - static_cast<std::int32_t>(fieldB) + ExtendedExponentBias - division.belowOne;
  const std::uint16_t sign = (a.signAndExponent ^ b.signAndExponent) & ExtendedSignMask;
  return RoundAndPackNormal(sign, exponent, division.quotient, division.rest, quotient);
}

// The extended exponent field of the smallest normal double, 2^-1022, and
// of the largest double binade, 2^1023.
inline constexpr std::uint32_t SmallestNormalDoubleField = ExtendedExponentBias - (DoubleExponentBias - 1);
inline constexpr std::uint32_t LargestDoubleField = ExtendedExponentBias + DoubleExponentBias;

// A rounded value (`low` zero) in the range of the normal doubles, rounded
// to 53 bits; declines below 2^-1022 and when the rounding reaches 2^1024.
[[gnu::always_inline]] inline bool PartsToDouble(const FastParts& x, double& stored) {
  const auto field = static_cast<std::uint32_t>(x.exponent);
  if (field - SmallestNormalDoubleField > LargestDoubleField - SmallestNormalDoubleField) return false;
  const std::uint64_t kept = x.high >> 11;
  const std::uint64_t rest = x.high << 53;
  // The integer bit adds one to the exponent field, and a carry out of the
  // 53 bits one more.
  const std::uint64_t magnitude =
      (static_cast<std::uint64_t>(field - SmallestNormalDoubleField) << 52) + kept + RoundUnit(kept, rest);
  if (magnitude >= DoubleInfinityBits) return false;
  stored = BitCast<double>((static_cast<std::uint64_t>(x.sign) << 48) | magnitude);
  return true;
}

// A zero, or a value in the range of the normal doubles, rounded to 53
// bits; declines below 2^-1022 and when the rounding reaches 2^1024.
inline bool FastToDouble(ExtendedBits x, double& stored) {
  if (IsZeroPattern(x)) {
    stored = BitCast<double>(static_cast<std::uint64_t>(x.signAndExponent & ExtendedSignMask) << 48);
    return true;
  }
  return PartsToDouble(UnpackedParts(x), stored);
}

// A normal double, exactly; declines for a zero, a subnormal, an infinity.
[[gnu::always_inline]] inline bool DoubleToParts(double value, FastParts& parts) {
  const std::uint64_t word = BitCast<std::uint64_t>(value);
  const std::uint32_t field = (word >> 52) & 0x7FF;
  if (field - 1 >= 0x7FE) return false;
  // The shift leaves the lowest exponent bit on bit 63, where the integer
  // bit goes anyway.
  parts = {static_cast<std::uint16_t>((word >> 48) & ExtendedSignMask),
           static_cast<std::int32_t>(field + SmallestNormalDoubleField - 1), IntegerBit | (word << 11), 0};
  return true;
}

// A zero or a normal double, exactly.
inline bool FastFromDouble(double value, ExtendedBits& bits) {
  FastParts parts;
  if (DoubleToParts(value, parts)) {
    bits = PackedParts(parts);
    return true;
  }
  const std::uint64_t word = BitCast<std::uint64_t>(value);
  if ((word << 1) != 0) return false;
  bits = ZeroPattern((word >> 63) != 0);
  return true;
}

// A double taken apart once for many operations (an entry of the matrix,
// the value of an unknown): its parts when it is normal. Any other double
// (a zero, a subnormal, an infinity) gets an exponent far below every
// normal one, so that a product with it falls below the normal range and
// the product's one check declines, for both factors at once.
struct FastOperand {
  FastParts parts;
  double value = 0;
};

inline constexpr std::int32_t NotNormalExponent = -0x40000;

// (Made of values, not written through a reference: the compiler then
// stores it field by field where it goes, instead of copying it from a
// temporary in wider stores than it was written in.)
inline FastOperand PreparedOperand(double value) {
  const std::uint64_t word = BitCast<std::uint64_t>(value);
  const std::uint32_t field = (word >> 52) & 0x7FF;
  const bool normal = field - 1 < 0x7FE;
  const auto exponent = static_cast<std::int32_t>(field + SmallestNormalDoubleField - 1);
  return {{static_cast<std::uint16_t>((word >> 48) & ExtendedSignMask), normal ? exponent : NotNormalExponent,
           IntegerBit | (word << 11), 0},
          value};
}

// The product of two prepared operands rounded to 64 bits; declines (false)
// when either is not a normal double. The product of two normal doubles
// is always far inside the normal range of the format.
[[gnu::always_inline]] inline bool RoundedProduct(const FastParts& a, const FastParts& b, FastParts& product) {
  product = MultiplyParts(a, b);
  return RoundToNormal(product);
}

// (a + b).ToDouble() with the sum rounded to 64 bits, for rounded normal
// a and b whose sum is a zero or a normal double.
[[gnu::always_inline]] inline bool SumToDouble(const FastParts& a, const FastParts& b, double& stored) {
  FastParts sum;
  switch (AddParts(a, b, sum)) {
    case FastSum::Declined: return false;
    case FastSum::ExactZero: stored = 0.0; return true;
    case FastSum::Unrounded: break;
  }
  return RoundToNormal(sum) && PartsToDouble(sum, stored);
}

// (sum - a x b).ToDouble() with the product and the difference each
// rounded to 64 bits, the step of a sweep's sum, for normal doubles whose
// difference is a normal double: the factors taken apart beforehand, and
// nothing packed until the store. Every other case declines, as the
// operations do one by one (a cancellation below 64 bits, a difference
// beyond the double range or below its normals).
//
// Example: FastSubtractProduct(1, 3, 1/3 as a double) subtracts
// 3 x 0x3FD5555555555555 = 1 - 2^-54 exactly, and stores 2^-54.
[[gnu::always_inline]] inline bool FastSubtractProduct(double sum, const FastOperand& a, const FastOperand& b,
                                                       double& stored) {
  FastParts minuend;
  FastParts product;
  if (!RoundedProduct(a.parts, b.parts, product) || !DoubleToParts(sum, minuend)) return false;
  product.sign ^= ExtendedSignMask;
  return SumToDouble(minuend, product, stored);
}

inline bool FastSubtractProduct(double sum, double a, double b, double& stored) {
  return FastSubtractProduct(sum, PreparedOperand(a), PreparedOperand(b), stored);
}

// The constants of the relaxation, factor x estimate + weight x current,
// taken apart once: the factor a double, the weight a 64-bit value (1 -
// factor, rounded), which is zero for the factor 1.
struct FastRelaxation {
  FastParts factor;
  FastParts weight;
  bool weightIsZero = false;
};

inline FastRelaxation PreparedRelaxation(double factor, ExtendedBits weight) {
  FastRelaxation relaxation{PreparedOperand(factor).parts, UnpackedParts(weight), IsZeroPattern(weight)};
  if (!IsNormalField(ExponentField(weight))) relaxation.weight.exponent = NotNormalExponent;
  return relaxation;
}

// (factor x estimate + weight x current).ToDouble() with each product and
// the sum rounded to 64 bits, for a normal estimate: nothing packed until
// the store. Where the second product is a zero (a current value of zero,
// or a zero weight and a finite current value) the sum is the first
// product, which is not zero. A sum that cancels below 64 bits, or leaves
// the double normals, declines, as does any operand that is not normal.
//
// Example: with the factor 1.5 (weight -0.5), the estimate 2 and the
// current value 1, 3 - 0.5 stores 2.5.
[[gnu::always_inline]] inline bool FastRelaxed(const FastRelaxation& relaxation, double estimate,
                                               const FastOperand& current, double& stored) {
  FastParts estimateParts;
  if (!DoubleToParts(estimate, estimateParts)) return false;
  FastParts first;
  if (!RoundedProduct(relaxation.factor, estimateParts, first)) return false;
  if (current.value == 0.0 || (relaxation.weightIsZero && IsFiniteDouble(current.value)))
    return PartsToDouble(first, stored);
  FastParts second;
  if (!RoundedProduct(relaxation.weight, current.parts, second)) return false;
  return SumToDouble(first, second, stored);
}

// |a - b| rounded to 64 bits, for normal doubles: declines for any other
// operand. The difference of two doubles is always far inside the normal
// range of the format, or an exact zero.
[[gnu::always_inline]] inline bool FastAbsoluteDifference(double a, double b, ExtendedBits& difference) {
  FastParts minuend;
  FastParts subtrahend;
  if (!DoubleToParts(a, minuend) || !DoubleToParts(b, subtrahend)) return false;
  subtrahend.sign ^= ExtendedSignMask;
  FastParts value;
  switch (AddParts(minuend, subtrahend, value)) {
    case FastSum::Declined: return false;
    case FastSum::ExactZero: difference = ZeroPattern(false); return true;
    case FastSum::Unrounded: break;
  }
  if (!RoundToNormal(value)) return false;
  value.sign = 0;
  difference = PackedParts(value);
  return true;
}

// A divisor of many divisions taken apart once: a normal double's parts and
// its significand's reciprocal. Any other divisor (a zero, a subnormal, an
// infinity) is not `normal`, and the division by it declines.
struct FastDivisor {
  FastParts parts;
  InvariantDivisor significand;
  bool normal = false;
};

[[gnu::always_inline]] inline FastDivisor PreparedDivisor(double value) {
  FastDivisor divisor;
  divisor.normal = DoubleToParts(value, divisor.parts);
  if (divisor.normal) divisor.significand = MakeInvariantDivisor(divisor.parts.high);
  return divisor;
}

// (numerator / divisor).ToDouble() with the quotient rounded to 64 bits,
// for a zero or normal double over a normal one whose quotient is a zero
// or a normal double: nothing packed until the store. A quotient of two
// doubles is always far inside the normal range of the format; a
// quotient beyond the double range or below its normals declines.
//
// Example: FastQuotientToDouble(1, PreparedDivisor(3)) rounds 2^65 / 3 up to
// 0xAAAAAAAAAAAAAAAB x 2^-65 and stores 0x3FD5555555555555;
// FastQuotientToDouble(-0.0, PreparedDivisor(2)) stores -0.
inline bool FastQuotientToDouble(double numerator, const FastDivisor& divisor, double& stored) {
  if (!divisor.normal) return false;
  FastParts dividend;
  if (!DoubleToParts(numerator, dividend)) {
    const std::uint64_t word = BitCast<std::uint64_t>(numerator);
    if ((word << 1) != 0) return false;
    stored = BitCast<double>(word ^ (static_cast<std::uint64_t>(divisor.parts.sign) << 48));
    return true;
  }
  const SignificandQuotient division = DivideSignificands(dividend.high, divisor.significand);
  FastParts quotient{static_cast<std::uint16_t>(dividend.sign ^ divisor.parts.sign),
                     dividend.exponent - divisor.parts.exponent + ExtendedExponentBias - division.belowOne,
                     division.quotient, division.rest};
  return RoundToNormal(quotient) && PartsToDouble(quotient, stored);
}
