// The table of powers of ten (console/arithmetic/powers_of_ten.h): a few
// entries worked out by hand, and every entry of both ranges against the
// header's definition, exactly, with BigInteger.
#include "console/arithmetic/powers_of_ten.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "console/arithmetic/big_integer.h"

namespace {

// The generated entries fill exactly the ranges the header names.
static_assert(std::size(powers_of_ten_detail::Table) ==
              powers_of_ten_detail::TabulatedCount + powers_of_ten_detail::WideCount);

void ExpectEntry(const PowerOfTen& actual, std::uint64_t high, std::uint64_t low, std::int32_t binaryExponent,
                 std::int32_t power) {
  EXPECT_EQ(actual.high, high) << "10^" << power;
  EXPECT_EQ(actual.low, low) << "10^" << power;
  EXPECT_EQ(PowerOfTenBinaryExponent(power), binaryExponent) << "10^" << power;
}

TEST(PowersOfTenTest, GivesHandWorkedEntries) {
  // 1 = 2^127 x 2^-127; 10 = 0xA x 2^124 x 2^-124.
  ExpectEntry(TabulatedPowerOfTen(0), 0x8000000000000000, 0, -127, 0);
  ExpectEntry(TabulatedPowerOfTen(1), 0xA000000000000000, 0, -124, 1);
  // 10^19 = 0x8AC7230489E80000, 64 bits: the upper word, times 2^64 x 2^-64.
  ExpectEntry(TabulatedPowerOfTen(19), 0x8AC7230489E80000, 0, -64, 19);
  // 1/10 = 0.000110011001100... in binary: floor(2^131 / 10) is 128 bits
  // of the repeating 1100.
  ExpectEntry(TabulatedPowerOfTen(-1), 0xCCCCCCCCCCCCCCCC, 0xCCCCCCCCCCCCCCCC, -131, -1);
  // 10^32 = 2^32 x 5^32, and 5^32 = 0x4EE2D6D415B85ACEF81 has 75 bits:
  // shifted up to 128 bits it is the entry, with 53 zero bits below.
  ExpectEntry(WidePowerOfTen(32), 0x9DC5ADA82B70B59D, 0xF020000000000000, -21, 32);
}

// Where M <= 10^power x 2^-e < M + 1 for the entry M and e =
// PowerOfTenBinaryExponent(power), and whether M is 10^power x 2^-e
// exactly. Each side is made an integer: times 10^-power where power < 0,
// times 2^e where e > 0.
struct Placement {
  bool truncation = false;
  bool exact = false;
};

Placement PlaceAgainstPower(const PowerOfTen& entry, std::int32_t power) {
  const std::int32_t binaryExponent = PowerOfTenBinaryExponent(power);
  BigInteger mantissa;
  mantissa.AssignUInt64(entry.high);
  mantissa.ShiftLeft(64);
  mantissa.AddUInt64(entry.low);
  BigInteger next(mantissa);
  next.AddUInt64(1);
  BigInteger value;
  value.AssignUInt64(1);
  if (power >= 0) {
    value.MultiplyByPowerOfTen(power);
  } else {
    mantissa.MultiplyByPowerOfTen(-power);
    next.MultiplyByPowerOfTen(-power);
  }
  if (binaryExponent >= 0) {
    mantissa.ShiftLeft(binaryExponent);
    next.ShiftLeft(binaryExponent);
  } else {
    value.ShiftLeft(-binaryExponent);
  }
  const int fromBelow = BigInteger::Compare(mantissa, value);
  return {fromBelow <= 0 && BigInteger::Compare(value, next) < 0, fromBelow == 0};
}

// The top bit set and the truncation: together they also check the
// exponent, since with another the value would not lie in [2^127, 2^128).
void ExpectTruncation(const PowerOfTen& entry, std::int32_t power) {
  EXPECT_GE(entry.high, std::uint64_t{1} << 63) << "10^" << power;
  const Placement placement = PlaceAgainstPower(entry, power);
  EXPECT_TRUE(placement.truncation) << "10^" << power;
  EXPECT_EQ(placement.exact, power >= 0 && power <= MaxExactPower) << "10^" << power;
}

TEST(PowersOfTenTest, EveryEntryIsTheTruncationOfItsPower) {
  for (std::int32_t power = MinTabulatedPower; power <= MaxTabulatedPower; ++power) {
    ExpectTruncation(TabulatedPowerOfTen(power), power);
  }
  for (std::int32_t power = MinWidePower; power <= MaxWidePower; power += WidePowerStep) {
    ExpectTruncation(WidePowerOfTen(power), power);
  }
}

}  // namespace
