// The factor explorer's core: for each way a terminal run can end, a system
// and a factor that end it so, with the sweeps its trace shows; then how
// the factor's text is read.
#include "solver/factor_explorer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/example_session.h"
#include "support/typed_system.h"

namespace {

struct OutcomeCase {
  const char* name;
  const char* rows;
  const char* factor;
  FactorOutcome outcome;
  std::int32_t sweeps;
  FloatFault fault = FloatFault::InvalidOperation;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class RunFactorEnds : public testing::TestWithParam<OutcomeCase> {};

TEST_P(RunFactorEnds, AsTheTerminalRunDoes) {
  const OutcomeCase& c = GetParam();
  const TypedSystem system{c.rows};
  const FactorRun run = RunFactor(system.Matrix(), system.Constants(), system.count, c.factor);
  EXPECT_EQ(run.outcome, c.outcome);
  EXPECT_EQ(run.sweeps, c.sweeps);
  if (c.outcome == FactorOutcome::Fault) {
    EXPECT_EQ(run.fault, c.fault);
  }
}

// The systems and counts are those of the golden transcripts named.
const OutcomeCase OutcomeCases[] = {
    // dialogue_one_system
    {"SettlesInSix", "4 1 9\n1 3 5", "1", FactorOutcome::Settled, 6},
    // solver_relaxation: the error times -0.5, and times 0.5, per sweep
    {"OverRelaxed", "2 0 2\n0 2 4", "1.5", FactorOutcome::Settled, 16},
    {"UnderRelaxed", "2 0 2\n0 2 4", "0.5", FactorOutcome::Settled, 16},
    // solver_row_order: settles only on the exchanged rows' terms
    {"RowsExchanged", "1 2 5\n3 4 11", "1", FactorOutcome::Settled, 25},
    // solver_averaging, system 2: averaged twice on the way
    {"Averaged", "1 2 1\n0 1 2", "0.5", FactorOutcome::Settled, 21},
    // solver_zeros_and_infinities: all constants zero
    {"SettlesInOne", "1 2 0 0\n4 1 1 0\n0 1 3 0", "1.5", FactorOutcome::Settled, 1},
    // solver_unsettled
    {"NeverSettles", "1 1 1\n1 1 0", "1", FactorOutcome::Unsettled, 101},
    // solver_settles_at_sweep_101: the 101st sweep meets the tolerance
    {"MeetsTheToleranceAtSweep101",
     "4398046511104 0 0 4398046511104\n-2199023255552 1 1 -0.024169921875\n-2199023255552 1 1 -0.0244140625", "1",
     FactorOutcome::Unsettled, 101},
    // solver_singular
    {"ColumnWithoutPivot", "0 1 1\n0 2 2", "1", FactorOutcome::Singular, 0},
    {"SecondColumnWithoutPivot", "1 0 0 1\n2 0 1 2\n0 0 1 1", "0.5", FactorOutcome::Singular, 0},
    {"NegativeZeroLastPivot", "1 -0 1\n3 1 5", "1", FactorOutcome::Singular, 0},
    // solver_overflow_in_sweep: four sweeps written, the fifth overflows
    {"OverflowInSweepFive", "1 1e100 1\n1 1 0", "1", FactorOutcome::Fault, 4, FloatFault::Overflow},
    // solver_infinite_constant: inf x 0 in the first sign test
    {"InfinityTimesZero", "1 0 1e6000\n0 1 1", "1", FactorOutcome::Fault, 0, FloatFault::InvalidOperation},
    // A factor too large for a double overflows where it is stored.
    {"FactorBeyondDouble", "4 1 9\n1 3 5", "1e400", FactorOutcome::Fault, 0, FloatFault::Overflow},
    {"FactorTwo", "4 1 9\n1 3 5", "2", FactorOutcome::Rejected, 0},
    {"FactorZero", "4 1 9\n1 3 5", "0", FactorOutcome::Rejected, 0},
    {"FactorNegative", "4 1 9\n1 3 5", "-0.5", FactorOutcome::Rejected, 0},
    {"FactorInfinite", "4 1 9\n1 3 5", "1e6000", FactorOutcome::Rejected, 0},
    // The rejection comes before the row exchange: a singular system too.
    {"RejectedBeforeSingular", "0 1 1\n0 2 2", "2.5", FactorOutcome::Rejected, 0},
    {"DecimalComma", "4 1 9\n1 3 5", "0,5", FactorOutcome::Unreadable, 0},
    {"NoToken", "4 1 9\n1 3 5", " \t\r\n", FactorOutcome::Unreadable, 0},
    {"EndOfInputFirst", "4 1 9\n1 3 5",
     "\x1a"
     "1",
     FactorOutcome::Unreadable, 0},
    {"LoneE", "4 1 9\n1 3 5", "E", FactorOutcome::Unreadable, 0},
};
INSTANTIATE_TEST_SUITE_P(Outcomes, RunFactorEnds, testing::ValuesIn(OutcomeCases), CaseName());

double ExplorerFactor(std::string_view text) {
  const ExampleNumbers example = ExampleSystem();
  return RunFactor(example.matrix, example.constants, example.count, text).factor;
}

TEST(RunFactorReadsTheFactor, AsTheRelaxationPromptStoresIt) {
  // The nearest double to 0.35, which 35 x 0.01 in doubles is not.
  const double hundredth = 0.01;
  EXPECT_EQ(ExplorerFactor("0.35"), 0.35);
  EXPECT_NE(ExplorerFactor("0.35"), 35 * hundredth);
  // Separators before the token, and anything after it, as ReadLineEnd
  // discards the rest of the line.
  EXPECT_EQ(ExplorerFactor("\t 1.25 and more"), 1.25);
  EXPECT_EQ(ExplorerFactor("1.5\x1a"
                           "9"),
            1.5);
  EXPECT_EQ(ExplorerFactor(".5"), 0.5);
  EXPECT_EQ(ExplorerFactor("125e-2"), 1.25);
}

TEST(RunFactorReadsTheFactor, TakesAtMost64Characters) {
  const ExampleNumbers example = ExampleSystem();
  // "0." and 61 zeros and a 1 fill the 64 characters: 1e-62, accepted.
  const std::string fits = "0." + std::string(61, '0') + "1";
  const FactorRun accepted = RunFactor(example.matrix, example.constants, example.count, fits);
  EXPECT_EQ(accepted.outcome, FactorOutcome::Unsettled);
  EXPECT_EQ(accepted.factor, TypedSystem::StoredValue("1e-62"));
  // One zero more: the 1 is the 65th character and is not read; 0 is asked again.
  const FactorRun cut = RunFactor(example.matrix, example.constants, example.count, "0." + std::string(62, '0') + "1");
  EXPECT_EQ(cut.outcome, FactorOutcome::Rejected);
  EXPECT_EQ(cut.factor, 0.0);
}

TEST(RunFactorReadsTheFactor, FromTheRowsAsTypedOrAsExchanged) {
  // 1x + 2y = 5, 3x + 4y = 11 and its exchanged rows settle alike.
  const TypedSystem typed{"1 2 5\n3 4 11"};
  const TypedSystem exchanged{"3 4 11\n1 2 5"};
  for (const char* factor : {"0.5", "1", "1.3"}) {
    const FactorRun a = RunFactor(typed.Matrix(), typed.Constants(), 2, factor);
    const FactorRun b = RunFactor(exchanged.Matrix(), exchanged.Constants(), 2, factor);
    EXPECT_EQ(a.outcome, b.outcome) << factor;
    EXPECT_EQ(a.sweeps, b.sweeps) << factor;
  }
}

}  // namespace
