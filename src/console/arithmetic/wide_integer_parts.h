// The two results of the wide integer operations (wide_multiply.h): a
// 128-bit integer as two 64-bit words, and a quotient with its remainder.
//
// Example: 2^64 + 5 is UInt128Parts{1, 5}; 17 / 5 is WideQuotient{3, 2}.
#pragma once

#include <cstdint>

// high x 2^64 + low.
struct UInt128Parts {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend constexpr bool operator==(const UInt128Parts&, const UInt128Parts&) = default;
};

struct WideQuotient {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;

  friend constexpr bool operator==(const WideQuotient&, const WideQuotient&) = default;
};
