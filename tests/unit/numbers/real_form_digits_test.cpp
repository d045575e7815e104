// The real form's 15 digits by the one-product path, pinned where it must
// decline to the 18-digit intermediate and checked against that exact path
// where the intermediate's 16th to 18th digits decide the rounding, at the
// exponents' ends and among the subnormals.
#include "console/numbers/real_form_digits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "console/numbers/number_text.h"

namespace {

constexpr std::uint64_t Threshold = RealFormRoundingThreshold;

TEST(RealFormRoundingTest, DeclinesOnlyWithinTwoUnitsBelowTheThreshold) {
  struct Case {
    std::uint64_t fraction;
    bool undecided;
    bool up;  // where decided
  };
  const Case cases[] = {
      {0, false, false},
      {Threshold - 3, false, false},  // even two units more stay below 0.4995
      {Threshold - 2, true, false},
      {Threshold - 1, true, false},
      {Threshold, false, true},               // reaches 0.4995
      {std::uint64_t{1} << 63, false, true},  // one half
      {~std::uint64_t{0}, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealFormRoundingUndecided(c.fraction), c.undecided) << c.fraction;
    if (!c.undecided) {
      EXPECT_EQ(RealFormRoundsUp(c.fraction), c.up) << c.fraction;
    }
  }
  // 0.4995 x 2^64 = 9214148664817921032.192: the threshold is the next integer.
  EXPECT_EQ(Threshold, 9214148664817921033u);
}

// Values whose fraction f past the 15th digit lies near 0.4995, where the
// intermediate's digits 16 to 18 are 499 or 500: f from 0.4995 to 0.5
// rounds up (the intermediate ends in 500), although f itself is below one
// half; f just below 0.4995 does not.
struct RealTextCase {
  double value;
  const char* expected;
};

TEST(RealFormDigitsTest, RoundsAtTheIntermediatesSixteenthToEighteenthDigits) {
  const RealTextCase cases[] = {
      {0x1.9fb12ef5b8e10p+2, " 6.49518941875751E+0000"},    // 6.495189418757505, f = 0.49955
      {0x1.f96e24793bab0p+1, " 3.94867378158173E+0000"},    // 3.948673781581725, f = 0.49952
      {0x1.78d83a1ea1aaep-3, " 1.84006170329857E-0001"},    // 0.1840061703298565, f = 0.49990
      {0x1.bcaa6e53dfe1bp+18, " 4.55337723869296E+0005"},   // 455337.7238692955, f = 0.49975
      {0x1.6fbd15fc17ea6p+999, " 7.69599791015786E+0300"},  // 7.695997910157855e300, f = 0.49973
      {0x1.b843772302128p-997, " 1.28400606653973E-0300"},  // 1.284006066539725e-300, f = 0.49964
      {0x1.21bc1aaf1504bp+18, " 2.96688416936163E+0005"},   // 296688.4169361635, f = 0.49949
      {0x1.9e10dcefb215bp-994, " 9.66081533184986E-0300"},  // 9.660815331849865e-300, f = 0.49949
      {0x1.919732b58273cp+996, " 1.05055616021815E+0300"},  // 1.050556160218155e300, f = 0.49948
      {-0x1.9e49acee3edb1p-3, "-2.02288962383915E-0001"},   // -0.2022889623839155, f = 0.49933
  };
  for (const RealTextCase& c : cases) EXPECT_EQ(FormatReal(c.value).View(), c.expected) << c.expected;
}

TEST(RealFormDigitsTest, AgreesWithTheIntermediateAtTheEdges) {
  const double values[] = {
      0x1.9fb12ef5b8e10p+2,
      0x1.21bc1aaf1504bp+18,  // either side of 0.4995 (above)
      9.999999999999998,
      999999999999999.5,
      1000000000000005.0,
      1e23,  // carries and ties
      0x1p-26,
      0x1p-22,
      1.0 / 3,
      0.1,
      1.0,
      DBL_MAX,
      std::nextafter(DBL_MAX, 0.0),
      1e308,  // the largest exponent
      DBL_MIN,
      std::nextafter(DBL_MIN, 0.0),  // the smallest normal, the largest subnormal
      1e-310,
      0x1p-1073,
      4.9e-324,  // subnormals down to the smallest
  };
  for (const double value : values) {
    EXPECT_EQ(RealFormDigits(value), RealFormDigitsFromIntermediate(value)) << value;
  }
  EXPECT_EQ(RealFormDigits(0.0), (DecimalDigits{0, -14}));
  EXPECT_EQ(RealFormDigits(9.999999999999998), (DecimalDigits{100000000000000, -13}));
}

}  // namespace
