// A finite, non-negative double as an integer times a power of two, the
// form every digit generator starts from.
//
// DecomposeDouble gives the stored mantissa (the hidden bit put back for a
// normal number) and its power of two; NormalizeDouble shifts the mantissa
// until its top bit is set, so that a product with it has a known length.
// Example: 0.375 = 3 x 2^-3 decomposes into {0x18000000000000, -54}
// (0x18000000000000 = 3 x 2^51) and normalizes into {0xC000000000000000, -65}.
#pragma once

#include <bit>
#include <cstdint>

#include "console/arithmetic/bit_cast.h"

struct BinaryDouble {
  std::uint64_t mantissa = 0;  // below 2^53
  std::int32_t exponent = 0;   // value = mantissa x 2^exponent
};

struct NormalizedDouble {
  std::uint64_t mantissa = 0;  // from 2^63 up; 0 only for zero
  std::int32_t exponent = 0;   // value = mantissa x 2^exponent
};

inline constexpr std::int32_t DoubleFractionBits = 52;
inline constexpr std::int32_t DoubleExponentBias = 1023;
// The bits of +infinity: the exponent field all ones, the fraction zero;
// every larger magnitude pattern is a NaN.
inline constexpr std::uint64_t DoubleInfinityBits = std::uint64_t{0x7FF} << DoubleFractionBits;
// Neither an infinity nor a NaN: the exponent field is not all ones.
inline bool IsFiniteDouble(double value) {
  return (BitCast<std::uint64_t>(value) & DoubleInfinityBits) != DoubleInfinityBits;
}
// The exponent of the least significant mantissa bit of a subnormal number.
inline constexpr std::int32_t SubnormalExponent = -1074;

// `magnitude` must be finite and non-negative (its sign bit is ignored).
constexpr BinaryDouble DecomposeDouble(double magnitude) {
  const std::uint64_t bits = BitCast<std::uint64_t>(magnitude);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << DoubleFractionBits) - 1);
  const auto biasedExponent = static_cast<std::int32_t>((bits >> DoubleFractionBits) & 0x7FF);
  if (biasedExponent == 0) return {fraction, SubnormalExponent};
  return {fraction | (std::uint64_t{1} << DoubleFractionBits), biasedExponent + SubnormalExponent - 1};
}

// floor(bits x log10(2)), from log10(2) x 2^32 = 1292913986.5, for |bits|
// up to 2000: the decimal exponent of 2^bits. The nearest integers to
// bits x log10(2) stay far farther off (the closest, 485 x log10(2) =
// 145.99954..., by 4.5e-4; the next closer needs 2136) than the constant's
// error of 1.2e-10 per bit.
constexpr std::int32_t DecimalExponentOfPowerOfTwo(std::int32_t bits) {
  return static_cast<std::int32_t>((std::int64_t{bits} * 1292913986) >> 32);
}

// `magnitude` must be finite and non-negative; zero gives {0, 0}. A normal
// number's mantissa is its fraction bits below the hidden bit, moved to the
// top; only a subnormal one needs its leading zeros counted.
constexpr NormalizedDouble NormalizeDouble(double magnitude) {
  const std::uint64_t bits = BitCast<std::uint64_t>(magnitude);
  const auto biasedExponent = static_cast<std::int32_t>((bits >> DoubleFractionBits) & 0x7FF);
  constexpr int HiddenBitShift = 63 - DoubleFractionBits;
  if (biasedExponent != 0) {
    return {(bits << HiddenBitShift) | (std::uint64_t{1} << 63),
            biasedExponent + SubnormalExponent - 1 - HiddenBitShift};
  }
  const BinaryDouble binary = DecomposeDouble(magnitude);
  if (binary.mantissa == 0) return {};
  const int shift = std::countl_zero(binary.mantissa);
  return {binary.mantissa << shift, binary.exponent - shift};
}
