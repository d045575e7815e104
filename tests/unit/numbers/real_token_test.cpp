#include "console/numbers/real_token.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "console/arithmetic/bit_cast.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

struct RealCase {
  std::string token;
  std::optional<double> value;  // nullopt: invalid
};

// 1 + 2^-53 + 10^-63 in exactly 64 characters. The 64-bit mantissa rounds
// it to 1 + 2^-53, which lies halfway between two doubles, so storing it
// gives 1 (to even), where a direct rounding to double would give the next
// double above 1.
constexpr char DoublyRoundedMantissa[] =
    "1.00000000000000011102230246251565404236316680908203125"
    "000000001";
// sizeof counts the closing null, hence the minus 1. 64 characters must still parse, while the
// table's 65 ones are refused, so the assertion keeps an edited literal exactly on that limit.
static_assert(sizeof DoublyRoundedMantissa - 1 == 64);
// The sign, 59 zeros and the point count towards the 64 characters, though only 125 is
// significant.
constexpr char LongZeroPaddedMantissa[] = "-00000000000000000000000000000000000000000000000000000000000.125";
static_assert(sizeof LongZeroPaddedMantissa - 1 == 64);

TEST(ParseRealToken, ConvertsValidTokensAndRejectsTheRest) {
  const RealCase cases[] = {
      {"0", 0.0},
      {"1", 1.0},
      {"-2.5", -2.5},
      {"+.5e1", 5.0},
      {"5.", 5.0},
      {".5", 0.5},
      {"-0.03125", -0.03125},
      {"12.5e3", 12500.0},
      {"0012.500E-1", 1.25},
      {"1250e-3", 1.25},
      {"0.000125e4", 1.25},
      {"1E2", 100.0},
      {"1e+2", 100.0},
      {"100e-2", 1.0},
      // Zeros: a zero mantissa keeps the token's sign.
      {"-0", -0.0},
      {"-0.000", -0.0},
      {"e5", 0.0},
      {"+e5", 0.0},
      {"-e5", -0.0},
      {".", 0.0},
      {"-.", -0.0},
      {".e-3", 0.0},
      // Powers of ten at and beyond +-5120 decide alone.
      {"1e6000", Infinity},
      {"-1e6000", -Infinity},
      {"1e5120", Infinity},
      {"0.0001e5120", Infinity},
      {"1e-6000", 0.0},
      {"-1e-6000", -0.0},
      {"1e-5120", 0.0},
      {"100000e-5120", 0.0},
      {"0e6000", 0.0},
      {"-0e6000", -0.0},
      // Below the double range: a subnormal or zero, without a fault.
      {"4.9e-324", std::numeric_limits<double>::denorm_min()},
      {"3e-324", std::numeric_limits<double>::denorm_min()},
      {"2e-324", 0.0},
      {"-1e-5119", -0.0},
      // Long mantissas and exponents of any length.
      {DoublyRoundedMantissa, 1.0},
      {LongZeroPaddedMantissa, -0.125},
      {"1e000000000000000000000000000002", 100.0},
      {"5e-000000000000000000000000000001", 0.5},
      {"1e123456789012345678901234567890", Infinity},
      {"0.5e+999999999999999999999999999999", Infinity},
      {"-1e-123456789012345678901234567890", -0.0},
      // Not reals.
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"E", std::nullopt},
      {"e", std::nullopt},
      {"-e", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1e-", std::nullopt},
      {"1,5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"..", std::nullopt},
      {"1e5.0", std::nullopt},
      {"1e2e3", std::nullopt},
      {"1ee2", std::nullopt},
      {"+-1", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"$10", std::nullopt},
      {"1 ", std::nullopt},
      {"\xB9", std::nullopt},
      // Longer than any token the reader gives.
      {std::string(65, '1'), std::nullopt},
  };
  for (const RealCase& c : cases) {
    const std::optional<RealTokenValue> token = ParseRealToken(c.token);
    // A mismatch ends the test here, because past the next line both optionals are dereferenced.
    ASSERT_EQ(token.has_value(), c.value.has_value()) << "token \"" << c.token << "\"";
    if (!token) continue;
    // This is the second rounding, after the one to a 64-bit mantissa. 2e-324 is under half the
    // smallest subnormal (about 4.94e-324) and becomes 0; 3e-324 is over half and rounds up to it.
    const double stored = RealTokenToExtended(*token).ToDouble();
    // Bits are compared because -0.0 == 0.0 holds for doubles, which would leave the sign of a
    // zero untested.
    EXPECT_EQ(BitCast<std::uint64_t>(stored), BitCast<std::uint64_t>(*c.value))
        << "token \"" << c.token << "\" gave " << stored << ", expected " << *c.value;
  }
}

TEST(ParseRealToken, KeepsValuesBeyondTheDoubleRangeForTheStore) {
  // Finite with a 64-bit mantissa; only storing them as doubles overflows.
  const Extended largest(std::numeric_limits<double>::max());
  const Extended positive = RealTokenToExtended(*ParseRealToken("1e400"));
  // Infinity would also pass the comparison with the largest double, so finiteness is checked
  // separately.
  EXPECT_TRUE(positive.IsFinite());
  EXPECT_GT(positive, largest);
  const Extended negative = RealTokenToExtended(*ParseRealToken("-1e400"));
  EXPECT_TRUE(negative.IsFinite());
  EXPECT_LT(negative, -largest);
}

// The value is digits, read as an integer, times ten to the exponent: 0012.500e3 is 12.5e3, so 125
// and 2.
struct ReductionCase {
  std::string token;
  bool negative;
  std::string digits;
  std::int32_t exponent;
  // The power as typed after the E, or 0 without one. It takes no account of the point or stripped
  // zeros: 1200 has exponent 2 but 0 here.
  std::int32_t writtenExponent;
};

TEST(ParseRealToken, ReducesTheMantissaToItsSignificantDigits) {
  // A zero mantissa leaves no digits and exponent 0, yet keeps its sign and written exponent.
  // Powers too long for 32 bits stop at 100000000 either way, and in the last case the three
  // decimal places do not push exponent past that bound.
  const ReductionCase cases[] = {
      {"0012.500e3", false, "125", 2, 3},
      {"-0.00250", true, "25", -4, 0},
      {"1200", false, "12", 2, 0},
      {"10.0", false, "1", 1, 0},
      {".5e1", false, "5", 0, 1},
      {"-0e7", true, "", 0, 7},
      {"1e123456789012345678901234567890", false, "1", 100000000, 100000000},
      {"0.001e-123456789012345678901234567890", false, "1", -100000000, -100000000},
  };
  for (const ReductionCase& c : cases) {
    const std::optional<RealTokenValue> token = ParseRealToken(c.token);
    ASSERT_TRUE(token.has_value()) << c.token;
    EXPECT_EQ(token->negative, c.negative) << c.token;
    EXPECT_EQ(token->Digits(), c.digits) << c.token;
    EXPECT_EQ(token->exponent, c.exponent) << c.token;
    EXPECT_EQ(token->writtenExponent, c.writtenExponent) << c.token;
  }
}

}  // namespace

namespace {

// The short plain tokens are read at once with the general parse's bits; the
// rest, the 20th digit first, decline to it.
TEST(ShortRealTokenValue, GivesTheGeneralBitsOrDeclines) {
  struct Case {
    const char* token;
    bool taken;
  };
  const Case cases[] = {
      {"0", true},
      {"-0", true},  // a zero of the token's sign
      {"-0.0", true},
      {"-2.1", true},
      {"+3.25", true},
      {"3.", true},
      {".5", true},
      {"0.1", true},
      {"9999999999999999999", true},  // 19 digits
      {"-999999999.9999999999", true},
      {"0.000000000000000001", true},   // 19 digits, 18 after the point
      {"99999999999999999999", false},  // 20 digits
      {"0.0000000000000000001", false},
      {"1e5", false},
      {".", false},
      {"-.", false},
      {"-", false},
      {"1.2.3", false},
      {"+-1", false},
      {"1,5", false},
  };
  for (const Case& c : cases) {
    const std::optional<Extended> taken = ShortRealTokenValue(c.token);
    EXPECT_EQ(taken.has_value(), c.taken) << c.token;
    if (!taken) continue;
    const std::optional<RealTokenValue> general = ParseRealToken(c.token);
    ASSERT_TRUE(general) << c.token;
    const ExtendedBits expected = RealTokenToExtended(*general).Bits();
    EXPECT_EQ(taken->Bits().significand, expected.significand) << c.token;
    EXPECT_EQ(taken->Bits().signAndExponent, expected.signAndExponent) << c.token;
  }
}

}  // namespace
