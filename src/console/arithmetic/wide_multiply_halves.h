// The wide product and quotient (wide_multiply.h) from 64-bit operations
// alone, for a compiler without a 128-bit integer (32-bit x86): the
// schoolbook product of 32-bit halves, and a long division in two 32-bit
// quotient digits. Standard C++ only, so it compiles everywhere, and a
// cross-check (tests/cross_check/wide_multiply_cross_check.cpp) compares it with the
// 128-bit integer on a host that has both.
//
// The division is Knuth's algorithm D for a two-digit divisor in base
// 2^32: the divisor is shifted until its top bit is set, so that a digit
// estimated from the top word and the divisor's high half alone is never
// too small and at most 2 too large; comparing the estimate's product with
// the next digit of the numerator then brings it down to the exact digit.
//
//   Multiply64x64(0xFFFFFFFFFFFFFFFF, 3)     {high 2, low 0xFFFFFFFFFFFFFFFD}
//   Divide128By64({1, 0}, 3)                 {quotient 0x5555555555555555, remainder 1}
#pragma once

#include <bit>
#include <cstdint>

#include "console/arithmetic/wide_integer_parts.h"

namespace wide_multiply_halves {

inline constexpr std::uint64_t LowHalf = 0xFFFFFFFF;

// a x b = aHigh bHigh 2^64 + (aHigh bLow + aLow bHigh) 2^32 + aLow bLow,
// each partial product below 2^64.
constexpr UInt128Parts Multiply64x64(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = a & LowHalf;
  const std::uint64_t aHigh = a >> 32;
  const std::uint64_t bLow = b & LowHalf;
  const std::uint64_t bHigh = b >> 32;
  const std::uint64_t lowByLow = aLow * bLow;
  const std::uint64_t lowByHigh = aLow * bHigh;
  const std::uint64_t highByLow = aHigh * bLow;
  // The column of 2^32: three terms below 2^32 each, so their sum cannot
  // overflow; its high half carries into the high word.
  const std::uint64_t middle = (lowByLow >> 32) + (lowByHigh & LowHalf) + (highByLow & LowHalf);
  return {aHigh * bHigh + (lowByHigh >> 32) + (highByLow >> 32) + (middle >> 32),
          (middle << 32) | (lowByLow & LowHalf)};
}

// The 32-bit digit floor((top x 2^32 + next) / divisor), for a divisor with
// its top bit set, top below the divisor and next below 2^32. The estimate
// top / divisorHigh, with `rest` left over, is too large while it exceeds
// a digit or its product with the whole divisor exceeds the three digits;
// the second comes down to its product with the divisor's low half against
// rest x 2^32 + next. Once `rest` reaches 2^32 that product cannot exceed
// them, so the digit is exact there and the loop stops.
constexpr std::uint64_t QuotientDigit(std::uint64_t top, std::uint64_t next, std::uint64_t divisor) {
  const std::uint64_t divisorHigh = divisor >> 32;
  const std::uint64_t divisorLow = divisor & LowHalf;
  std::uint64_t digit = top / divisorHigh;
  std::uint64_t rest = top - digit * divisorHigh;
  while (digit > LowHalf || digit * divisorLow > ((rest << 32) | next)) {
    --digit;
    rest += divisorHigh;
    if (rest > LowHalf) break;
  }
  return digit;
}

// numerator = quotient x divisor + remainder, with numerator.high < divisor.
constexpr WideQuotient Divide128By64(UInt128Parts numerator, std::uint64_t divisor) {
  // Shifting numerator and divisor alike keeps the quotient and scales the
  // remainder, which is shifted back at the end.
  const int shift = std::countl_zero(divisor);
  const std::uint64_t normalised = divisor << shift;
  const std::uint64_t top = shift == 0 ? numerator.high : (numerator.high << shift) | (numerator.low >> (64 - shift));
  const std::uint64_t low = numerator.low << shift;
  const std::uint64_t first = QuotientDigit(top, low >> 32, normalised);
  // What the first digit leaves of top x 2^32 + (low >> 32) is below the
  // divisor, so it fits one word: the words' wrap-around gives it exactly.
  const std::uint64_t left = (top << 32) + (low >> 32) - first * normalised;
  const std::uint64_t second = QuotientDigit(left, low & LowHalf, normalised);
  const std::uint64_t remainder = (left << 32) + (low & LowHalf) - second * normalised;
  return {(first << 32) | second, remainder >> shift};
}

}  // namespace wide_multiply_halves
