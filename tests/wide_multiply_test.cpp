// The wide product and quotient at the edges of their words.
#include "console/arithmetic/wide_multiply.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// 2^64 - 1, the largest 64-bit word. AllOnes - 2 is therefore 2^64 - 3, the low word left when 3 x
// 2^64 - 3 borrows one from the high word.
constexpr std::uint64_t AllOnes = ~std::uint64_t{0};

// The product is written high word first, so {1, 0} means 2^64.
struct ProductCase {
  std::uint64_t a, b;
  UInt128Parts product;
};

TEST(WideMultiply, GivesTheWholeProduct) {
  const ProductCase cases[] = {
      {0, AllOnes, {0, 0}},
      {AllOnes, 3, {2, AllOnes - 2}},                          // 3 x 2^64 - 3
      {AllOnes, AllOnes, {AllOnes - 1, 1}},                    // 2^128 - 2^65 + 1
      {std::uint64_t{1} << 63, 2, {1, 0}},                     // 2^64
      {10000000000000000000ULL, 10, {5, 0x6BC75E2D63100000}},  // 10^20 = 5 x 2^64 + 7766279631452241920
  };
  for (const ProductCase& c : cases) EXPECT_EQ(Multiply64x64(c.a, c.b), c.product) << c.a << " x " << c.b;
}

// Every row keeps numerator.high below divisor; at or above it the quotient would need more than
// 64 bits and could not be written in this field.
struct QuotientCase {
  UInt128Parts numerator;
  std::uint64_t divisor;
  std::uint64_t quotient, remainder;
};

TEST(WideMultiply, DividesAWideNumerator) {
  const QuotientCase cases[] = {
      {{1, 0}, 3, 0x5555555555555555, 1},                       // 2^64 = 3 x 0x55...55 + 1
      {{AllOnes - 1, 1}, AllOnes, AllOnes, 0},                  // (2^64 - 1)^2 / (2^64 - 1)
      {{AllOnes - 1, AllOnes}, AllOnes, AllOnes, AllOnes - 1},  // the largest quotient and remainder
      {{0, 7}, 7, 1, 0},
  };
  for (const QuotientCase& c : cases) {
    const WideQuotient result = Divide128By64(c.numerator, c.divisor);
    // Non-fatal checks, so a wrong quotient still lets the remainder and the later rows be
    // reported.
    EXPECT_EQ(result.quotient, c.quotient) << c.numerator.high << ":" << c.numerator.low;
    EXPECT_EQ(result.remainder, c.remainder) << c.numerator.high << ":" << c.numerator.low;
  }
}

}  // namespace
