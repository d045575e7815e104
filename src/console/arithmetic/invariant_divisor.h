// Division of 128 bits by a 64-bit divisor that stays the same for many
// divisions, with a reciprocal made once: two products and at most two
// corrections instead of a division each time (N. Möller and T. Granlund,
// "Improved division by invariant integers", IEEE Transactions on
// Computers 60(2), 2011, algorithm 4). The quotient and the remainder are
// exact in every case, the same as Divide128By64's (wide_multiply.h).
//
// The divisor d must have its top bit set. The reciprocal is
// v = floor((2^128 - 1) / d) - 2^64, which fits in 64 bits since d >= 2^63;
// (2^128 - 1) - 2^64 d is the 128-bit integer whose words are the
// complement of d and 2^64 - 1, which Divide128By64 divides with a quotient
// that fits, since the complement of d is below d.
//
// For a numerator u = u1 2^64 + u0 with u1 < d, the candidate quotient
// q = floor(v u1 / 2^64) + u1 + 1 (the high word of v u1 + u, plus one) is
// the true quotient or one more, and rarely one less: with r = u0 - q d
// taken modulo 2^64, a remainder above the low word of v u1 + u means one
// more (q - 1, r + d), and a remainder still at or above d one less.
//
//   InvariantDivisor three = MakeInvariantDivisor(0xC000000000000000);
//   DivideByInvariant({2^62, 0}, three)  {quotient 0x5555555555555555, remainder 2^62}
//       since 2^126 = 0xC000000000000000 x 0x5555555555555555 + 2^62
#pragma once

#include <cstdint>

#include "console/arithmetic/wide_integer_parts.h"
#include "console/arithmetic/wide_multiply.h"

struct InvariantDivisor {
  std::uint64_t divisor = 0;     // from 2^63 up
  std::uint64_t reciprocal = 0;  // floor((2^128 - 1) / divisor) - 2^64
};

constexpr InvariantDivisor MakeInvariantDivisor(std::uint64_t divisor) {
  return {divisor, Divide128By64({~divisor, ~std::uint64_t{0}}, divisor).quotient};
}

// numerator.high must be below the divisor, so that the quotient fits in
// 64 bits. Every step is modulo 2^64, the corrections included.
constexpr WideQuotient DivideByInvariant(UInt128Parts numerator, const InvariantDivisor& divisor) {
  const UInt128Parts scaled = Multiply64x64(divisor.reciprocal, numerator.high);
  const std::uint64_t low = scaled.low + numerator.low;
  std::uint64_t quotient = scaled.high + numerator.high + (low < scaled.low ? 1 : 0) + 1;
  std::uint64_t remainder = numerator.low - quotient * divisor.divisor;
  // The first correction is as likely as not: made by a mask, not a branch.
  const std::uint64_t oneMore = 0 - static_cast<std::uint64_t>(remainder > low);
  quotient += oneMore;
  remainder += divisor.divisor & oneMore;
  if (remainder >= divisor.divisor) [[unlikely]] {
    ++quotient;
    remainder -= divisor.divisor;
  }
  return {quotient, remainder};
}
