// The 80-bit extended format as plain bits, the same for every backend:
// a sign, a 15-bit biased exponent (bias 16383) and a 64-bit significand
// with an explicit integer bit, as the x87 unit stores it in memory; and
// what a pattern is, the predicates both backends answer from.
//
// 1.0 is {0x8000000000000000, 0x3FFF}; -2.0 is {0x8000000000000000,
// 0xC000}; the smallest subnormal, 2^-16445, is {1, 0}; +infinity is
// {0x8000000000000000, 0x7FFF}, and -0 is {0, 0x8000}.
#pragma once

#include <cstdint>

struct ExtendedBits {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;  // bit 15 the sign, bits 0-14 the biased exponent

  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline constexpr int ExtendedExponentBias = 16383;
inline constexpr std::uint16_t ExtendedExponentMask = 0x7FFF;
inline constexpr std::uint16_t ExtendedSignMask = 0x8000;
// The exponent field of the infinities (and of the NaNs, which the program
// never makes).
inline constexpr std::int32_t ExtendedInfiniteExponent = 0x7FFF;
// The explicit integer bit of a normal significand.
inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

constexpr std::uint32_t ExponentField(ExtendedBits bits) { return bits.signAndExponent & ExtendedExponentMask; }

// The patterns are canonical, as both backends make them: a zero has a zero
// significand and exponent field, an infinity the integer bit alone with
// the field all ones, and no NaN ever arises.
constexpr bool IsZeroPattern(ExtendedBits bits) { return ExponentField(bits) == 0 && bits.significand == 0; }
constexpr bool IsInfinitePattern(ExtendedBits bits) { return ExponentField(bits) == ExtendedInfiniteExponent; }
constexpr bool IsNegativePattern(ExtendedBits bits) { return (bits.signAndExponent & ExtendedSignMask) != 0; }

constexpr ExtendedBits ZeroPattern(bool negative) { return {0, negative ? ExtendedSignMask : std::uint16_t{0}}; }
constexpr ExtendedBits InfinityPattern(bool negative) {
  return {IntegerBit, static_cast<std::uint16_t>((negative ? ExtendedSignMask : 0) | ExtendedInfiniteExponent)};
}
