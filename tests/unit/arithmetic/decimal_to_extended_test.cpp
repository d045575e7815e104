// DecimalToExtended on hand-picked hard cases, each expectation worked out
// in binary in its comment. An 80-bit value is written {significand,
// sign and biased exponent}: 1.0 is {0x8000000000000000, 0x3FFF}; the value of
// a normal one is significand x 2^(exponent - 16383 - 63), of a subnormal
// (exponent 0) significand x 2^-16445.
#include "console/arithmetic/decimal_to_extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/case_name.h"

namespace {

struct HardCase {
  const char* name;
  bool negative;
  std::string digits;
  std::int32_t exponent;
  ExtendedBits expected;
  bool overflow = false;
};

void PrintTo(const HardCase& c, std::ostream* os) { *os << c.name; }

class HardCases : public testing::TestWithParam<HardCase> {};

TEST_P(HardCases, RoundCorrectly) {
  const HardCase& c = GetParam();
  const DecimalConversion result = DecimalToExtended(c.negative, c.digits, c.exponent);
  EXPECT_EQ(result.bits.significand, c.expected.significand) << std::hex << result.bits.significand;
  EXPECT_EQ(result.bits.signAndExponent, c.expected.signAndExponent) << std::hex << result.bits.signAndExponent;
  EXPECT_EQ(result.overflow, c.overflow);
}

std::string Zeros(std::size_t count) { return std::string(count, '0'); }
std::string Nines(std::size_t count) { return std::string(count, '9'); }

constexpr std::uint64_t Top = 0x8000000000000000;
constexpr std::uint64_t AllOnes = 0xFFFFFFFFFFFFFFFF;
constexpr std::uint16_t Negative = 0x8000;
constexpr ExtendedBits PlusInfinity{Top, 0x7FFF};

// Between 2^64 and 2^65 the unit is 2: 2^64 + 1 and 2^64 + 3 are halfway
// points, {Top, 0x403F} is 2^64 and {Top + 1, 0x403F} is 2^64 + 2.
// Between 2^63 and 2^64 the unit is 1.
INSTANTIATE_TEST_SUITE_P(
    Table, HardCases,
    testing::Values(
        // 0.1 x 2^67 = 0xCCCCCCCCCCCCCCCC.CCC...: the fraction .8 rounds up;
        // 0.1 = 1.6 x 2^-4.
        HardCase{"OneTenthRoundsUp", false, "1", -1, {0xCCCCCCCCCCCCCCCD, 0x3FFB}},
        HardCase{"OneThroughLeadingZeros", false, "0001", 0, {Top, 0x3FFF}},
        // 123 = 0x7B, 7 bits: 0x7B << 57 = 0xF6 << 56, times 2^6.
        HardCase{"SmallInteger", true, "123", 0, {0xF600000000000000, Negative | 0x4005}},
        // Ties at the 64th bit, to even.
        HardCase{"HalfwayTiesDownToEven", false, "18446744073709551617", 0, {Top, 0x403F}},
        HardCase{"HalfwayTiesUpToEven", false, "18446744073709551619", 0, {Top + 2, 0x403F}},
        // 2^64 + 1 with 44 zeros after it and 10^-44: 64 digits, a tie.
        HardCase{"HalfwayInSixtyFourDigits", false, "18446744073709551617" + Zeros(44), -44, {Top, 0x403F}},
        // 2^63 + 0.5 and 2^63 + 1.5: ties with a power of five in them.
        HardCase{"FractionalHalfwayTiesDown", false, "92233720368547758085", -1, {Top, 0x403E}},
        HardCase{"FractionalHalfwayTiesUp", false, "92233720368547758095", -1, {Top + 2, 0x403E}},
        // One unit of the 39th digit, 10^-19, either side of 2^64 + 1:
        // beyond the 38 digits the approximation reads.
        HardCase{"JustAboveHalfway", false, "18446744073709551617" + Zeros(18) + "1", -19, {Top + 1, 0x403F}},
        HardCase{"JustBelowHalfway", false, "18446744073709551616" + Nines(19), -19, {Top, 0x403F}},
        HardCase{"JustBelowAnOddHalfway", false, "18446744073709551618" + Nines(19), -19, {Top + 1, 0x403F}},
        // The fast path's edges. 10^27 = 5^27 x 2^27 with 5^27 =
        // 7450580596923828125 = 0x6765C793FA10079D (63 bits): exact,
        // significand 5^27 x 2, value 2^89.7.
        HardCase{"LargestFastPower", false, "1", 27, {0xCECB8F27F4200F3A, 0x4058}},
        // 10^28 = 5^28 x 2^28, 5^28 = 37252902984619140625 has 66 bits; the two
        // dropped are 01 (5^k = 1 mod 4): down, to floor(5^28 / 4) =
        // 9313225746154785156 = 0x813F3978F8940984, value 2^93.01.
        HardCase{"FirstPowerBeyondTheFastPath", false, "1", 28, {0x813F3978F8940984, 0x405C}},
        // 5^27 / 10^27 = 2^-27 (19 digits), 5^28 / 10^28 = 2^-28 (20 digits).
        HardCase{"ExactQuotientAtTheFastEdge", false, "7450580596923828125", -27, {Top, 0x3FE4}},
        HardCase{"ExactQuotientBeyondIt", false, "37252902984619140625", -28, {Top, 0x3FE3}},
        // 2^63 in 19 digits, 2^64 - 1 in 20: both exact.
        HardCase{"NineteenDigits", false, "9223372036854775808", 0, {Top, 0x403E}},
        HardCase{"TwentyDigits", false, "18446744073709551615", 0, {AllOnes, 0x403E}},
        // The largest finite value, (2^64 - 1) x 2^16320 =
        // 1.18973149535723176502126385303e4932. The first magnitude that
        // overflows is halfway above it, (2^65 - 1) x 2^16319 = largest x
        // (1 + 2^-65 / (1 - 2^-64)) = largest + 3.2248e4912 =
        // 1.1897314953572317650535e4932.
        HardCase{"LargestFinite", false, "118973149535723176502126385303097021", 4897, {AllOnes, 0x7FFE}},
        HardCase{"BelowTheOverflowThreshold", true, "118973149535723176504", 4912, {AllOnes, Negative | 0x7FFE}},
        HardCase{"AboveTheOverflowThreshold", false, "118973149535723176506", 4912, PlusInfinity, true},
        HardCase{"OverflowKeepsTheSign", true, "1", 5000, {Top, Negative | 0x7FFF}, true},
        HardCase{"LargestInt32Power", false, "10", 2147483647, PlusInfinity, true},
        HardCase{"ZeroWithTheLargestPower", true, "000", 2147483647, {0, Negative}},
        // The smallest subnormal, 2^-16445 = 3.64519953188247460253e-4951,
        // and half of it, 2^-16446 = 1.822599765941237301264e-4951: above the
        // half rounds up to it, below to zero (of the number's sign).
        HardCase{"SmallestSubnormal", false, "364519953188247460253", -4971, {1, 0}},
        HardCase{"JustAboveHalfTheSmallestSubnormal", false, "1822599765941237302", -4969, {1, 0}},
        HardCase{"JustBelowHalfTheSmallestSubnormal", true, "1822599765941237301", -4969, {0, Negative}},
        HardCase{"OneAtTheLowestPowerThatCanMatter", false, "2", -4951, {1, 0}},
        HardCase{"SmallestInt32Power", true, "9", -2147483647 - 1, {0, Negative}},
        // The normal/subnormal boundary: 2^-16382 = 3.362103143112093506262678e-4932,
        // the subnormal unit there is 2^-16445 = 0.000000000000000000364520e-4932,
        // so the largest subnormal (2^63 - 1) x 2^-16445 is
        // 3.362103143112093505898158e-4932 and the halfway point between them
        // 3.362103143112093506080418e-4932.
        HardCase{"SmallestNormal", false, "336210314311209350626", -4952, {Top, 0x0001}},
        HardCase{"JustAboveTheBoundaryHalfway", false, "33621031431120935061", -4951, {Top, 0x0001}},
        HardCase{"JustBelowTheBoundaryHalfway", false, "33621031431120935059", -4951, {Top - 1, 0x0000}}),
    CaseName());

}  // namespace
