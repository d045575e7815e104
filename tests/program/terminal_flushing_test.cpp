// When the output is flushed on a terminal: every prompt must be visible
// before the program waits for its answer. The test talks to the program
// through a pseudo-terminal, one answer at a time along the example
// session of one system, whose transcript is the golden case
// dialogue_one_system.
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "harness/run_binary.h"
#include "support/example_session.h"

namespace {

using namespace std::chrono_literals;

TEST(Flushing, OnATerminalEveryPromptIsShownBeforeItsAnswer) {
  const std::vector<ExampleStep> steps = ExampleSteps();
  const std::string transcript = ExampleTranscript(1);
  const std::vector<std::size_t> promptEnds = PromptEnds(transcript, steps);
  ASSERT_EQ(promptEnds.size(), steps.size());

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
  options.timeout = 60s;
  RunResult result;
  {
    ChildProcess child(GAUSS_SEIDEL_BINARY, options);
    close(slave);
    for (std::size_t step = 0; step < steps.size(); ++step) {
      const std::size_t shown = promptEnds[step];
      ASSERT_TRUE(child.WaitForOutputSize(shown))
          << "still waiting for the prompt \"" << steps[step].prompt << "\" of step " << step
          << "; so far: " << testing::PrintToString(child.Output());
      ASSERT_EQ(child.Output(), transcript.substr(0, shown)) << "before the answer of step " << step;
      child.Write(AnswerLine(steps[step]));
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

}  // namespace
