// Powers of ten as 128-bit truncations with a power of two: the one table
// both directions of the conversion between binary and decimal scale by.
//
// For every tabulated power p, the entry is the mantissa M = high x 2^64 +
// low with 2^127 <= M < 2^128 and M <= 10^p x 2^-e < M + 1, where e =
// PowerOfTenBinaryExponent(p): the first 128 bits of 10^p, the rest cut
// off, so that M x 2^e is never above 10^p and less than one unit of its
// last bit below it. For 0 <= p <= MaxExactPower nothing is cut off (5^55 <
// 2^128), so there M x 2^e is 10^p exactly.
//
// Example: 10^1 is the mantissa {0xA000000000000000, 0}, which is 10 x
// 2^124, with the exponent -124; 10^-1 is {0xCCCCCCCCCCCCCCCC,
// 0xCCCCCCCCCCCCCCCC} with the exponent -131, a little below 0.1 (0.1 =
// 0xCCCC...CCCC.CCC... x 2^-131, 32 hexadecimal digits C before the point).
//
// Two ranges are tabulated, in one table:
// - every power from MinTabulatedPower to MaxTabulatedPower,
//   TabulatedPowerOfTen(p): the digit generator (numbers/digit_generator.h)
//   scales a double by one of them;
// - every 32nd power from MinWidePower to MaxWidePower, WidePowerOfTen(p):
//   the decimal reading into the 80-bit format (decimal_to_extended.cpp)
//   scales by 10^k as WidePowerOfTen(k - r) x TabulatedPowerOfTen(r), r = k
//   mod 32, the second factor exact.
//
// The entries are powers_of_ten_table.inc, printed from BigInteger by
//   build/default/tests/generate_powers_of_ten_table > src/console/arithmetic/powers_of_ten_table.inc
// and checked, every one against the definition above, by the module test
// PowersOfTenTest. They are generated, not built by the compiler, because
// the wide range needs exact integers of about 11,800 bits (2^11793 /
// 5^5024 for 10^-5024): built in a constant evaluation, even the first
// range alone, with integers of at most 900 bits, would take a large share
// of the steps a compiler allows a constant evaluation by default, and
// would need a second implementation of BigInteger's arithmetic. One generator and one test
// serve both ranges, and a reader sees every entry.
#pragma once

#include <cstddef>
#include <cstdint>

struct PowerOfTen {
  std::uint64_t high = 0;  // the mantissa's upper 64 bits; the top bit is set
  std::uint64_t low = 0;   // its lower 64 bits
};

// The powers a double's 18 significant digits need: 10^-323 to 10^308 to
// find its decimal exponent, and 10^-291 to 10^341 to scale it to 18 digits
// before the point, from DBL_MAX (about 1.8 x 10^308) to the smallest
// subnormal, 2^-1074 (about 4.9 x 10^-324).
inline constexpr std::int32_t MinTabulatedPower = -323;
inline constexpr std::int32_t MaxTabulatedPower = 341;
inline constexpr std::int32_t MaxExactPower = 55;

// Every power of ten a decimal read within the 80-bit range needs, with
// its up to 64 digits (decimal_to_extended.cpp): 10^-5024 to 10^4928 in
// steps of 32.
inline constexpr std::int32_t WidePowerStep = 32;
inline constexpr std::int32_t MinWidePower = -5024;
inline constexpr std::int32_t MaxWidePower = 4928;

// floor(p x log2(10)) - 127, from log2(10) x 2^32 = 14267572527.2: exact for
// every tabulated power, which the module test checks.
constexpr std::int32_t PowerOfTenBinaryExponent(std::int32_t power) {
  return static_cast<std::int32_t>((std::int64_t{power} * 14267572527) >> 32) - 127;
}

namespace powers_of_ten_detail {

inline constexpr std::size_t TabulatedCount = MaxTabulatedPower - MinTabulatedPower + 1;
inline constexpr std::size_t WideCount = (MaxWidePower - MinWidePower) / WidePowerStep + 1;

// The first range, then the second.
inline constexpr PowerOfTen Table[] = {
#include "console/arithmetic/powers_of_ten_table.inc"
};

}  // namespace powers_of_ten_detail

// `power` must lie from MinTabulatedPower to MaxTabulatedPower.
constexpr const PowerOfTen& TabulatedPowerOfTen(std::int32_t power) {
  return powers_of_ten_detail::Table[static_cast<std::size_t>(power - MinTabulatedPower)];
}

// `power` must be a multiple of WidePowerStep from MinWidePower to
// MaxWidePower.
constexpr const PowerOfTen& WidePowerOfTen(std::int32_t power) {
  return powers_of_ten_detail::Table[powers_of_ten_detail::TabulatedCount +
                                     static_cast<std::size_t>((power - MinWidePower) / WidePowerStep)];
}
