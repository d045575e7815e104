#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/memory_devices.h"

namespace {

constexpr ProgramIdentity Identity{"1.2.3", "software"};

const std::string VersionText = "gauss-seidel 1.2.3\r\narithmetic: software\r\n";

std::string UsageError(std::string_view shown) {
  return "gauss-seidel: unexpected argument \"" + std::string(shown) + "\"; try \"gauss-seidel --help\"\r\n";
}

struct ArgumentsCase {
  std::vector<std::string_view> arguments;
  bool toStandardError;
  int exitStatus;
  std::string text;  // empty: the help text, checked on its own below
};

TEST(ActionForArguments, NoArgumentRunsTheDialogue) {
  const CommandLineAction action = ActionForArguments({}, Identity);
  EXPECT_TRUE(action.runsDialogue);
  EXPECT_EQ(action.text, "");
}

TEST(ActionForArguments, AnswersTheOptionsAndNamesAnythingElse) {
  const ArgumentsCase cases[] = {
      {{"--version"}, false, 0, VersionText},
      {{"--help"}, false, 0, ""},
      // Anything but a lone option, named as given.
      {{"foo"}, true, 2, UsageError("foo")},
      {{"-v"}, true, 2, UsageError("-v")},
      {{"-h"}, true, 2, UsageError("-h")},
      {{"--VERSION"}, true, 2, UsageError("--VERSION")},
      {{"--version="}, true, 2, UsageError("--version=")},
      {{"--"}, true, 2, UsageError("--")},
      {{""}, true, 2, UsageError("")},
      {{"2"}, true, 2, UsageError("2")},
      // More than one argument: the first one not understood is named.
      {{"--version", "--help"}, true, 2, UsageError("--help")},
      {{"--help", "extra"}, true, 2, UsageError("extra")},
      {{"one", "--help"}, true, 2, UsageError("one")},
      // Control characters would break the single line.
      {{"a\nb\r\x1B[2J\x7F"}, true, 2, UsageError("a?b??[2J?")},
  };
  for (const ArgumentsCase& c : cases) {
    const std::string shown = testing::PrintToString(c.arguments);
    const CommandLineAction action = ActionForArguments(c.arguments, Identity);
    EXPECT_FALSE(action.runsDialogue) << shown;
    EXPECT_EQ(action.toStandardError, c.toStandardError) << shown;
    EXPECT_EQ(action.exitStatus, c.exitStatus) << shown;
    if (!c.text.empty()) {
      EXPECT_EQ(action.text, c.text) << shown;
    }
  }
}

TEST(ActionForArguments, HelpNamesTheOptionsInShortCrLfLines) {
  const std::string help = ActionForArguments(std::vector<std::string_view>{"--help"}, Identity).text;
  EXPECT_EQ(help.rfind("Usage: gauss-seidel\r\n", 0), 0U) << help;
  EXPECT_NE(help.find("  --version  "), std::string::npos) << help;
  EXPECT_NE(help.find("  --help  "), std::string::npos) << help;
  std::size_t lineStart = 0;
  for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', lineStart)) {
    ASSERT_GT(at, 0U);
    EXPECT_EQ(help[at - 1], '\r') << "a bare LF at byte " << at;
    EXPECT_LE(at - 1 - lineStart, 80U) << "a line wider than 80 columns at byte " << lineStart;
    lineStart = at + 1;
  }
  EXPECT_EQ(lineStart, help.size()) << "the text must end with its line end";
}

// Writing the answer: the action's status, or 1 when its text cannot go out.
struct WriteFixture : testing::Test {
  MemoryInput input{""};
  MemorySink output;
  MemorySink error;
  ConsoleDevices devices{input, output, error, "gauss-seidel"};
};

TEST_F(WriteFixture, WritesTheTextToItsStreamOnly) {
  const std::vector<std::string_view> version{"--version"};
  EXPECT_EQ(WriteCommandLineAnswer(ActionForArguments(version, Identity), devices), 0);
  EXPECT_EQ(output.Text(), VersionText);
  EXPECT_EQ(error.writeCount, 0U);

  const std::vector<std::string_view> unknown{"-x"};
  EXPECT_EQ(WriteCommandLineAnswer(ActionForArguments(unknown, Identity), devices), UsageErrorStatus);
  EXPECT_EQ(error.Text(), UsageError("-x"));
  EXPECT_EQ(output.writeCount, 1U);
}

TEST_F(WriteFixture, FailsWithStatusOneWhenTheTextCannotBeWritten) {
  const std::vector<std::string_view> version{"--version"};
  output.failAfter = 0;
  output.failure = DiskFull;
  EXPECT_EQ(WriteCommandLineAnswer(ActionForArguments(version, Identity), devices), 1);

  output.failAfter = static_cast<std::size_t>(-1);
  output.openResult = OutputNotOpen;
  EXPECT_EQ(WriteCommandLineAnswer(ActionForArguments(version, Identity), devices), 1);
  EXPECT_EQ(output.writeCount, 0U) << "nothing is written to a stream that is not open";

  const std::vector<std::string_view> unknown{"-x"};
  error.failAfter = 0;
  error.failure = SystemIoError(32);
  EXPECT_EQ(WriteCommandLineAnswer(ActionForArguments(unknown, Identity), devices), 1);
}

}  // namespace
