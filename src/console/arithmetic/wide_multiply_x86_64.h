// The wide product and quotient (wide_multiply.h) on x86-64: the product
// with the compiler's 128-bit integer, the quotient with the processor's
// own division of 128 bits by 64. The compiler does not use that
// instruction for a 128-bit integer's quotient, since it cannot know that
// the quotient fits in 64 bits (which Divide128By64 requires, and without
// which the instruction faults); it calls a library function that divides
// by a 128-bit divisor instead. In constant evaluation both are the 128-bit
// integer's (wide_multiply_int128.h).
//
//   Divide128By64({1, 0}, 3)     {quotient 0x5555555555555555, remainder 1}
#pragma once

#include <cstdint>
#include <type_traits>

#include "console/arithmetic/wide_integer_parts.h"
#include "console/arithmetic/wide_multiply_int128.h"

namespace wide_multiply_x86_64 {

using wide_multiply_int128::Multiply64x64;

constexpr WideQuotient Divide128By64(UInt128Parts numerator, std::uint64_t divisor) {
  if (std::is_constant_evaluated()) return wide_multiply_int128::Divide128By64(numerator, divisor);
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
  // divq: rdx:rax divided by the operand, the quotient into rax and the
  // remainder into rdx.
  __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(numerator.low), "d"(numerator.high), "rm"(divisor) : "cc");
  return {quotient, remainder};
}

}  // namespace wide_multiply_x86_64
