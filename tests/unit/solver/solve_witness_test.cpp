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

// Each step with where standard output stood after it: "swept 1,2 @412".
class PlacedSteps : public SolveWitness {
 public:
  void SystemExchanged(const WitnessedSystem& /*system*/) override { steps.push_back({"exchanged", 0}); }
  void UnknownSwept(const SweptUnknown& unknown) override {
    steps.push_back({"swept " + std::to_string(unknown.sweep) + "," + std::to_string(unknown.unknown), 0});
  }
  void SweepEnded(std::int32_t sweep, bool /*metTolerance*/) override {
    steps.push_back({"sweep-ended " + std::to_string(sweep), 0});
  }
  void SolveEnded(SolveEnd /*end*/) override { steps.push_back({"solve-ended", 0}); }
  void OutputReached(std::uint64_t written) override {
    ASSERT_FALSE(steps.empty());
    ASSERT_EQ(steps.back().written, 0U) << steps.back().name << " told twice";
    steps.back().written = written;
  }

  struct Step {
    std::string name;
    std::uint64_t written;
  };
  std::vector<Step> steps;
};

// A host that receives the output in blocks (a file run) learns which
// steps the bytes it has show: each step is followed by where the output
// stands, an unknown's once its trace line is written.
TEST(SolveWitness, IsToldWhereTheOutputStandsAfterEachStep) {
  // Three solves, the input read a byte at a time: to a file, the output
  // of the first has left in blocks, before a read, by the time the later
  // ones are told.
  constexpr std::size_t Solves = 3;
  constexpr std::size_t StepsOfASolve = 1 + 6 * 3 + 1;
  for (const bool terminal : {false, true}) {
    ConsoleRig rig(ExampleSession(Solves), terminal, 1);
    PlacedSteps placed;
    const ConsoleRun run = rig.Run(RunDialogue, &placed);
    ASSERT_EQ(placed.steps.size(), Solves * StepsOfASolve);
    const auto before = [&](const PlacedSteps::Step& step) {
      return run.output.substr(0, static_cast<std::size_t>(step.written));
    };
    for (std::size_t solve = 0; solve < Solves; ++solve) {
      const PlacedSteps::Step* const steps = &placed.steps[solve * StepsOfASolve];
      EXPECT_TRUE(before(steps[0]).ends_with(" Fator de Relaxacao entre 0 e 2 ")) << before(steps[0]);
      for (std::size_t sweep = 1; sweep <= 6; ++sweep) {
        for (std::size_t unknown = 1; unknown <= 2; ++unknown) {
          const PlacedSteps::Step& step = steps[1 + (sweep - 1) * 3 + (unknown - 1)];
          EXPECT_EQ(step.name, "swept " + std::to_string(sweep) + "," + std::to_string(unknown));
          // The output ends with the unknown's whole trace line.
          const std::string text = before(step);
          const std::string line = "   " + std::to_string(sweep) + ",Coef(" + std::to_string(unknown) + ") =";
          const std::size_t lineAt = text.rfind(line);
          ASSERT_NE(lineAt, std::string::npos) << step.name;
          EXPECT_EQ(text.find('\n', lineAt), text.size() - 1) << step.name;
          EXPECT_TRUE(text.ends_with("\r\n")) << step.name;
        }
        const PlacedSteps::Step& end = steps[sweep * 3];
        EXPECT_EQ(end.name, "sweep-ended " + std::to_string(sweep));
        EXPECT_EQ(end.written, steps[sweep * 3 - 1].written) << end.name;
      }
      EXPECT_EQ(steps[StepsOfASolve - 1].name, "solve-ended");
      EXPECT_EQ(steps[StepsOfASolve - 1].written, steps[StepsOfASolve - 2].written);
    }
  }
}

}  // namespace
