// Products and quotients one word wider than 64 bits: the full 128-bit
// product of two 64-bit integers, and the division of a 128-bit integer by
// a 64-bit one. This is the only file that uses the compiler's 128-bit
// integer; for a compiler without one, this file alone is replaced (by the
// schoolbook product of 32-bit halves and a two-step long division). (Such
// a port would also replace the GNU attributes the fault reports rely on,
// __builtin_return_address and noinline, in float_fault.cpp and console.cpp.)
//
//   Multiply64x64(0xFFFFFFFFFFFFFFFF, 3)     {high 2, low 0xFFFFFFFFFFFFFFFD}
//       since (2^64 - 1) x 3 = 2 x 2^64 + (2^64 - 3)
//   Divide128By64({1, 0}, 3)                 {quotient 0x5555555555555555, remainder 1}
//       since 2^64 = 3 x 0x5555555555555555 + 1
#pragma once

#include <cstdint>

// (__extension__: the 128-bit integer is not standard C++, and -Wpedantic
// would say so.)
namespace wide_multiply_detail {
__extension__ typedef unsigned __int128 WideUnsigned;
}  // namespace wide_multiply_detail

// high x 2^64 + low.
struct UInt128Parts {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend constexpr bool operator==(const UInt128Parts&, const UInt128Parts&) = default;
};

struct WideQuotient {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
};

// The exact product a x b.
constexpr UInt128Parts Multiply64x64(std::uint64_t a, std::uint64_t b) {
  using wide_multiply_detail::WideUnsigned;
  const WideUnsigned product = static_cast<WideUnsigned>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

// numerator = quotient x divisor + remainder, remainder < divisor. The
// quotient must fit in 64 bits: numerator.high < divisor.
constexpr WideQuotient Divide128By64(UInt128Parts numerator, std::uint64_t divisor) {
  using wide_multiply_detail::WideUnsigned;
  const WideUnsigned wide = (static_cast<WideUnsigned>(numerator.high) << 64) | numerator.low;
  return {static_cast<std::uint64_t>(wide / divisor), static_cast<std::uint64_t>(wide % divisor)};
}
