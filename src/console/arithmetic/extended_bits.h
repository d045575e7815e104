// The 80-bit extended format as plain bits, the same for every backend:
// a sign, a 15-bit biased exponent (bias 16383) and a 64-bit significand
// with an explicit integer bit, as the x87 unit stores it in memory.
//
// 1.0 is {0x8000000000000000, 0x3FFF}; -2.0 is {0x8000000000000000,
// 0xC000}; the smallest subnormal, 2^-16445, is {1, 0}; +infinity is
// {0x8000000000000000, 0x7FFF}.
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
