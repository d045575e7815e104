// The trace of a solve as it leaves the program: on a terminal every line in
// a write of its own, the moment its value is stored; to a pipe the same
// bytes in blocks of 128, however the lines were made.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "dialogue/run_dialogue.h"
#include "support/console_run.h"
#include "support/example_session.h"

namespace {

constexpr std::size_t SystemsInTheSession = 30;

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SolveTrace, OnATerminalEachLineLeavesInAWriteOfItsOwn) {
  const ConsoleRun run = RunOnConsole(ExampleSession(SystemsInTheSession), RunDialogue, true);
  ASSERT_EQ(run.status, 0);
  std::size_t lineWrites = 0;
  for (const std::string& write : run.writes) {
    if (write.find(",Coef(") == std::string::npos) continue;
    ++lineWrites;
    EXPECT_EQ(Occurrences(write, ",Coef("), 1u) << write;
    EXPECT_EQ(write.substr(write.size() - 2), "\r\n") << write;
  }
  EXPECT_EQ(lineWrites, Occurrences(run.output, ",Coef("));
  EXPECT_GT(lineWrites, SystemsInTheSession);
}

TEST(SolveTrace, ToAPipeTheSameBytesLeaveInWholeBlocks) {
  const ConsoleRun terminal = RunOnConsole(ExampleSession(SystemsInTheSession), RunDialogue, true);
  const ConsoleRun pipe = RunOnConsole(ExampleSession(SystemsInTheSession), RunDialogue, false);
  ASSERT_EQ(pipe.status, 0);
  EXPECT_EQ(pipe.output, terminal.output);
  ASSERT_FALSE(pipe.writes.empty());
  for (std::size_t index = 0; index + 1 < pipe.writes.size(); ++index) EXPECT_EQ(pipe.writes[index].size(), 128u);
}

}  // namespace
