// The x87 unit's step of a sweep's sum, sum - a x b: with finite operands
// the two roundings to 64 bits are made with no check between, and the
// stored double must be that of the operations one by one, at the double
// roundings, when stored beyond the double range, and where a non-finite
// operand takes the checked operations with their special results and faults.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "console/arithmetic/bit_cast.h"
#include "console/arithmetic/x87_extended.h"
#include "model/fault.h"
#include "support/case_name.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// `stored` is the stored double's bits, or the class of the fault.
struct StepCase {
  const char* name;
  double sum;
  double a;
  double b;
  const char* stored;
};

template <class Step>
std::string StoredOrFault(Step step) {
  try {
    char text[32];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(BitCast<std::uint64_t>(step())));
    return text;
  } catch (const Fault& fault) {
    return std::string(fault.className);
  }
}

class X87SubtractProduct : public testing::TestWithParam<StepCase> {};

TEST_P(X87SubtractProduct, StoresWhatTheOperationsOneByOneStore) {
  const StepCase& c = GetParam();
  EXPECT_EQ(StoredOrFault([&] { return X87Extended::SubtractProduct(c.sum, c.a, c.b); }), c.stored);
  EXPECT_EQ(StoredOrFault([&] { return (X87Extended(c.sum) - X87Extended(c.a) * X87Extended(c.b)).ToDouble(); }),
            c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Table, X87SubtractProduct,
    testing::Values(
        // 1 + (1 + 2^-12) 2^-53 = 1 + 2^-53 + 2^-65: to 64 bits 1 + 2^-53,
        // half a double ulp, which goes to the even 1 (one rounding of the
        // exact value would give 1 + 2^-52).
        StepCase{"RoundedTwiceToTheEvenDouble", 1, -(1 + 0x1p-12) * 0x1p-54, 2, "3FF0000000000000"},
        // 1 + 2^-52 + 2^-53 - 2^-65: up to the tie 1 + 2^-52 + 2^-53 at 64
        // bits, then up to the even 1 + 2^-51.
        StepCase{"RoundedUpThenTieToEven", 1 + 0x1p-52, -(1 - 0x1p-12) * 0x1p-54, 2, "3FF0000000000002"},
        // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64, a tie at the 64th bit kept even.
        StepCase{"ProductTieToEven", 1 + 0x1p-31, 1 + 0x1p-32, 1 + 0x1p-32, "0000000000000000"},
        // 2^-1024, a subnormal: 2^50 units of 2^-1074.
        StepCase{"SubnormalResult", 0x1p-1022, 0x1p-1023, 1.5, "0004000000000000"},
        StepCase{"MinusZeroLessZero", -0.0, 0.0, 1, "8000000000000000"},
        // DBL_MAX x DBL_MAX, about 2^2048, is far within the 80-bit range:
        // only the store faults.
        StepCase{"LargestProductOverflowsWhenStored", DBL_MAX, -DBL_MAX, DBL_MAX, "EOverflow"},
        StepCase{"OverflowWhenStored", -DBL_MAX, DBL_MAX, 1, "EOverflow"},
        StepCase{"InfiniteSum", Infinity, 1, 2, "7FF0000000000000"},
        StepCase{"InfiniteFactor", 1, Infinity, 2, "FFF0000000000000"},
        StepCase{"InfinityLessInfinity", Infinity, Infinity, 1, "EInvalidOp"},
        StepCase{"ZeroTimesInfinity", 1, 0.0, Infinity, "EInvalidOp"}),
    CaseName());

}  // namespace
