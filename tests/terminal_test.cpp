// When the output is flushed. On a terminal every prompt must be visible
// before the program waits for its answer; on a pipe the output leaves only
// in whole 128-byte blocks (and the rest at the end), so whatever has come
// out while the program waits is a whole number of blocks. Both tests talk
// to the program one answer at a time along the road of one system, whose
// complete transcript is the golden case dialogue_one_system.
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_binary.h"
#include "support/transcripts.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t OutputBlockSize = 128;

// Each answer is typed only once the text before it has arrived.
struct Step {
  std::string_view prompt;  // the end of the output the program waits after
  std::string_view answer;
};

constexpr Step RoadSteps[] = {
    {" Quantas Equacoes ? ", "2\n"},
    {"  1: ", "4\n"},
    {"  2: ", "1\n"},
    {" C: ", "9\n"},
    {"  1: ", "1\n"},
    {"  2: ", "3\n"},
    {" C: ", "5\n"},
    {" Fator de Relaxacao entre 0 e 2 ", "1\n"},
    {" Quantas Equacoes ? ", "0\n"},
};

// Where in the transcript each step's prompt ends: the length of the output
// the program has produced when it waits for that step's answer.
std::vector<std::size_t> PromptEnds(const std::string& transcript) {
  std::vector<std::size_t> ends;
  std::size_t from = 0;
  for (const Step& step : RoadSteps) {
    const std::size_t at = transcript.find(step.prompt, from);
    if (at == std::string::npos) break;
    from = at + step.prompt.size();
    ends.push_back(from);
  }
  return ends;
}

TEST(Flushing, RoadAnswersAreTheGoldenInput) {
  std::string answers;
  for (const Step& step : RoadSteps) answers += step.answer;
  EXPECT_EQ(answers, ReadGolden("dialogue_one_system.in"));
  EXPECT_EQ(PromptEnds(RoadTranscript(1)).size(), std::size(RoadSteps));
}

TEST(Flushing, OnATerminalEveryPromptIsShownBeforeItsAnswer) {
  const std::string transcript = RoadTranscript(1);
  const std::vector<std::size_t> promptEnds = PromptEnds(transcript);
  ASSERT_EQ(promptEnds.size(), std::size(RoadSteps));

  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  // Raw: no echo of the answers, no line discipline, no output processing,
  // so the bytes read from the master are the program's own.
  termios mode{};
  ASSERT_EQ(tcgetattr(slave, &mode), 0);
  cfmakeraw(&mode);
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &mode), 0);

  RunOptions options;
  options.stdinSetup = StreamSetup::FromDescriptor(slave);
  options.stdoutSetup = StreamSetup::FromDescriptor(slave);
  options.terminalMaster = master;
  options.timeout = 10s;
  RunResult result;
  {
    ChildProcess child(GAUSS_SEIDEL_BINARY, options);
    close(slave);
    for (std::size_t step = 0; step < std::size(RoadSteps); ++step) {
      const std::size_t shown = promptEnds[step];
      ASSERT_TRUE(child.WaitForOutputSize(shown))
          << "still waiting for the prompt \"" << RoadSteps[step].prompt << "\" of step " << step
          << "; so far: " << testing::PrintToString(child.Output());
      ASSERT_EQ(child.Output(), transcript.substr(0, shown)) << "before the answer of step " << step;
      child.Write(RoadSteps[step].answer);
    }
    result = child.Finish();
  }
  close(master);

  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.out, transcript);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
}

TEST(Flushing, OnAPipeOnlyWholeBlocksLeaveWhileTheProgramWaits) {
  const std::string transcript = RoadTranscript(1);
  const std::vector<std::size_t> promptEnds = PromptEnds(transcript);
  ASSERT_EQ(promptEnds.size(), std::size(RoadSteps));

  RunOptions options;
  options.timeout = 20s;
  ChildProcess child(GAUSS_SEIDEL_BINARY, options);
  for (std::size_t step = 0; step < std::size(RoadSteps); ++step) {
    // Of the output produced so far, only the filled blocks may have left.
    const std::size_t blocks = promptEnds[step] / OutputBlockSize * OutputBlockSize;
    child.WaitForOutputSize(blocks);
    child.WaitForQuiet(200ms);
    EXPECT_EQ(child.Output().size() % OutputBlockSize, 0u) << "before the answer of step " << step;
    ASSERT_EQ(child.Output(), transcript.substr(0, blocks)) << "before the answer of step " << step;
    child.Write(RoadSteps[step].answer);
  }
  const RunResult result = child.Finish();

  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.out, transcript) << "the rest must come out at the end";
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
}

}  // namespace
