// The quotient by a power of ten that fits 64 bits, chosen at run time, by
// a multiplication instead of a division (the powers themselves are in
// arithmetic/integer_powers.h).
//
// DivideByPowerOfTen(value, n) is floor(value / 10^n) for any value below
// 2^63 and n from 0 to 19: the high word of value x M_n shifted right by
// l_n - 1, where l_n = ceil(log2(10^n)) and M_n = ceil(2^(63 + l_n) / 10^n),
// a 64-bit multiplier. That is exact (Granlund and Montgomery's bound for
// 63-bit dividends): M_n x 10^n exceeds 2^(63 + l_n) by less than 10^n,
// which is at most 2^l_n. Example: DivideByPowerOfTen(123456, 3) is 123.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "console/arithmetic/integer_powers.h"
#include "console/arithmetic/wide_multiply.h"

namespace divide_by_power_of_ten_detail {

struct Reciprocal {
  std::uint64_t multiplier = 0;
  int shift = 0;
};

// M_n and l_n - 1 for n from 1 to 19 (n = 0 needs no division).
constexpr std::array<Reciprocal, 20> BuildReciprocals() {
  std::array<Reciprocal, 20> reciprocals{};
  static_assert(std::size(IntegerPowersOfTen) == 20);
  for (int exponent = 1; exponent < 20; ++exponent) {
    const std::uint64_t divisor = IntegerPowersOfTen[exponent];
    const auto ceilingLog2 = static_cast<int>(std::bit_width(divisor - 1));
    // 2^(63 + l) - 1 as two 64-bit words (l from 4 to 64); 10^n never
    // divides 2^(63 + l), so the ceiling is the floor of this, plus one.
    const UInt128Parts belowPower = {(std::uint64_t{1} << (ceilingLog2 - 1)) - 1, ~std::uint64_t{0}};
    reciprocals[static_cast<std::size_t>(exponent)] = {Divide128By64(belowPower, divisor).quotient + 1,
                                                       ceilingLog2 - 1};
  }
  return reciprocals;
}

inline constexpr std::array<Reciprocal, 20> Reciprocals = BuildReciprocals();

}  // namespace divide_by_power_of_ten_detail

// floor(value / 10^exponent); `value` below 2^63, `exponent` from 0 to 19.
constexpr std::uint64_t DivideByPowerOfTen(std::uint64_t value, std::int32_t exponent) {
  if (exponent == 0) return value;
  const divide_by_power_of_ten_detail::Reciprocal& reciprocal =
      divide_by_power_of_ten_detail::Reciprocals[static_cast<std::size_t>(exponent)];
  return Multiply64x64(value, reciprocal.multiplier).high >> reciprocal.shift;
}
