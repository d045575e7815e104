// The digit generator on values whose digits are worked out by hand: exact
// binary fractions (n x 2^-s has exactly s decimals), the doubles nearest
// powers of ten, and the extremes of the format. Both generators of
// significant digits, the fast one and the exact slow one, take the same
// table.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/arithmetic/integer_powers.h"
#include "console/numbers/decimal_writer.h"
#include "console/numbers/digit_generator.h"
#include "console/numbers/exact_significant_digits.h"
#include "console/numbers/scaled_rounding.h"

namespace {

struct DigitsCase {
  const char* name;
  double magnitude;
  DecimalDigits expected;
};

constexpr std::uint64_t E17 = 100000000000000000;

// Each expected value is the exact decimal expansion cut after 18
// significant digits and rounded by the digits after it.
const DigitsCase SignificantCases[] = {
    {"zero", 0.0, {0, -17}},
    {"one", 1.0, {E17, -17}},
    // 0.1 is 0.1000000000000000055511151231257827...: the 18th digit is 5,
    // and the 19th 5 with more after it, so not a tie: up.
    {"a tenth", 0.1, {100000000000000006, -18}},
    // 1e-5 is 5902958103587057 x 2^-69 (2^69 / 10^5 = 5902958103587056.517
    // rounded up), 1.0000000000000000818e-5.
    {"1e-5", 1e-5, {100000000000000008, -22}},
    // 10^22 = 2^22 x 5^22 and 5^22 < 2^53: exact.
    {"1e22, exact", 1e22, {E17, 5}},
    // 10^23 / 2^24 = 5^23 / 2 = 5960464477539062.5 is a tie, stored even:
    // 10^23 - 2^23 = 99999999999999991611392.
    {"1e23, below its power", 1e23, {999999999999999916, 5}},
    // 5^153 cut to 53 bits loses 0.0014 of a unit in the last place (the
    // dropped bits begin 0000000001), so the double lies 2.7e-19 of itself
    // below 10^153: 999999999999999999.73 at 18 digits, which rounds up to
    // 10^18 and carries into the next exponent.
    {"1e153, a carry out of 18 nines", 1e153, {E17, 136}},
    // 2^-26 = 1.490116119384765625e-8: a tie at the 19th digit, kept even.
    {"tie to the even 2", 0x1p-26, {149011611938476562, -25}},
    // 3 x 2^-26 = 4.470348358154296875e-8: a tie after an odd 7, up.
    {"tie after an odd digit", 0x3p-26, {447034835815429688, -25}},
    // 102400000001 / 1024 = 100000000.0009765625: a tie, kept even.
    {"tie above 10", 102400000001.0 / 1024, {100000000000976562, -9}},
    // 2^120 = 1329227995784915872903807060280344576.
    {"2^120", 0x1p120, {132922799578491587, 19}},
    // One unit below, 2^120 - 2^67 = 1329227995784915725329854470603931648.
    {"2^120, one below", std::nextafter(0x1p120, 0.0), {132922799578491573, 19}},
    // One unit above, 2^120 + 2^68 = 1329227995784916168051712239633170432.
    {"2^120, one above", std::nextafter(0x1p120, DBL_MAX), {132922799578491617, 19}},
    // DBL_MAX = 179769313486231570814527423731704356798... x 10^270.
    {"DBL_MAX", DBL_MAX, {179769313486231571, 291}},
    // DBL_MIN = 2^-1022 = 2.2250738585072013830902327173324040642...e-308.
    {"DBL_MIN", DBL_MIN, {222507385850720138, -325}},
    // 2^-1074 = 4.9406564584124654417656879286822137236...e-324.
    {"smallest subnormal", 0x1p-1074, {494065645841246544, -341}},
    // 2^-1073 = 9.8813129168249308835313758573644274473...e-324.
    {"second subnormal", 0x1p-1073, {988131291682493088, -341}},
};

using SignificantGenerator = DecimalDigits (*)(double);

void ExpectSignificantCases(SignificantGenerator generator) {
  for (const DigitsCase& c : SignificantCases) {
    const DecimalDigits digits = generator(c.magnitude);
    EXPECT_EQ(digits.significand, c.expected.significand) << c.name;
    EXPECT_EQ(digits.exponent, c.expected.exponent) << c.name;
  }
}

TEST(SignificantDigitsTest, RoundsTheExactValueToEighteenDigitsTiesToEven) {
  ExpectSignificantCases(SignificantDigits);
}

TEST(ExactSignificantDigitsTest, GivesTheSameDigitsByBigIntegerArithmetic) {
  ExpectSignificantCases(ExactSignificantDigits);
}

TEST(FixedPointDigitsTest, RoundsTheExactValueToSeventeenDecimalsTiesToEven) {
  const DigitsCase cases[] = {
      {"zero", 0.0, {0, -17}},
      // 0.10000000000000000555...: the 18th decimal is 5, then more: up.
      {"a tenth", 0.1, {10000000000000001, -17}},
      // 2^-18 = 0.000003814697265625: a tie at the 18th decimal, kept even.
      {"tie to the even 2", 0x1p-18, {381469726562, -17}},
      // 3 x 2^-18 = 0.000011444091796875: a tie after an odd 7, up.
      {"tie after an odd digit", 0x3p-18, {1144409179688, -17}},
      // 10 - 2^-49 = 9.99999999999999822364...
      {"just below ten", std::nextafter(10.0, 0.0), {999999999999999822, -17}},
      // 2^-57 = 6.9e-18 is 0.69 units of the 17th decimal: up to one unit;
      // 2^-58 = 3.5e-18, 0.35 units: down to zero.
      {"two thirds of the last unit", 0x1p-57, {1, -17}},
      {"a third of the last unit", 0x1p-58, {0, -17}},
      {"smallest subnormal", 0x1p-1074, {0, -17}},
  };
  for (const DigitsCase& c : cases) {
    const DecimalDigits digits = FixedPointDigits(c.magnitude);
    EXPECT_EQ(digits.significand, c.expected.significand) << c.name;
    EXPECT_EQ(digits.exponent, c.expected.exponent) << c.name;
  }
}

// The fast path decides every product with an exact power, ties included,
// and leaves a tie with a cut-off power undecided: computed from below, it
// falls just short of the half.
TEST(RoundScaledValueTest, DecidesExactPowersAndLeavesCutOffTiesUndecided) {
  struct ScaledCase {
    const char* name;
    double value;
    std::int32_t power;
    bool decided;
    std::uint64_t nearest;
  };
  const ScaledCase cases[] = {
      {"exact product", 0.375, 17, true, 37500000000000000},
      {"tie, even", 0x1p-26, 25, true, 149011611938476562},
      {"tie, odd", 0x3p-26, 25, true, 447034835815429688},
      {"below one half", 0x1p-1074, 17, true, 0},
      // 10^22 x 10^-5 is 10^17; the cut-off 10^-5 gives a hair less, which
      // is still nearest to 10^17.
      {"cut-off power, an integer", 1e22, -5, true, E17},
      // 0.1 x 10 = 1.0000000000000000555: the 10 is exact.
      {"a tenth times ten", 0.1, 1, true, 1},
      // 5 x 10^-1 = 0.5 and 25 x 10^-1 = 2.5: ties, but 10^-1 is cut off.
      {"half, with a cut-off power", 5.0, -1, false, 0},
      {"two and a half, with a cut-off power", 25.0, -1, false, 0},
  };
  for (const ScaledCase& c : cases) {
    const ScaledRounding scaled = RoundScaledValue(NormalizeDouble(c.value), c.power);
    EXPECT_EQ(scaled.decided, c.decided) << c.name;
    if (c.decided) {
      EXPECT_EQ(scaled.nearest, c.nearest) << c.name;
    }
  }
}

TEST(RoundHalfAwayFromZeroTest, DropsDigitsAndRoundsAFiveUp) {
  struct RoundCase {
    DecimalDigits number;
    std::int32_t place;
    DecimalDigits expected;
  };
  const RoundCase cases[] = {
      {{312500000000000000, -19}, -4, {313, -4}},  // 0.03125 to four places: the 5 goes up
      {{312499999999999999, -19}, -4, {312, -4}},
      {{999995000000000000, -17}, -4, {100000, -4}},  // 9.99995: the carry adds a digit
      {{999994999999999999, -17}, -4, {99999, -4}},
      {{12345, -2}, -2, {12345, -2}},  // the place of the last digit: unchanged
      {{12345, -2}, -5, {12345, -2}},  // below it: unchanged
      {{499999999999999999, -18}, 0, {0, 0}},
      {{500000000000000000, -18}, 0, {1, 0}},
      {{999999999999999999, -17}, 3, {0, 3}},  // 20 digits dropped: nothing left
  };
  for (const RoundCase& c : cases) {
    DecimalDigits number = c.number;
    RoundHalfAwayFromZero(number, c.place);
    EXPECT_EQ(number, c.expected) << c.number.significand << "e" << c.number.exponent << " to " << c.place;
  }
}

TEST(DivideByPowerOfTenTest, IsTheQuotientRightBelowAndAtEveryMultiple) {
  for (std::int32_t exponent = 0; exponent <= 19; ++exponent) {
    const std::uint64_t power = IntegerPowersOfTen[exponent];
    const std::uint64_t largest = (std::uint64_t{1} << 63) - 1;
    for (const std::uint64_t quotient : {std::uint64_t{1}, std::uint64_t{7}, largest / power}) {
      if (quotient == 0 || quotient > largest / power) continue;
      EXPECT_EQ(DivideByPowerOfTen(quotient * power, exponent), quotient) << quotient << " x 10^" << exponent;
      EXPECT_EQ(DivideByPowerOfTen(quotient * power - 1, exponent), quotient - 1) << quotient << " x 10^" << exponent;
    }
    EXPECT_EQ(DivideByPowerOfTen(largest, exponent), largest / power) << "2^63 - 1 over 10^" << exponent;
  }
}

TEST(DecimalWriterTest, WritesEveryCountOfDigitsWithLeadingZeros) {
  for (int count = 1; count <= 20; ++count) {
    const auto length = static_cast<std::size_t>(count);
    char buffer[40];
    auto written = [&](std::uint64_t value) { return std::string(buffer, WriteDigits(buffer, value, count)); };
    EXPECT_EQ(written(0), std::string(length, '0')) << count;
    // The largest value of the count: all nines, or 2^64 - 1 for 20 digits.
    if (count < 20) {
      EXPECT_EQ(written(IntegerPowersOfTen[count] - 1), std::string(length, '9')) << count;
    }
    // The digits 1 to 9 repeated, as many as the count.
    std::string digits;
    std::uint64_t value = 0;
    for (int digit = 0; digit < count; ++digit) {
      digits += static_cast<char>('1' + digit % 9);
      value = value * 10 + static_cast<std::uint64_t>(digit % 9 + 1);
    }
    EXPECT_EQ(written(value), digits) << count;
    if (count >= 2) {
      EXPECT_EQ(written(42), std::string(length - 2, '0') + "42") << count;
    }
  }
  char buffer[40];
  EXPECT_EQ(std::string(buffer, WriteDigits(buffer, UINT64_MAX, 20)), "18446744073709551615");
}

TEST(DecimalWriterTest, WritesAPointAfterTheFirstDigit) {
  char buffer[40];
  EXPECT_EQ(std::string(buffer, WriteDigitsWithPoint(buffer, 333333333333333, 15)), "3.33333333333333");
  EXPECT_EQ(std::string(buffer, WriteDigitsWithPoint(buffer, 100000000000000, 15)), "1.00000000000000");
  EXPECT_EQ(std::string(buffer, WriteDigitsWithPoint(buffer, 13, 2)), "1.3");
  EXPECT_EQ(std::string(buffer, WriteDigitsWithPoint(buffer, 12345678, 8)), "1.2345678");
  EXPECT_EQ(std::string(buffer, WriteDigitsWithPoint(buffer, 123456789, 9)), "1.23456789");
}

TEST(DecimalWriterTest, CountsDigits) {
  EXPECT_EQ(DecimalLength(0), 1);
  EXPECT_EQ(DecimalLength(9), 1);
  EXPECT_EQ(DecimalLength(10), 2);
  for (int count = 2; count <= 19; ++count) {
    EXPECT_EQ(DecimalLength(IntegerPowersOfTen[count] - 1), count) << count;
    EXPECT_EQ(DecimalLength(IntegerPowersOfTen[count]), count + 1) << count;
  }
  EXPECT_EQ(DecimalLength(UINT64_MAX), 20);
}

}  // namespace
