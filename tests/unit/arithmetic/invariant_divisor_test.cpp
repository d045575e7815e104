// The division by a prepared divisor against the wide division: worked-out
// cases at the edges of the reciprocal and of its corrections, and a fixed
// sequence of divisors and numerators from all over the range, each of
// which must give Divide128By64's quotient and remainder.
#include "console/arithmetic/invariant_divisor.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint64_t AllOnes = ~std::uint64_t{0};
constexpr std::uint64_t Top = std::uint64_t{1} << 63;

TEST(InvariantDivisor, HasTheReciprocalOfTheEdges) {
  // floor((2^128 - 1) / 2^63) - 2^64 = 2^64 - 1, and for 2^64 - 1 it is
  // (2^64 + 1) - 2^64 = 1.
  EXPECT_EQ(MakeInvariantDivisor(Top).reciprocal, AllOnes);
  EXPECT_EQ(MakeInvariantDivisor(AllOnes).reciprocal, 1u);
  // 3 x 2^62: floor(2^66 / 3) - 2^64 = 0x5555555555555555.
  EXPECT_EQ(MakeInvariantDivisor(0xC000000000000000).reciprocal, 0x5555555555555555u);
}

struct InvariantCase {
  UInt128Parts numerator;
  std::uint64_t divisor;
  WideQuotient result;
};

TEST(InvariantDivisor, DividesAtTheEdges) {
  const InvariantCase cases[] = {
      {{0x4000000000000000, 0}, 0xC000000000000000, {0x5555555555555555, 0x4000000000000000}},
      {{1, 0}, 0xC000000000000000, {1, 0x4000000000000000}},
      {{0, 0}, Top, {0, 0}},
      {{0, AllOnes}, Top, {1, Top - 1}},
      {{Top - 1, AllOnes}, Top, {AllOnes, Top - 1}},              // the largest quotient of the smallest divisor
      {{AllOnes - 1, AllOnes}, AllOnes, {AllOnes, AllOnes - 1}},  // the largest quotient and remainder
      {{AllOnes - 1, 1}, AllOnes, {AllOnes, 0}},                  // (2^64 - 1)^2, exactly
      {{Top, 0}, Top | 1, {AllOnes - 1, 2}},
      {{0x4000000000000001, 0}, Top | 1, {Top, Top}},
      {{0x80000000FFFFFFFE, AllOnes}, 0x80000000FFFFFFFF, {AllOnes, 0x80000000FFFFFFFE}},
      // The significands of the sweeps: 2^63 x 2^64 / (3 x 2^62) = 2^65 / 3.
      {{Top, 0}, 0xC000000000000000, {0xAAAAAAAAAAAAAAAA, 0x8000000000000000}},
  };
  for (const InvariantCase& c : cases) {
    EXPECT_EQ(DivideByInvariant(c.numerator, MakeInvariantDivisor(c.divisor)), c.result)
        << c.numerator.high << ":" << c.numerator.low << " / " << c.divisor;
  }
}

// A fixed sequence (splitmix64): the same words on every run.
std::uint64_t NextWord(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

TEST(InvariantDivisor, GivesTheWideDivisionsQuotientAndRemainder) {
  std::uint64_t state = 31;
  for (int i = 0; i < 20000; ++i) {
    // Divisors near the ends of their range as well as anywhere in it, and
    // numerators just below a multiple of the divisor, where a candidate
    // quotient is most often one off.
    const std::uint64_t word = NextWord(state);
    std::uint64_t divisor = Top | NextWord(state);
    if (i % 4 == 1) divisor = Top | (word & 0xFFFF);
    if (i % 4 == 2) divisor = AllOnes - (word & 0xFFFF);
    const std::uint64_t high = NextWord(state) % divisor;
    std::uint64_t low = NextWord(state);
    if (i % 3 == 0) {
      // Just below a multiple of the divisor: its remainder and up to three
      // more taken off the low word (or, where that wraps, far above one).
      const WideQuotient near = Divide128By64({high, low}, divisor);
      low -= near.remainder + (word >> 62);
    }
    const UInt128Parts numerator{high, low};
    EXPECT_EQ(DivideByInvariant(numerator, MakeInvariantDivisor(divisor)), Divide128By64(numerator, divisor))
        << high << ":" << low << " / " << divisor;
  }
}

static_assert(DivideByInvariant({0x4000000000000000, 0}, MakeInvariantDivisor(0xC000000000000000)) ==
              WideQuotient{0x5555555555555555, 0x4000000000000000});

}  // namespace
