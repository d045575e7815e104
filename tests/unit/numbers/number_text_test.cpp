// The number forms, checked against hand-worked texts. Each table entry gives
// the text as the console writes it: the bare text with blanks in front up to
// the field width when the form fills the field.
#include "console/numbers/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

std::string InField(const NumberText& text, std::size_t width) {
  std::string field(text.View());
  if (text.fillsField && field.size() < width) field.insert(0, width - field.size(), ' ');
  return field;
}

struct IntegerCase {
  std::int64_t value;
  std::size_t width;
  const char* expected;
};

TEST(FormatIntegerTest, WritesDigitsWithoutLeadingZerosAndMinusOnlyWhenNegative) {
  const IntegerCase cases[] = {
      {1, 3, "  1"},
      {101, 4, " 101"},
      {1234, 3, "1234"},
      {7, 0, "7"},
      {0, 0, "0"},
      {-1, 3, " -1"},
      {-42, 0, "-42"},
      {-5, 4, "  -5"},
      {INT64_MAX, 0, "9223372036854775807"},
      {INT64_MIN, 0, "-9223372036854775808"},
  };
  for (const IntegerCase& c : cases) {
    const NumberText text = FormatInteger(c.value);
    EXPECT_TRUE(text.fillsField) << c.value;
    EXPECT_EQ(InField(text, c.width), c.expected) << c.value;
  }
}

struct FixedCase {
  double value;
  const char* expected;
};

template <std::size_t N>
void ExpectFixedCases(const FixedCase (&cases)[N], std::size_t width, std::int32_t decimals) {
  for (const FixedCase& c : cases) {
    EXPECT_EQ(InField(FormatFixed(c.value, decimals), width), c.expected)
        << "value " << c.value << " in " << width << ":" << decimals;
  }
}

TEST(FormatFixedTest, SevenFourRoundsHalfAwayFromZeroAndShowsTheSignBit) {
  const FixedCase cases[] = {
      {2.0, " 2.0000"},          {-0.5, "-0.5000"},     {0.0, " 0.0000"},
      {-0.0, "-0.0000"},         {-0.00001, "-0.0000"},  // rounds to zero, keeps its sign
      {0.000049999, " 0.0000"},                          // just under half a unit
      {0.00005, " 0.0001"},                              // 5.0000000000000002e-05: just over
      {0.03125, " 0.0313"},                              // an exact tie goes away from zero
      {-0.03125, "-0.0313"},     {9.99995, "10.0000"},   // the carry adds an integer digit
      {12345.678, "12345.6780"},                         // longer than the field: written whole
  };
  ExpectFixedCases(cases, 7, 4);
}

TEST(FormatFixedTest, NineFiveRoundsHalfAwayFromZero) {
  const FixedCase cases[] = {
      {1.0 / 3, "  0.33333"}, {2.0 / 3, "  0.66667"}, {-1.0 / 3, " -0.33333"},
      {2.0, "  2.00000"},     {1234.5, "1234.50000"},
  };
  ExpectFixedCases(cases, 9, 5);
}

// The final rounding works on the intermediate digits, not on the exact
// binary value: a value a hair below a tie whose intermediate is the tie
// itself goes up.
TEST(FormatFixedTest, RoundsTheIntermediateDigitsNotTheExactValue) {
  const FixedCase cases[] = {
      // 0.000149999999999999986...: 17 decimals give 0.00015000000000000.
      {0.00015, " 0.0002"},
      // 10.00304999999999999715...: 18 significant digits give 10.0030500000000000.
      {10.00305, "10.0031"},
  };
  ExpectFixedCases(cases, 7, 4);
}

TEST(FormatFixedTest, WritesZerosPastEighteenSignificantDigits) {
  const FixedCase cases[] = {
      {1e20, "100000000000000000000.0000"},
      // 2^100 = 1267650600228229401496703205376: the 19th digit, 1, is dropped.
      {0x1p100, "1267650600228229400000000000000.0000"},
      // 2^120 - 2^67 = 1329227995784915725329854470603931648: the 19th digit, 5,
      // rounds the 18th up; the largest magnitude in fixed notation.
      {std::nextafter(0x1p120, 0.0), "1329227995784915730000000000000000000.0000"},
  };
  ExpectFixedCases(cases, 7, 4);
}

TEST(FormatFixedTest, WritesIntermediateDigitsThenZerosForManyDecimals) {
  // 0.33333333333333331483: the intermediate stops at 17 decimals.
  EXPECT_EQ(FormatFixed(1.0 / 3, 20).View(), "0.33333333333333331000");
  // 12.345678901234567348: 18 significant digits, then zeros.
  EXPECT_EQ(FormatFixed(12.345678901234567, 20).View(), "12.34567890123456730000");
}

// Where every digit of the intermediate shows, so does its rounding to
// nearest: an exact tie at the 18th decimal or the 19th significant digit
// goes to the even digit (n x 2^-s has exactly s decimals).
TEST(FormatFixedTest, ShowsTheIntermediateTiesGoingToTheEvenDigit) {
  // 2^-18 = 0.000003814697265625: the tie keeps the even 2.
  EXPECT_EQ(FormatFixed(0x1p-18, 17).View(), "0.00000381469726562");
  // 3 x 2^-18 = 0.000011444091796875: the tie raises the odd 7; the 18th
  // place lies past the intermediate and is written as 0.
  EXPECT_EQ(FormatFixed(0x3p-18, 17).View(), "0.00001144409179688");
  EXPECT_EQ(FormatFixed(0x3p-18, 18).View(), "0.000011444091796880");
  // 100000000 + 1/1024 = 100000000.0009765625 and 100000000 + 3/1024 =
  // 100000000.0029296875: ties at the 19th significant digit.
  EXPECT_EQ(FormatFixed(102400000001.0 / 1024, 10).View(), "100000000.0009765620");
  EXPECT_EQ(FormatFixed(102400000003.0 / 1024, 10).View(), "100000000.0029296880");
}

TEST(FormatFixedTest, CarriesAndHalvesAtTheBoundaries) {
  const FixedCase sevenFour[] = {
      {std::nextafter(10.0, 0.0), "10.0000"},          // 9.99999999999999822...
      {std::nextafter(100000.0, 0.0), "100000.0000"},  // 99999.9999999999854...
      {DBL_MIN, " 0.0000"},
      {-0x1p-1074, "-0.0000"},
      {std::nextafter(0x1p120, DBL_MAX), " 1.3E+0036"},
  };
  ExpectFixedCases(sevenFour, 7, 4);
  const FixedCase nineFive[] = {
      {0.015625, "  0.01563"},        // 1/64, exactly halfway: away from zero
      {99999.984375, "99999.98438"},  // 6399999/64, likewise, above 10
      {-0.015625, " -0.01563"},
  };
  ExpectFixedCases(nineFive, 9, 5);
}

TEST(FormatFixedTest, DecimalsOutsideTheRangeAreClamped) {
  EXPECT_EQ(FormatFixed(0.5, 100).View(), "0.5" + std::string(MaxFixedDecimals - 1, '0'));
  EXPECT_EQ(FormatFixed(2.5, -3).View(), "3");
}

TEST(FormatFixedTest, NoDecimalsWritesNoPoint) {
  const FixedCase cases[] = {
      {2.5, "3"},  // tie away from zero, not to even
      {-2.5, "-3"}, {9.5, "10"}, {0.4, "0"}, {-0.4, "-0"}, {0.125, "0"},
  };
  ExpectFixedCases(cases, 0, 0);
  EXPECT_EQ(FormatFixed(0.125, 2).View(), "0.13");
}

TEST(FormatFixedTest, TwoToThe120AndBeyondTakeTheExponentForm) {
  const FixedCase cases[] = {
      {0x1p120, " 1.3E+0036"},  {-0x1p120, "-1.3E+0036"},
      {1e300, " 1.0E+0300"},    {9.96e40, " 1.0E+0041"},  // the carry raises the exponent
      {-9.96e40, "-1.0E+0041"}, {DBL_MAX, " 1.8E+0308"},
  };
  ExpectFixedCases(cases, 7, 4);
  for (const FixedCase& c : cases) {
    const NumberText text = FormatFixed(c.value, 5);
    EXPECT_FALSE(text.fillsField) << c.value;
    EXPECT_EQ(InField(text, 12), c.expected) << c.value;
  }
}

TEST(FormatFixedTest, InfinityFillsTheField) {
  EXPECT_EQ(InField(FormatFixed(Infinity, 4), 7), "   +Inf");
  EXPECT_EQ(InField(FormatFixed(-Infinity, 4), 7), "   -Inf");
  EXPECT_EQ(InField(FormatFixed(Infinity, 5), 9), "     +Inf");
  EXPECT_EQ(InField(FormatFixed(-Infinity, 5), 9), "     -Inf");
}

struct RealCase {
  double value;
  const char* expected;
};

TEST(FormatRealTest, WritesFifteenDigitsRoundedHalfAwayFromZero) {
  const RealCase cases[] = {
      {1.0, " 1.00000000000000E+0000"},
      {-2.5, "-2.50000000000000E+0000"},
      {1.0 / 3, " 3.33333333333333E-0001"},
      {2.0 / 3, " 6.66666666666667E-0001"},
      {0.00001, " 1.00000000000000E-0005"},
      {123456789.123, " 1.23456789123000E+0008"},
      {9.999999999999998, " 1.00000000000000E+0001"},  // carry out of the first digit
      {12.345678901234567, " 1.23456789012346E+0001"},
      {1e300, " 1.00000000000000E+0300"},
      {0.0, " 0.00000000000000E+0000"},
      {-0.0, "-0.00000000000000E+0000"},
      // Exact ties at the 16th digit go away from zero, not to even.
      {0x1p-22, " 2.38418579101563E-0007"},  // 2.384185791015625e-07
      {100000000000000.5, " 1.00000000000001E+0014"},
      {DBL_MAX, " 1.79769313486232E+0308"},  // 1.7976931348623157081e308
      {-DBL_MAX, "-1.79769313486232E+0308"},
      {DBL_MIN, " 2.22507385850720E-0308"},   // 2.2250738585072013831e-308
      {4.9e-324, " 4.94065645841247E-0324"},  // 4.9406564584124654418e-324
  };
  for (const RealCase& c : cases) {
    const NumberText text = FormatReal(c.value);
    EXPECT_EQ(text.length, RealTextLength) << c.expected;
    EXPECT_EQ(text.View(), c.expected);
  }
}

TEST(FormatRealTest, CarriesAndHalvesAtTheBoundaries) {
  const RealCase cases[] = {
      // 10^23 is stored as 99999999999999991611392: the 16th digit carries
      // into a new first digit.
      {1e23, " 1.00000000000000E+0023"},
      // 10^153 is stored 2.7e-19 of itself below: the 18-digit intermediate
      // is already 1.00000000000000000e153.
      {1e153, " 1.00000000000000E+0153"},
      // Exact ties at the 16th digit, away from zero, one of them carrying.
      {999999999999999.5, " 1.00000000000000E+0015"},
      {1000000000000005.0, " 1.00000000000001E+0015"},
      {-1000000000000005.0, "-1.00000000000001E+0015"},
      {1000000000000004.0, " 1.00000000000000E+0015"},
      // 2^-26 = 1.490116119384765625e-8: its tie at the 19th digit is kept
      // even (...562), and 562 rounds the 15th digit up.
      {0x1p-26, " 1.49011611938477E-0008"},
      // 2^120 and its neighbours, 1329227995784915872903807060280344576,
      // ...5725329854470603931648 and ...6168051712239633170432.
      {0x1p120, " 1.32922799578492E+0036"},
      {std::nextafter(0x1p120, 0.0), " 1.32922799578492E+0036"},
      {std::nextafter(0x1p120, DBL_MAX), " 1.32922799578492E+0036"},
      {0x1p-1073, " 9.88131291682493E-0324"},  // 9.8813129168249308835e-324
  };
  for (const RealCase& c : cases) EXPECT_EQ(FormatReal(c.value).View(), c.expected);
}

TEST(FormatRealTest, InfinityFillsTheField) {
  EXPECT_EQ(InField(FormatReal(Infinity), RealTextLength), "                   +Inf");
  EXPECT_EQ(InField(FormatReal(-Infinity), RealTextLength), "                   -Inf");
}

}  // namespace
