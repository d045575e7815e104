// The wide product and quotient (wide_multiply.h) with the compiler's
// 128-bit integer, where it has one: each is a single operation on it.
// This is the only file that names that type.
#pragma once

#include <cstdint>

#include "console/arithmetic/wide_integer_parts.h"

namespace wide_multiply_int128 {

// (__extension__: the 128-bit integer is not standard C++, and -Wpedantic
// would say so.)
__extension__ typedef unsigned __int128 WideUnsigned;

constexpr UInt128Parts Multiply64x64(std::uint64_t a, std::uint64_t b) {
  const WideUnsigned product = static_cast<WideUnsigned>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

constexpr WideQuotient Divide128By64(UInt128Parts numerator, std::uint64_t divisor) {
  const WideUnsigned wide = (static_cast<WideUnsigned>(numerator.high) << 64) | numerator.low;
  return {static_cast<std::uint64_t>(wide / divisor), static_cast<std::uint64_t>(wide % divisor)};
}

}  // namespace wide_multiply_int128
