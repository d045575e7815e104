// A whole dialogue in-process with a witness on its devices, as the page
// runs it: the witness is told each solve (the exchanged system, the
// factor read, each sweep's end, the outcome), and the bytes written are
// those of the same run without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/run_dialogue.h"
#include "support/console_run.h"
#include "support/example_session.h"

namespace {

// Each solve as one line, "n=2 order=2,1 factor=0.5 pivotMissing lastDiagonalZero
// sweeps=FFT settled": enough to tell solves apart, and no more.
class SolveLog : public SolveWitness {
 public:
  void SystemExchanged(const WitnessedSystem& system) override {
    std::string line = "n=" + std::to_string(system.count) + " order=";
    for (std::int32_t place = 1; place <= system.count; ++place) {
      if (place > 1) line += ',';
      line += std::to_string(system.rowOrder[place]);
    }
    line += " factor=" + testing::PrintToString(system.relaxationFactor);
    if (system.pivotMissing) line += " pivotMissing";
    if (system.lastDiagonalZero) line += " lastDiagonalZero";
    line += " first=" + testing::PrintToString(system.matrix(1, 1)) + "|" + testing::PrintToString(system.constants[1]);
    line += " sweeps=";
    solves.push_back(line);
  }
  void UnknownSwept(const SweptUnknown& /*unknown*/) override {}
  void SweepEnded(std::int32_t /*sweep*/, bool metTolerance) override { solves.back() += metTolerance ? "T" : "F"; }
  void SolveEnded(SolveEnd end) override {
    const char* const names[] = {"settled", "unsettled", "singular"};
    solves.back() += std::string(" ") + names[static_cast<int>(end)];
  }

  std::vector<std::string> solves;
};

struct WitnessCase {
  const char* name;
  std::string input;
  std::vector<std::string> solves;
};

TEST(SolveWitness, IsToldEachSolveAndTheBytesStayTheSame) {
  // The sweep counts are those the golden transcripts work out
  // (tests/golden/README.md), or worked out beside each case.
  const WitnessCase cases[] = {
      {"Example", ExampleSession(1), {"n=2 order=1,2 factor=1 first=4|9 sweeps=FFFFFT settled"}},
      // The rows exchanged (solver_row_order: 25 sweeps), and solved again
      // from the stored system, which starts from the typed order.
      {"RowsExchangedAndSolvedAgain",
       "2\n1 2 5\n3 4 11\n1\n-2\n1\n0\n",
       {"n=2 order=2,1 factor=1 first=3|11 sweeps=" + std::string(24, 'F') + "T settled",
        "n=2 order=2,1 factor=1 first=3|11 sweeps=" + std::string(24, 'F') + "T settled"}},
      // The factor as the program read it, the double nearest 0.35. 2x = 2,
      // 2y = 4: y = 2 (1 - 0.65^k), and sweep k tests y's estimate 2 against
      // it, 2 x 0.65^(k-1) away: 1.53e-4 at sweep 23, 9.96e-5 at sweep 24.
      // (The printed y moves 0.35 times as far, within 1/10000 from sweep 22.)
      {"FactorAsRead",
       "2\n2 0 2\n0 2 4\n0.35\n0\n",
       {"n=2 order=1,2 factor=0.35 first=2|2 sweeps=" + std::string(23, 'F') + "T settled"}},
      // Column 1 has only zeros; then the last diagonal entry is 0, which no
      // column scan looks at.
      {"Singular",
       "2\n0 1 1\n0 2 2\n1\n2\n1 1 2\n1 0 1\n0.5\n0\n",
       {"n=2 order=1,2 factor=1 pivotMissing first=0|1 sweeps= singular",
        "n=2 order=1,2 factor=0.5 lastDiagonalZero first=1|2 sweeps= singular"}},
      {"Unsettled",
       "2\n1 1 1\n1 1 2\n1\n0\n",
       {"n=2 order=1,2 factor=1 first=1|1 sweeps=" + std::string(101, 'F') + " unsettled"}},
      // A fault in sweep 5 ends the program (solver_overflow_in_sweep): the
      // solve is never said to end.
      {"OverflowInTheSweeps", "2\n1 1e100 1\n1 1 0\n1\n0\n", {"n=2 order=1,2 factor=1 first=1|1 sweeps=FFFF"}},
  };
  for (const WitnessCase& c : cases) {
    const ConsoleRun alone = RunOnConsole(c.input, RunDialogue);
    ConsoleRig rig(c.input);
    SolveLog log;
    const ConsoleRun witnessed = rig.Run(RunDialogue, &log);
    EXPECT_EQ(witnessed.status, alone.status) << c.name;
    EXPECT_EQ(witnessed.output, alone.output) << c.name;
    EXPECT_EQ(witnessed.writes, alone.writes) << c.name;
    EXPECT_EQ(WithAddressesMasked(witnessed.error), WithAddressesMasked(alone.error)) << c.name;
    EXPECT_EQ(log.solves, c.solves) << c.name;
  }
}

}  // namespace
