// The solver's numerical core with no console: systems in, the row order,
// every relaxed value and the outcome out; and what it tells a witness (the
// page) beside them: the row order of the exchange, and for every unknown of
// every sweep the difference it tested, the test's answer and whether the
// estimate was averaged. A witness never changes what the sweeps do.
#include "solver/relaxed_gauss_seidel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "console/arithmetic/bit_cast.h"
#include "console/arithmetic/extended.h"
#include "console/numbers/number_text.h"
#include "model/fault.h"
#include "support/example_session.h"
#include "support/typed_system.h"

namespace {

struct ExchangeCase {
  const char* name;
  CoefficientMatrix matrix;
  ConstantVector constants;
  std::int32_t count;
  CoefficientMatrix exchanged;
  ConstantVector exchangedConstants;
  bool pivotMissing;
};

TEST(ExchangeRows, PutsTheLargestMagnitudeOfEachColumnOnTheDiagonal) {
  CoefficientMatrix withRowThree = MatrixOf({{1, 2, 0}, {3, 4, 0}, {9, 9, 9}});
  const ExchangeCase cases[] = {
      {"LargerBelow", MatrixOf({{1, 2}, {3, 4}}), ConstantsOf({5, 11}), 2, MatrixOf({{3, 4}, {1, 2}}),
       ConstantsOf({11, 5}), false},
      {"EqualMagnitudesKeepTheUpperRow", MatrixOf({{2, 1}, {-2, 3}}), ConstantsOf({1, 2}), 2,
       MatrixOf({{2, 1}, {-2, 3}}), ConstantsOf({1, 2}), false},
      {"ColumnOfZeros", MatrixOf({{0, 1}, {0, 2}}), ConstantsOf({1, 2}), 2, MatrixOf({{0, 1}, {0, 2}}),
       ConstantsOf({1, 2}), true},
      // Column 1 takes row 3, then column 2 looks only from row 2 down. No
      // elimination: the last diagonal entry is 0, which the column scan
      // does not see (it stops before the last column).
      {"ColumnByColumn", MatrixOf({{1, 5, 0}, {2, 1, 0}, {3, 0, 1}}), ConstantsOf({1, 2, 3}), 3,
       MatrixOf({{3, 0, 1}, {1, 5, 0}, {2, 1, 0}}), ConstantsOf({3, 1, 2}), false},
      // Rows and columns beyond the count neither take part nor move.
      {"OnlyTheCountTakesPart", withRowThree, ConstantsOf({5, 11, 99}), 2, MatrixOf({{3, 4, 0}, {1, 2, 0}, {9, 9, 9}}),
       ConstantsOf({11, 5, 99}), false},
  };
  for (const ExchangeCase& c : cases) {
    const ExchangedSystem system = ExchangeRows(c.matrix, c.constants, c.count);
    EXPECT_EQ(system.pivotMissing, c.pivotMissing) << c.name;
    for (std::int32_t i = 1; i <= MatrixOrder; ++i) {
      EXPECT_EQ(system.constants[i], c.exchangedConstants[i]) << c.name << " constant " << i;
      for (std::int32_t j = 1; j <= MatrixOrder; ++j) {
        EXPECT_EQ(system.matrix(i, j), c.exchanged(i, j)) << c.name << " entry " << i << "," << j;
      }
    }
  }
}

struct RelaxedValue {
  std::int32_t sweep;
  std::int32_t unknown;
  double value;
};

class Recorder : public SweepObserver {
 public:
  void Relaxed(std::int32_t sweepCount, std::int32_t unknown, double value) override {
    values.push_back({sweepCount, unknown, value});
  }
  std::vector<RelaxedValue> values;
};

struct SweepRun {
  SweepOutcome outcome;
  std::vector<RelaxedValue> values;
  SolutionVector solution;
};

SweepRun Sweep(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count, double factor) {
  Recorder recorder;
  SweepRun run{};
  for (std::int32_t i = 1; i <= MatrixOrder; ++i) run.solution[i] = -7.0;  // what an earlier solve left
  run.outcome = RunSweeps(matrix, constants, count, factor, run.solution, recorder);
  run.values = recorder.values;
  return run;
}

// The values in the order they were handed over, sweep by sweep.
void ExpectValues(const SweepRun& run, const std::vector<double>& expected, std::int32_t count) {
  ASSERT_EQ(run.values.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(run.values[k].sweep, static_cast<std::int32_t>(k) / count + 1) << k;
    EXPECT_EQ(run.values[k].unknown, static_cast<std::int32_t>(k) % count + 1) << k;
    EXPECT_EQ(run.values[k].value, expected[k]) << "value " << k;
    EXPECT_EQ(std::signbit(run.values[k].value), std::signbit(expected[k])) << "sign of value " << k;
  }
}

TEST(RunSweeps, TheExampleConvergesAfterSixSweeps) {
  // 4x + y = 9, x + 3y = 5 with factor 1: the trace of the example session.
  const ExampleNumbers example = ExampleSystem();
  const SweepRun run = Sweep(example.matrix, example.constants, example.count, example.factor);
  const char* const trace[] = {" 2.25000000000000E+0000", " 9.16666666666667E-0001", " 2.02083333333333E+0000",
                               " 9.93055555555555E-0001", " 2.00173611111111E+0000", " 9.99421296296296E-0001",
                               " 2.00014467592593E+0000", " 9.99951774691358E-0001", " 2.00001205632716E+0000",
                               " 9.99995981224280E-0001", " 2.00000100469393E+0000", " 9.99999665102023E-0001"};
  ASSERT_EQ(run.values.size(), std::size(trace));
  for (std::size_t k = 0; k < run.values.size(); ++k) EXPECT_EQ(FormatReal(run.values[k].value).View(), trace[k]) << k;
  EXPECT_EQ(run.outcome, SweepOutcome::Converged);
  EXPECT_EQ(run.solution[1], run.values[10].value);
  EXPECT_EQ(run.solution[2], run.values[11].value);
  EXPECT_EQ(run.solution[3], -7.0) << "entries beyond the count are left alone";
}

TEST(RunSweeps, OppositeSignsAreAveragedBeforeTheRelaxation) {
  // 2x = 2, x + y = 1 with factor 1.5; every value is a short binary
  // fraction, so each is exact. x overshoots around 1 by d(k) = (-1)^(k-1)
  // 2^-k. y's estimate is 1 - x = -d(k): at odd sweeps its current value is
  // 0 (no averaging: a zero sign does not count), giving y = -1.5 d(k); at
  // even sweeps the estimate has the opposite sign of y, is averaged to
  // -0.5 d(k-1), and relaxes to exactly 0. Sweep 15 is the first whose
  // changes (2^-14 for x, 2^-15 for y) are all within 1/10000.
  const SweepRun run = Sweep(MatrixOf({{2, 0}, {1, 1}}), ConstantsOf({2, 1}), 2, 1.5);
  std::vector<double> expected;
  for (int k = 1; k <= 15; ++k) {
    const double d = std::ldexp(k % 2 == 1 ? 1.0 : -1.0, -k);
    expected.push_back(1.0 + d);
    expected.push_back(k % 2 == 1 ? -1.5 * d : 0.0);
  }
  ASSERT_EQ(expected[3], 0.0);
  ExpectValues(run, expected, 2);
  EXPECT_EQ(run.outcome, SweepOutcome::Converged);
}

TEST(RunSweeps, ZeroConstantsConvergeAtTheFirstSweep) {
  const SweepRun run = Sweep(MatrixOf({{2, 1}, {1, 3}}), ConstantsOf({0, 0}), 2, 1.0);
  ExpectValues(run, {0.0, 0.0}, 2);
  EXPECT_EQ(run.outcome, SweepOutcome::Converged);
}

TEST(RunSweeps, StopsUnsettledAfter101Sweeps) {
  // x + y = 1, x + y = 2 with factor 1: x = 2 - k and y = k at sweep k.
  const SweepRun run = Sweep(MatrixOf({{1, 1}, {1, 1}}), ConstantsOf({1, 2}), 2, 1.0);
  std::vector<double> expected;
  for (int k = 1; k <= 101; ++k) {
    expected.push_back(2.0 - k);
    expected.push_back(k);
  }
  ExpectValues(run, expected, 2);
  EXPECT_EQ(run.outcome, SweepOutcome::Unsettled);
}

TEST(RunSweeps, TheSweepLimitHoldsEvenWhenTheLastSweepSettles) {
  // x = 1 with factor f: x(k) = 1 - (1 - f)^k, and sweep k changes x by
  // |1 - f|^(k-1). With f = 1.911 that is 9.82e-5 at k = 100, within the
  // tolerance; with f = 1.912 it is 1.09e-4 at k = 100 and 9.98e-5 only at
  // k = 101, one sweep past the limit. y = 0 settles at once.
  struct LimitCase {
    double factor;
    std::size_t sweeps;
    SweepOutcome outcome;
  };
  for (const LimitCase c :
       {LimitCase{1.911, 100, SweepOutcome::Converged}, LimitCase{1.912, 101, SweepOutcome::Unsettled}}) {
    const SweepRun run = Sweep(MatrixOf({{1, 0}, {0, 1}}), ConstantsOf({1, 0}), 2, c.factor);
    EXPECT_EQ(run.values.size(), 2 * c.sweeps) << c.factor;
    EXPECT_EQ(run.outcome, c.outcome) << c.factor;
  }
}

// Where the sweeps round to double, and where they deliberately do not: each
// row fails when one of those rules alone is broken. The values are exact:
// u stands for a power of two, and every step is worked out in the row's
// comment (a tie is the value halfway between two doubles, which goes to the
// one whose last bit is 0). d is the double nearest 1/10000,
// 0x3F1A36E2EB1C432D; the tolerance is the 64-bit-mantissa value nearest
// 1/10000, 0x3FF1:D1B71758E219652C, and d lies 724 x 2^-77 above it.
struct PrecisionCase {
  const char* name;
  std::vector<std::vector<double>> equations;  // each one's coefficients, then its constant
  double factor;
  std::vector<std::uint64_t> firstValues;  // the first relaxed values handed over, as double bit patterns
  std::size_t sweeps;
};

TEST(RunSweeps, RoundsToDoubleWhereAValueIsStoredAndNowhereElse) {
  const double d = 0.0001;
  const double aboveTolerance = 0x1p-77 * 724;  // d minus the tolerance
  const PrecisionCase cases[] = {
      // The tolerance is the 64-bit-mantissa value, below d: x's first
      // change, from 0 to d, exceeds it, and a second sweep is needed. A
      // tolerance of d would settle in the first.
      {"TheToleranceHasA64BitMantissa", {{1, 0, d}, {0, 1, 0}}, 1.0, {0x3F1A36E2EB1C432D, 0, 0x3F1A36E2EB1C432D, 0}, 2},
      // The quotient 1/10000 with a 64-bit mantissa is the tolerance itself;
      // the estimate is stored as d before it is tested, a change beyond the
      // tolerance, so again two sweeps. Tested unrounded, it would settle at
      // once.
      {"TheEstimateIsStoredBeforeItIsTested",
       {{10000, 0, 1}, {0, 1, 0}},
       1.0,
       {0x3F1A36E2EB1C432D, 0, 0x3F1A36E2EB1C432D, 0},
       2},
      // Sweep 1: x = 724 x 2^-77, y = -d. Sweep 2: x's sum, 724 x 2^-77 + d,
      // rounds to d, and its change d - 724 x 2^-77 is exactly the
      // tolerance, which is not beyond it: the sweep settles. Rounded to
      // double that difference would be d, beyond the tolerance, as would
      // the tolerance itself under >=: a third sweep.
      {"AChangeOfExactlyTheToleranceIsWithinIt",
       {{1, 1, aboveTolerance}, {0, 1, -d}},
       1.0,
       {0x3BB6A00000000000, 0xBF1A36E2EB1C432D, 0x3F1A36E2EB1C432D, 0xBF1A36E2EB1C432D},
       2},
      // x = y = -2^-53; z = 1 - x - y: 1 + 2^-53 is a tie between 1 and
      // 1 + 2^-52 and goes to 1 after each subtraction. Kept over both
      // subtractions, the sum would be 1 + 2^-52.
      {"TheSumIsStoredAfterEachSubtraction",
       {{1, 0, 0, -0x1p-53}, {0, 1, 0, -0x1p-53}, {1, 1, 1, 1}},
       1.0,
       {0xBCA0000000000000, 0xBCA0000000000000, 0x3FF0000000000000},
       2},
      // x = 1 + 2^-30; (1 + 2^-30)^2 = 1 + 2^-29 + 2^-60 has a 64-bit
      // mantissa, so y = (1 + 2^-29) - x (1 + 2^-30) = -2^-60. A product
      // rounded to double first, 1 + 2^-29, would leave y = 0.
      {"TheProductIsNotRoundedBeforeItIsSubtracted",
       {{1, 0, 1 + 0x1p-30}, {1 + 0x1p-30, 1, 1 + 0x1p-29}},
       1.0,
       {0x3FF0000000400000, 0xBC30000000000000},
       2},
      // Factor 3/2, u = 2^-52. Sweep 1: x = 3/2; y's estimate
      // (3/2 + u) - 3 = -3/2 + u relaxes to -9/4 + 3u/2, stored as
      // -9/4 + 2u. Sweep 2: x = 3/2 - 3/4 = 3/4; y's estimate u has the
      // other sign, and the mean (-9/4 + 3u) / 2 = -9/8 + 3u/2 is a tie,
      // stored as -9/8 + 2u; relaxed, 3/2 (-9/8 + 2u) - 1/2 (-9/4 + 2u) =
      // -9/16 + 2u exactly. From the unrounded mean it would be
      // -9/16 + 5u/4, a tie stored as -9/16 + u.
      {"TheMeanIsStoredBeforeTheRelaxation",
       {{1, 0, 1}, {2, 1, 1.5 + 0x1p-52}},
       1.5,
       {0x3FF8000000000000, 0xC001FFFFFFFFFFFF, 0x3FE8000000000000, 0xBFE1FFFFFFFFFFFC},
       20},
      // Factor 3/2, u = 2^-52, x's estimate always 1 + u. Sweep 1:
      // 3/2 (1 + u) = 3/2 + 3u/2, a tie stored as 3/2 + 2u. Sweep 2:
      // 3/2 (1 + u) - 1/2 (3/2 + 2u) = 3/4 + u/2 exactly. Each term rounded
      // on its own, 3/2 + 2u and -3/4 - u, would give 3/4 + u. The estimate
      // is within 1/10000 of x first in sweep 15, about (1 + u) 2^-14
      // away.
      {"TheRelaxedValueIsRoundedOnceAsAWhole",
       {{1, 0, 1 + 0x1p-52}, {0, 1, 0}},
       1.5,
       {0x3FF8000000000002, 0, 0x3FE8000000000001, 0},
       15},
      // Factor 1/4 + u, u = 2^-54, x's estimate always 3. The weight of the
      // current value, 3/4 - u, keeps its 64-bit mantissa (as a double it
      // would be a tie, stored as 3/4). Sweep 1: 3/4 + 3u, a tie stored as
      // 3/4 + 4u. Sweep 2: 3/4 + 3u + (3/4 - u)(3/4 + 4u) =
      // 21/16 + 21u/4 - 4u^2, stored as 21/16 + 4u; with the weight 3/4 it
      // would be 21/16 + 6u, a tie stored as 21/16 + 8u. The estimate is
      // within 1/10000 of x first in sweep 37, about 3 (3/4)^36 away.
      {"TheWeightOfTheCurrentValueIsNotRounded",
       {{1, 0, 3}, {0, 1, 0}},
       0.25 + 0x1p-54,
       {0x3FE8000000000002, 0, 0x3FF5000000000001, 0},
       37},
      // Sweep 1: x = -2^-1074, the smallest subnormal, y = -1/4. Sweep 2:
      // x's estimate is 1/4, and its product with -2^-1074, -2^-1076, is
      // negative with a 64-bit mantissa (as a double it would underflow to
      // -0): the mean, 1/8, is taken. Sweep 3 gives 1/4, sweep 4 settles.
      {"TheSignTestsProductIsNotRounded",
       {{1, 1, -0x1p-1074}, {0, 1, -0.25}},
       1.0,
       {0x8000000000000001, 0xBFD0000000000000, 0x3FC0000000000000, 0xBFD0000000000000, 0x3FD0000000000000,
        0xBFD0000000000000},
       4},
  };
  ASSERT_EQ(BitCast<std::uint64_t>(d), 0x3F1A36E2EB1C432Du);
  for (const PrecisionCase& c : cases) {
    CoefficientMatrix matrix;
    ConstantVector constants;
    const auto count = static_cast<std::int32_t>(c.equations.size());
    for (std::int32_t i = 1; i <= count; ++i) {
      const std::vector<double>& equation = c.equations[static_cast<std::size_t>(i - 1)];
      for (std::int32_t j = 1; j <= count; ++j) matrix(i, j) = equation[static_cast<std::size_t>(j - 1)];
      constants[i] = equation.back();
    }
    const SweepRun run = Sweep(matrix, constants, count, c.factor);
    EXPECT_EQ(run.outcome, SweepOutcome::Converged) << c.name;
    EXPECT_EQ(run.values.size(), c.sweeps * c.equations.size()) << c.name;
    for (std::size_t k = 0; k < c.firstValues.size() && k < run.values.size(); ++k) {
      EXPECT_EQ(BitCast<std::uint64_t>(run.values[k].value), c.firstValues[k]) << c.name << ", value " << k;
    }
  }
}

TEST(RunSweeps, AFaultLeavesWithTheValuesHandedOverSoFar) {
  // y's estimate is infinite while y is still 0: the sign test's product
  // 0 x inf is the invalid operation, after x's value was handed over.
  const double infinity = std::numeric_limits<double>::infinity();
  Recorder recorder;
  SolutionVector solution;
  try {
    RunSweeps(MatrixOf({{1, 0}, {0, 1}}), ConstantsOf({1, infinity}), 2, 1.0, solution, recorder);
    FAIL() << "no fault";
  } catch (const Fault& fault) {
    EXPECT_EQ(fault.className, "EInvalidOp");
  }
  ASSERT_EQ(recorder.values.size(), 1u);
  EXPECT_EQ(recorder.values[0].value, 1.0);
}

// What a witness is told.

struct Values : SweepObserver {
  void Relaxed(std::int32_t /*sweepCount*/, std::int32_t /*unknown*/, double value) override {
    handed.push_back(value);
  }
  std::vector<double> handed;
};

struct Witness : SolveWitness {
  void SystemExchanged(const WitnessedSystem& /*system*/) override {}
  void UnknownSwept(const SweptUnknown& unknown) override { swept.push_back(unknown); }
  void SweepEnded(std::int32_t sweep, bool metTolerance) override {
    EXPECT_EQ(sweep, static_cast<std::int32_t>(sweepsMet.size()) + 1);
    sweepsMet.push_back(metTolerance);
  }
  void UnknownCut(const CutUnknown& unknown) override { cut.push_back(unknown); }
  void SolveEnded(SolveEnd /*end*/) override {}

  std::vector<SweptUnknown> swept;
  std::vector<bool> sweepsMet;
  std::vector<CutUnknown> cut;
};

struct Solve {
  const char* name;
  CoefficientMatrix matrix;
  ConstantVector constants;
  std::int32_t count;
  double factor;
};

struct WitnessedRun {
  SweepOutcome outcome;
  std::vector<double> values;
  Witness witness;
  std::string fault;  // the fault's class, empty when none
};

WitnessedRun RunWitnessed(const Solve& solve) {
  WitnessedRun run{};
  Values values;
  SolutionVector solution;
  try {
    run.outcome = RunSweeps(solve.matrix, solve.constants, solve.count, solve.factor, solution, values, run.witness);
  } catch (const Fault& fault) {
    run.fault = fault.className;
  }
  run.values = values.handed;
  return run;
}

// x - 2y = s, 2x + y = s with factor 1 swings between (s, -s) and (0, 0):
// each even sweep tests x's estimate -s against x = s, a difference of
// 2s, and averages it to 0.
Solve Swinging(double s) { return {"Swinging", MatrixOf({{1, -2}, {2, 1}}), ConstantsOf({s, s}), 2, 1.0}; }

const Solve Solves[] = {
    {"Example", ExampleSystem().matrix, ExampleSystem().constants, ExampleSystem().count, ExampleSystem().factor},
    {"Averaged", MatrixOf({{2, 0}, {1, 1}}), ConstantsOf({2, 1}), 2, 1.5},
    {"Unsettled", MatrixOf({{1, 1}, {1, 1}}), ConstantsOf({1, 2}), 2, 1.0},
    {"LastSweepSettlesPastTheLimit", MatrixOf({{1, 0}, {0, 1}}), ConstantsOf({1, 0}), 2, 1.912},
    Swinging(1e308),
    {"Fault", MatrixOf({{1, 0}, {0, 1}}), ConstantsOf({1, std::numeric_limits<double>::infinity()}), 2, 1.0},
};

TEST(SweepWitness, SeesEveryUnknownOfEverySweepAndChangesNothing) {
  for (const Solve& solve : Solves) {
    Values alone;
    SolutionVector solution;
    SweepOutcome outcome{};
    std::string fault;
    try {
      outcome = RunSweeps(solve.matrix, solve.constants, solve.count, solve.factor, solution, alone);
    } catch (const Fault& raised) {
      fault = raised.className;
    }
    const WitnessedRun run = RunWitnessed(solve);
    EXPECT_EQ(run.fault, fault) << solve.name;
    if (fault.empty()) {
      EXPECT_EQ(run.outcome, outcome) << solve.name;
    }
    ASSERT_EQ(run.values, alone.handed) << solve.name;
    ASSERT_EQ(run.witness.swept.size(), run.values.size()) << solve.name;
    for (std::size_t k = 0; k < run.values.size(); ++k) {
      const SweptUnknown& unknown = run.witness.swept[k];
      EXPECT_EQ(unknown.sweep, static_cast<std::int32_t>(k) / solve.count + 1) << solve.name << " " << k;
      EXPECT_EQ(unknown.unknown, static_cast<std::int32_t>(k) % solve.count + 1) << solve.name << " " << k;
      EXPECT_EQ(BitCast<std::uint64_t>(unknown.value), BitCast<std::uint64_t>(run.values[k])) << solve.name << " " << k;
    }
  }
}

TEST(SweepWitness, TheExampleSettlesInTheFirstSweepThatMetTheTolerance) {
  const WitnessedRun run = RunWitnessed(Solves[0]);
  EXPECT_EQ(run.witness.sweepsMet, (std::vector<bool>{false, false, false, false, false, true}));
  // x moves from 0 to its first estimate, 9/4.
  EXPECT_EQ(run.witness.swept[0].testedDifference, 2.25);
  // y is within the tolerance from sweep 5 on, x only at sweep 6.
  for (const SweptUnknown& unknown : run.witness.swept) {
    EXPECT_EQ(unknown.withinTolerance, unknown.sweep == 6 || (unknown.sweep == 5 && unknown.unknown == 2))
        << unknown.sweep << "," << unknown.unknown;
    EXPECT_FALSE(unknown.averaged);
  }
  // Sweep 5 still tests x about 0.00013 away.
  EXPECT_GT(run.witness.swept[8].testedDifference, 0.0001);
  EXPECT_LT(run.witness.swept[8].testedDifference, 0.0002);
}

TEST(SweepWitness, TellsTheDifferenceTestedBeforeTheEstimateWasAveraged) {
  // 2x = 2, x + y = 1 with factor 1.5 (every value exact): x's estimate
  // is always 1 and x = 1 + d(k), d(k) = (-1)^(k-1) 2^-k, so sweep k tests
  // x 2^-(k-1) away (1 at the first). y's estimate is -d(k): at odd sweeps
  // y is 0 (no averaging), 2^-k away; at even sweeps y = -1.5 d(k-1), of the
  // other sign, 2^-(k-2) away, and averaged. Sweep 15 is the first within.
  const WitnessedRun run = RunWitnessed(Solves[1]);
  ASSERT_EQ(run.witness.swept.size(), 30u);
  for (const SweptUnknown& unknown : run.witness.swept) {
    const int k = unknown.sweep;
    const bool even = k % 2 == 0;
    const double expected = unknown.unknown == 1 ? std::ldexp(1.0, 1 - k) : std::ldexp(1.0, even ? 2 - k : -k);
    EXPECT_EQ(unknown.testedDifference, expected) << k << "," << unknown.unknown;
    EXPECT_EQ(unknown.averaged, unknown.unknown == 2 && even) << k << "," << unknown.unknown;
    EXPECT_EQ(unknown.withinTolerance, k == 15) << k << "," << unknown.unknown;
  }
  EXPECT_EQ(run.witness.sweepsMet.back(), true);
}

TEST(SweepWitness, WithinToleranceIsTheTestsOwnAnswerNotTheRoundedDifference) {
  // d is the double nearest 1/10000; the tolerance is the 64-bit-mantissa
  // value nearest it, 724 x 2^-77 below d. Rounded to double, a difference
  // of exactly the tolerance shows as d, as does d itself: the first is
  // within the tolerance, the second beyond it.
  const double d = 0.0001;
  const Solve differenceIsTheTolerance = {"DifferenceIsTheTolerance", MatrixOf({{1, 1}, {0, 1}}),
                                          ConstantsOf({0x1p-77 * 724, -d}), 2, 1.0};
  const Solve differenceIsD = {"DifferenceIsD", MatrixOf({{1, 0}, {0, 1}}), ConstantsOf({d, 0}), 2, 1.0};

  const WitnessedRun within = RunWitnessed(differenceIsTheTolerance);
  ASSERT_EQ(within.witness.swept.size(), 4u);
  EXPECT_EQ(within.witness.swept[2].testedDifference, d);
  EXPECT_TRUE(within.witness.swept[2].withinTolerance);
  EXPECT_EQ(within.witness.sweepsMet, (std::vector<bool>{false, true}));

  const WitnessedRun beyond = RunWitnessed(differenceIsD);
  EXPECT_EQ(beyond.witness.swept[0].testedDifference, d);
  EXPECT_FALSE(beyond.witness.swept[0].withinTolerance);
  EXPECT_EQ(beyond.witness.sweepsMet, (std::vector<bool>{false, true}));
}

TEST(SweepWitness, TellsTheSweepThatMetTheToleranceOnlyPastTheLimit) {
  // x = 1 with factor 1.912 is first within 1/10000 at sweep 101: the
  // sweeps say so, and still end unsettled. With 1.911, sweep 100 settles.
  const WitnessedRun past = RunWitnessed(Solves[3]);
  EXPECT_EQ(past.outcome, SweepOutcome::Unsettled);
  ASSERT_EQ(past.witness.sweepsMet.size(), 101u);
  EXPECT_TRUE(past.witness.sweepsMet[100]);
  EXPECT_FALSE(past.witness.sweepsMet[99]);

  Solve settles = Solves[3];
  settles.factor = 1.911;
  const WitnessedRun within = RunWitnessed(settles);
  EXPECT_EQ(within.outcome, SweepOutcome::Converged);
  EXPECT_EQ(within.witness.sweepsMet.size(), 100u);
}

TEST(SweepWitness, ADifferenceBeyondTheDoubleRangeIsInfiniteAndNoFault) {
  // The sweeps test the difference with a 64-bit mantissa, whose range is
  // wider: 2 x 10^308 is no fault there, and the witness is told infinity.
  // Half the largest double gives the largest double itself.
  const WitnessedRun huge = RunWitnessed(Swinging(1e308));
  EXPECT_EQ(huge.fault, "");
  EXPECT_EQ(huge.outcome, SweepOutcome::Unsettled);
  const SweptUnknown& swung = huge.witness.swept[2];
  EXPECT_EQ(swung.testedDifference, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(swung.averaged);
  EXPECT_FALSE(swung.withinTolerance);
  EXPECT_EQ(swung.value, 0.0);

  const WitnessedRun largest = RunWitnessed(Swinging(std::numeric_limits<double>::max() / 2));
  EXPECT_EQ(largest.witness.swept[2].testedDifference, std::numeric_limits<double>::max());
}

TEST(SweepWitness, AFaultEndsTheSweepsAfterTheUnknownsAlreadyTold) {
  const WitnessedRun run = RunWitnessed(Solves[5]);
  EXPECT_EQ(run.fault, "EInvalidOp");
  ASSERT_EQ(run.witness.swept.size(), 1u);
  EXPECT_EQ(run.witness.swept[0].value, 1.0);
  EXPECT_TRUE(run.witness.sweepsMet.empty());
}

std::uint64_t Bits(double value) { return BitCast<std::uint64_t>(value); }

// Works each told unknown out again from the values told before it, one
// rounding per stored double: the sum term by term with the values of this
// sweep for j < i and of the sweep before for j > i, the estimate, the
// difference and sign tests, the mean, the relaxation. Every double told
// must be the one worked out, bit for bit.
void ExpectEachToldUnknownWorkedOut(const Solve& solve, const WitnessedRun& run) {
  const std::int32_t n = solve.count;
  const Extended tolerance = Extended(1.0) / Extended(10000.0);
  SolutionVector x{};
  for (const SweptUnknown& told : run.witness.swept) {
    const std::int32_t i = told.unknown;
    const std::string where =
        std::string(solve.name) + " sweep " + std::to_string(told.sweep) + " unknown " + std::to_string(i);
    double sum = solve.constants[i];
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j != i) sum = (Extended(sum) - Extended(solve.matrix(i, j)) * Extended(x[j])).ToDouble();
    }
    EXPECT_EQ(Bits(told.sum), Bits(sum)) << where;
    const double estimate = (Extended(sum) / Extended(solve.matrix(i, i))).ToDouble();
    EXPECT_EQ(Bits(told.estimate), Bits(estimate)) << where;
    const Extended difference = Abs(Extended(estimate) - Extended(x[i]));
    EXPECT_EQ(told.withinTolerance, difference <= tolerance) << where;
    const bool beyondDoubles = difference > Extended(std::numeric_limits<double>::max());
    EXPECT_EQ(Bits(told.testedDifference),
              Bits(beyondDoubles ? std::numeric_limits<double>::infinity() : difference.ToDouble()))
        << where;
    const bool averaged = !(difference <= tolerance) && Extended(estimate) * Extended(x[i]) < Extended(0.0);
    EXPECT_EQ(told.averaged, averaged) << where;
    const double taken = averaged ? ((Extended(x[i]) + Extended(estimate)) * Extended(0.5)).ToDouble() : estimate;
    EXPECT_EQ(Bits(told.averagedEstimate), Bits(taken)) << where;
    const Extended factor(solve.factor);
    x[i] = (factor * Extended(taken) + (Extended(1.0) - factor) * Extended(x[i])).ToDouble();
    EXPECT_EQ(Bits(told.value), Bits(x[i])) << where;
  }
}

// The textbook's worked example (Chapra and Canale, Gauss-Seidel), whose
// values it prints to six decimals.
const Solve Textbook = {"Textbook", MatrixOf({{3, -0.1, -0.2}, {0.1, 7, -0.3}, {0.3, -0.2, 10}}),
                        ConstantsOf({7.85, -19.3, 71.4}), 3, 1.0};

TEST(SweepWitness, EveryDoubleToldIsTheOneTheSweepStored) {
  const Solve solves[] = {Solves[0],
                          Solves[1],
                          Solves[2],
                          Textbook,
                          Swinging(1e308),
                          {"Relaxed", MatrixOf({{5, 1, -2}, {1, 4, 1}, {-2, 1, 6}}), ConstantsOf({1, -3, 0.7}), 3, 1.3},
                          {"Underrelaxed", MatrixOf({{2, 2}, {-2, 1}}), ConstantsOf({4, -1}), 2, 0.5}};
  for (const Solve& solve : solves) {
    const WitnessedRun run = RunWitnessed(solve);
    ASSERT_FALSE(run.witness.swept.empty()) << solve.name;
    ExpectEachToldUnknownWorkedOut(solve, run);
  }
}

TEST(SweepWitness, TheTextbookSweepsAreThoseItPrints) {
  const WitnessedRun run = RunWitnessed(Textbook);
  const double printed[] = {2.616667, -2.794524, 7.005610, 2.990557, -2.499625, 7.000291};
  ASSERT_GE(run.witness.swept.size(), std::size(printed));
  for (std::size_t k = 0; k < std::size(printed); ++k) {
    EXPECT_NEAR(run.witness.swept[k].value, printed[k], 0.5e-6) << k;
  }
  // x2 = (-19.3 - 0.1 x 2.616667 + 0.3 x 0) / 7: the sum is told before the division.
  EXPECT_NEAR(run.witness.swept[1].sum, -19.3 - 0.1 * run.witness.swept[0].value, 1e-12);
}

TEST(SweepWitness, AFaultTellsWhichStepOfWhichUnknownItCut) {
  struct CutCase {
    Solve solve;
    std::int32_t unknown;
    UnknownStep step;
    std::string fault;
  };
  const double infinity = std::numeric_limits<double>::infinity();
  const CutCase cases[] = {
      // x = 10^308 first, then y's sum 0 + 10^10 x 10^308 leaves the doubles.
      {{"SumOverflows", MatrixOf({{1, 0}, {-1e10, 1}}), ConstantsOf({1e308, 0}), 2, 1.0},
       2,
       UnknownStep::Sum,
       "EOverflow"},
      {{"QuotientOverflows", MatrixOf({{1e-10, 0}, {0, 1}}), ConstantsOf({1e300, 0}), 2, 1.0},
       1,
       UnknownStep::Estimate,
       "EOverflow"},
      // y's estimate is infinite while y is 0: 0 x inf in the sign test.
      {{"SignTestInvalid", MatrixOf({{1, 0}, {0, 1}}), ConstantsOf({1, infinity}), 2, 1.0},
       2,
       UnknownStep::SignTest,
       "EInvalidOp"},
      {{"RelaxedValueOverflows", MatrixOf({{1, 0}, {0, 1}}), ConstantsOf({1e308, 0}), 2, 1.9},
       1,
       UnknownStep::Relaxation,
       "EOverflow"},
  };
  for (const CutCase& c : cases) {
    const WitnessedRun run = RunWitnessed(c.solve);
    EXPECT_EQ(run.fault, c.fault) << c.solve.name;
    ASSERT_EQ(run.witness.cut.size(), 1u) << c.solve.name;
    const CutUnknown& cut = run.witness.cut[0];
    EXPECT_EQ(cut.sweep, 1) << c.solve.name;
    EXPECT_EQ(cut.unknown, c.unknown) << c.solve.name;
    EXPECT_EQ(cut.step, c.step) << c.solve.name;
    EXPECT_EQ(run.witness.swept.size(), static_cast<std::size_t>(c.unknown - 1)) << c.solve.name;
  }
  const WitnessedRun signTest = RunWitnessed(cases[2].solve);
  EXPECT_EQ(signTest.witness.cut[0].sum, infinity);
  EXPECT_EQ(signTest.witness.cut[0].estimate, infinity);
  EXPECT_EQ(RunWitnessed(cases[3].solve).witness.cut[0].estimate, 1e308);
  EXPECT_TRUE(RunWitnessed(Solves[0]).witness.cut.empty());
}

TEST(ExchangeRows, TellsWhichTypedRowStandsInEachPlace) {
  struct OrderCase {
    const char* name;
    CoefficientMatrix matrix;
    std::int32_t count;
    std::vector<std::int32_t> order;
  };
  const OrderCase cases[] = {
      {"LargerBelow", MatrixOf({{1, 2}, {3, 4}}), 2, {2, 1}},
      {"EqualMagnitudesKeepTheUpperRow", MatrixOf({{2, 1}, {-2, 3}}), 2, {1, 2}},
      {"ColumnOfZeros", MatrixOf({{0, 1}, {0, 2}}), 2, {1, 2}},
      // Column 1 takes typed row 3, sending row 1 to the third place;
      // column 2 then takes it from there.
      {"ColumnByColumn", MatrixOf({{1, 5, 0}, {2, 1, 0}, {3, 0, 1}}), 3, {3, 1, 2}},
      {"EachRowMovesOnce", MatrixOf({{1, 0, 0}, {5, 1, 0}, {0, 7, 1}}), 3, {2, 3, 1}},
      {"Reversed", MatrixOf({{1, 0, 0}, {2, 3, 0}, {4, 5, 6}}), 3, {3, 2, 1}},
  };
  for (const OrderCase& c : cases) {
    const ConstantVector constants = ConstantsOf({1, 2, 3});
    RowOrder order;
    const ExchangedSystem tracked = ExchangeRows(c.matrix, constants, c.count, order);
    const ExchangedSystem plain = ExchangeRows(c.matrix, constants, c.count);
    EXPECT_EQ(tracked.pivotMissing, plain.pivotMissing) << c.name;
    for (std::int32_t place = 1; place <= c.count; ++place) {
      const std::int32_t typed = order[place];
      EXPECT_EQ(typed, c.order[static_cast<std::size_t>(place - 1)]) << c.name << " place " << place;
      EXPECT_EQ(tracked.constants[place], constants[typed]) << c.name << " place " << place;
      for (std::int32_t j = 1; j <= c.count; ++j) {
        EXPECT_EQ(tracked.matrix(place, j), c.matrix(typed, j)) << c.name << " place " << place;
        EXPECT_EQ(tracked.matrix(place, j), plain.matrix(place, j)) << c.name << " place " << place;
      }
    }
  }
}

}  // namespace
