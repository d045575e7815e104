// The fast paths of the software arithmetic, inline: + * /, and the
// conversions to and from double, for the common case of normal operands
// and a normal result. Each may decline (it returns false) when a case is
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
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#include "console/arithmetic/binary_double.h"
#include "console/arithmetic/bit_cast.h"
#include "console/arithmetic/extended_bits.h"
#include "console/arithmetic/nearest_even.h"
#include "console/arithmetic/wide_multiply.h"

// Field values 1 to 0x7FFE: a normal number, with its integer bit set.
inline bool IsNormalField(std::uint32_t field) { return field - 1 < ExtendedInfiniteExponent - 1; }

// Rounds `high` to nearest even with `low` as the fraction of its last unit
// (as RoundToExtended does) and packs the result; declines unless it is
// normal.
inline bool RoundAndPackNormal(std::uint16_t sign, std::int32_t exponent, std::uint64_t high, std::uint64_t low,
                               ExtendedBits& result) {
  high += RoundsUpToEven(high, DroppedFraction(low));
  if (high == 0) {  // carried out of the 64 bits
    high = IntegerBit;
    ++exponent;
  }
  if (!IsNormalField(static_cast<std::uint32_t>(exponent))) return false;
  result = {high, static_cast<std::uint16_t>(sign | exponent)};
  return true;
}

// a + b for normal a and b less than 64 binades apart: the smaller aligned
// below the larger in two words, which hold every bit of it, so no sticky
// bit is needed.
inline bool FastAdd(ExtendedBits a, ExtendedBits b, ExtendedBits& sum) {
  std::uint32_t fieldA = ExponentField(a);
  std::uint32_t fieldB = ExponentField(b);
  if (!IsNormalField(fieldA) || !IsNormalField(fieldB)) return false;
  if (fieldA < fieldB || (fieldA == fieldB && a.significand < b.significand)) {
    std::swap(a, b);
    std::swap(fieldA, fieldB);
  }
  const std::uint32_t gap = fieldA - fieldB;
  if (gap >= 64) return false;
  const std::uint64_t alignedHigh = b.significand >> gap;
  const std::uint64_t alignedLow = gap == 0 ? 0 : b.significand << (64 - gap);
  const std::uint16_t sign = a.signAndExponent & ExtendedSignMask;
  std::int32_t exponent = static_cast<std::int32_t>(fieldA);
  if (((a.signAndExponent ^ b.signAndExponent) & ExtendedSignMask) == 0) {
    std::uint64_t high = a.significand + alignedHigh;
    std::uint64_t low = alignedLow;
    if (high < alignedHigh) {  // a carry: one bit more, and still exact, for the lowest bit of low is 0
      low = (low >> 1) | (high << 63);
      high = (high >> 1) | IntegerBit;
      ++exponent;
    }
    return RoundAndPackNormal(sign, exponent, high, low, sum);
  }
  std::uint64_t low = 0 - alignedLow;
  std::uint64_t high = a.significand - alignedHigh - (alignedLow != 0);
  if (high == 0) {
    if (low != 0) return false;
    sum = {0, 0};  // an exact cancellation is +0
    return true;
  }
  const int shift = std::countl_zero(high);
  if (shift != 0) {
    high = (high << shift) | (low >> (64 - shift));
    low <<= shift;
    exponent -= shift;
  }
  return RoundAndPackNormal(sign, exponent, high, low, sum);
}

// a x b for normal a and b: the 128-bit product of the significands, in
// [2^126, 2^128).
inline bool FastMultiply(ExtendedBits a, ExtendedBits b, ExtendedBits& product) {
  const std::uint32_t fieldA = ExponentField(a);
  const std::uint32_t fieldB = ExponentField(b);
  if (!IsNormalField(fieldA) || !IsNormalField(fieldB)) return false;
  const UInt128Parts wide = Multiply64x64(a.significand, b.significand);
  std::int32_t exponent = static_cast<std::int32_t>(fieldA + fieldB) - ExtendedExponentBias + 1;
  std::uint64_t high = wide.high;
  std::uint64_t low = wide.low;
  if ((high & IntegerBit) == 0) {
    high = (high << 1) | (low >> 63);
    low <<= 1;
    --exponent;
  }
  const std::uint16_t sign = (a.signAndExponent ^ b.signAndExponent) & ExtendedSignMask;
  return RoundAndPackNormal(sign, exponent, high, low, product);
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

inline SignificandQuotient DivideSignificands(std::uint64_t x, std::uint64_t y) {
  const bool belowOne = x < y;
  const WideQuotient division = belowOne ? Divide128By64({x, 0}, y) : Divide128By64({x >> 1, x << 63}, y);
  const std::uint64_t aboveHalf = division.remainder > y - division.remainder ? IntegerBit : 0;
  return {division.quotient, aboveHalf | (division.remainder != 0), belowOne};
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

// A zero, or a value in the range of the normal doubles, rounded to 53
// bits; declines below 2^-1022 and when the rounding reaches 2^1024.
inline bool FastToDouble(ExtendedBits x, double& stored) {
  const std::uint64_t sign = static_cast<std::uint64_t>(x.signAndExponent & ExtendedSignMask) << 48;
  const std::uint32_t field = ExponentField(x);
  if (field - SmallestNormalDoubleField > LargestDoubleField - SmallestNormalDoubleField) {
    if (field != 0 || x.significand != 0) return false;
    stored = BitCast<double>(sign);
    return true;
  }
  const std::uint64_t kept = x.significand >> 11;
  const std::uint64_t rest = x.significand << 53;
  const bool up = RoundsUpToEven(kept, DroppedFraction(rest));
  // The integer bit adds one to the exponent field, and a carry out of the
  // 53 bits one more.
  const std::uint64_t magnitude = (static_cast<std::uint64_t>(field - SmallestNormalDoubleField) << 52) + kept + up;
  if (magnitude >= DoubleInfinityBits) return false;
  stored = BitCast<double>(sign | magnitude);
  return true;
}

// A zero or a normal double, exactly.
inline bool FastFromDouble(double value, ExtendedBits& bits) {
  const std::uint64_t word = BitCast<std::uint64_t>(value);
  const std::uint16_t sign = static_cast<std::uint16_t>((word >> 48) & ExtendedSignMask);
  const std::uint32_t field = (word >> 52) & 0x7FF;
  if (field - 1 >= 0x7FE) {
    if ((word << 1) != 0) return false;
    bits = {0, sign};
    return true;
  }
  // The shift leaves the lowest exponent bit on bit 63, where the integer
  // bit goes anyway.
  bits = {IntegerBit | (word << 11), static_cast<std::uint16_t>(sign | (field + SmallestNormalDoubleField - 1))};
  return true;
}
