// The solver's numerical core with no console: systems in, the row order,
// every relaxed value and the outcome out.
#include "solver/relaxed_gauss_seidel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "console/numbers/number_text.h"
#include "model/fault.h"

namespace {

CoefficientMatrix MatrixOf(std::initializer_list<std::initializer_list<double>> rows) {
  CoefficientMatrix matrix;
  std::int32_t i = 1;
  for (const auto& row : rows) {
    std::int32_t j = 1;
    for (const double value : row) matrix(i, j++) = value;
    ++i;
  }
  return matrix;
}

ConstantVector ConstantsOf(std::initializer_list<double> values) {
  ConstantVector constants;
  std::int32_t i = 1;
  for (const double value : values) constants[i++] = value;
  return constants;
}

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

TEST(RunSweeps, TheRoadConvergesAfterSixSweeps) {
  // 4x + y = 9, x + 3y = 5 with factor 1: the trace of the example session.
  const SweepRun run = Sweep(MatrixOf({{4, 1}, {1, 3}}), ConstantsOf({9, 5}), 2, 1.0);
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

}  // namespace
