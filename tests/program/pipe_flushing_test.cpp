// When the output is flushed on a pipe: it leaves only in whole 128-byte
// blocks (and the rest at the end), so whatever has come out while the
// program waits is a whole number of blocks. The test talks to the program
// one answer at a time through the example session of one system.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "harness/run_binary.h"
#include "support/example_session.h"

namespace {

using namespace std::chrono_literals;

TEST(Flushing, ExampleStepsAreTheGoldenInput) {
  const std::vector<ExampleStep> steps = ExampleSteps();
  std::string answers;
  for (const ExampleStep& step : steps) answers += AnswerLine(step);
  EXPECT_EQ(answers, ReadGolden("dialogue_one_system.in"));
  EXPECT_EQ(answers, ExampleSession(1, AnswerLayout::OnePerLine));
  EXPECT_EQ(PromptEnds(ExampleTranscript(1), steps).size(), steps.size());
}

TEST(Flushing, OnAPipeOnlyWholeBlocksLeaveWhileTheProgramWaits) {
  const std::vector<ExampleStep> steps = ExampleSteps();
  const std::string transcript = ExampleTranscript(1);
  const std::vector<std::size_t> promptEnds = PromptEnds(transcript, steps);
  ASSERT_EQ(promptEnds.size(), steps.size());

  RunOptions options;
  options.timeout = 60s;
  ChildProcess child(GAUSS_SEIDEL_BINARY, options);
  for (std::size_t step = 0; step < steps.size(); ++step) {
    // Of the output produced so far, only the filled blocks may have left.
    const std::size_t blocks = promptEnds[step] / OutputBlockSize * OutputBlockSize;
    const std::string decided = child.WaitUntilWaitingForInput();
    EXPECT_EQ(child.Output().size() % OutputBlockSize, 0u) << "before the answer of step " << step << ", " << decided;
    ASSERT_EQ(child.Output(), transcript.substr(0, blocks)) << "before the answer of step " << step << ", " << decided;
    child.Write(AnswerLine(steps[step]));
  }
  const RunResult result = child.Finish();

  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.out, transcript) << "the rest must come out at the end";
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
}

}  // namespace
