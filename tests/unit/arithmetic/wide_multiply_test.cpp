// The wide product and quotient at the edges of their words, for the
// implementation the build chose and for the one from 64-bit halves (on a
// build that chose the compiler's 128-bit integer, the halves are tested
// here too; tests/cross_check/wide_multiply_cross_check.cpp compares the two at length).
#include "console/arithmetic/wide_multiply.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "console/arithmetic/wide_multiply_halves.h"
#include "support/case_name.h"

namespace {

constexpr std::uint64_t AllOnes = ~std::uint64_t{0};

struct WideOperations {
  const char* name;
  UInt128Parts (*multiply)(std::uint64_t, std::uint64_t);
  WideQuotient (*divide)(UInt128Parts, std::uint64_t);
};

void PrintTo(const WideOperations& operations, std::ostream* os) { *os << operations.name; }

class WideMultiply : public testing::TestWithParam<WideOperations> {};

struct ProductCase {
  std::uint64_t a, b;
  UInt128Parts product;
};

TEST_P(WideMultiply, GivesTheWholeProduct) {
  const ProductCase cases[] = {
      {0, AllOnes, {0, 0}},
      {AllOnes, 3, {2, AllOnes - 2}},                          // 3 x 2^64 - 3
      {AllOnes, AllOnes, {AllOnes - 1, 1}},                    // 2^128 - 2^65 + 1
      {std::uint64_t{1} << 63, 2, {1, 0}},                     // 2^64
      {10000000000000000000ULL, 10, {5, 0x6BC75E2D63100000}},  // 10^20 = 5 x 2^64 + 7766279631452241920
      // (2^32 + 1)(2^32 - 1) = 2^64 - 1: the middle column's terms cancel.
      {0x100000001, 0xFFFFFFFF, {0, AllOnes}},
      // (2^64 - 2^32)(2^64 - 1): every column carries into the next.
      {0xFFFFFFFF00000000, AllOnes, {0xFFFFFFFEFFFFFFFF, 0x0000000100000000}},
      // 0xFFFFFFFF x 0xFFFFFFFF in the low halves alone, 2^64 - 2^33 + 1.
      {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},
  };
  for (const ProductCase& c : cases) EXPECT_EQ(GetParam().multiply(c.a, c.b), c.product) << c.a << " x " << c.b;
}

struct QuotientCase {
  UInt128Parts numerator;
  std::uint64_t divisor;
  WideQuotient result;
};

TEST_P(WideMultiply, DividesAWideNumerator) {
  const QuotientCase cases[] = {
      {{1, 0}, 3, {0x5555555555555555, 1}},                       // 2^64 = 3 x 0x55...55 + 1
      {{AllOnes - 1, 1}, AllOnes, {AllOnes, 0}},                  // (2^64 - 1)^2 / (2^64 - 1)
      {{AllOnes - 1, AllOnes}, AllOnes, {AllOnes, AllOnes - 1}},  // the largest quotient and remainder
      {{0, 7}, 7, {1, 0}},
      {{0, AllOnes}, 1, {AllOnes, 0}},  // a divisor shifted by 63 places
      // The quotient digits' estimates from the top words: 2^32 for the
      // first, one too large and beyond a digit...
      {{std::uint64_t{1} << 63, 0}, 0x8000000000000001, {0xFFFFFFFFFFFFFFFE, 2}},
      // ...the second one too large ((2^63 + 1) x 2^63 + 2^63 = 2^126 + 2^64)...
      {{0x4000000000000001, 0}, 0x8000000000000001, {std::uint64_t{1} << 63, std::uint64_t{1} << 63}},
      // ...and both two too large, the most they can be.
      {{0x80000000FFFFFFFE, AllOnes}, 0x80000000FFFFFFFF, {AllOnes, 0x80000000FFFFFFFE}},
      // Below the divisor: the quotient 0 and the numerator left over.
      {{0, 12345}, 0x0000000100000000, {0, 12345}},
      // 10^19 x (2^64 - 1) + 10^19 - 1 over 10^19, whose shift is 0.
      {{0x8AC7230489E7FFFF, AllOnes}, 10000000000000000000ULL, {AllOnes, 9999999999999999999ULL}},
  };
  for (const QuotientCase& c : cases) {
    EXPECT_EQ(GetParam().divide(c.numerator, c.divisor), c.result)
        << c.numerator.high << ":" << c.numerator.low << " / " << c.divisor;
  }
}

// The number forms build their tables in constant evaluation, where the
// halves serve on a build without the 128-bit integer.
static_assert(wide_multiply_halves::Multiply64x64(AllOnes, AllOnes) == UInt128Parts{AllOnes - 1, 1});
static_assert(wide_multiply_halves::Divide128By64({1, 0}, 3) == WideQuotient{0x5555555555555555, 1});
static_assert(Divide128By64({1, 0}, 10) == WideQuotient{0x1999999999999999, 6});

INSTANTIATE_TEST_SUITE_P(Implementations, WideMultiply,
                         testing::Values(WideOperations{"Chosen", Multiply64x64, Divide128By64},
                                         WideOperations{"Halves", wide_multiply_halves::Multiply64x64,
                                                        wide_multiply_halves::Divide128By64}),
                         CaseName());

}  // namespace
