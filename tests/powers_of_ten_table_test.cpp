// The generated table of powers of ten (powers_of_ten_table.h) against the
// exact computation that generated it, and that computation against two
// powers worked out by hand.
#include "console/arithmetic/powers_of_ten_table.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "support/power_of_ten_reference.h"

namespace {

void ExpectEntry(const PowerOfTenApproximation& actual, const PowerOfTenApproximation& expected, int exponent) {
  EXPECT_EQ(actual.high, expected.high) << "10^" << exponent;
  EXPECT_EQ(actual.low, expected.low) << "10^" << exponent;
  EXPECT_EQ(actual.binaryExponent, expected.binaryExponent) << "10^" << exponent;
}

TEST(PowersOfTenTable, ReferenceGivesHandWorkedPowers) {
  // 10^19 = 0x8AC7230489E80000, 64 bits: the upper word, times 2^64 x 2^-64.
  ExpectEntry(TruncatedPowerOfTen(19), {0x8AC7230489E80000, 0, -64}, 19);
  // 1/10 = 0.000110011001100... in binary: floor(2^131 / 10) is 128 bits
  // of the repeating 1100.
  ExpectEntry(TruncatedPowerOfTen(-1), {0xCCCCCCCCCCCCCCCC, 0xCCCCCCCCCCCCCCCC, -131}, -1);
}

TEST(PowersOfTenTable, MatchesTheExactComputation) {
  for (int exponent = 0; exponent < PowersOfTenStep; ++exponent) {
    ExpectEntry(SmallPowersOfTen[exponent], TruncatedPowerOfTen(exponent), exponent);
  }
  for (std::size_t index = 0; index < std::size(LargePowersOfTen); ++index) {
    const int exponent = LargePowersOfTenFirstExponent + static_cast<int>(index) * PowersOfTenStep;
    ExpectEntry(LargePowersOfTen[index], TruncatedPowerOfTen(exponent), exponent);
  }
}

}  // namespace
