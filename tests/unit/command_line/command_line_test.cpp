/*
 * Checks what ActionForArguments decides from an argument list: run the dialogue, or give a text
 * with its stream and exit status. The decision comes back as a value and nothing is written, so
 * no devices are needed here. A table runs through lone options and refused arguments, while the
 * help text is checked by its layout instead of word for word.
 */
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "unit/command_line/command_line_texts.h"

namespace {

struct ArgumentsCase {
  std::vector<std::string_view> arguments;
  bool toStandardError;
  int exitStatus;
  std::string text;  // empty: the help text, checked on its own below
};

TEST(ActionForArguments, NoArgumentRunsTheDialogue) {
  const CommandLineAction action = ActionForArguments({}, TestIdentity);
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
    const CommandLineAction action = ActionForArguments(c.arguments, TestIdentity);
    EXPECT_FALSE(action.runsDialogue) << shown;
    EXPECT_EQ(action.toStandardError, c.toStandardError) << shown;
    EXPECT_EQ(action.exitStatus, c.exitStatus) << shown;
    // Only the --help row leaves its text empty; even UsageError("") is a full sentence.
    if (!c.text.empty()) {
      EXPECT_EQ(action.text, c.text) << shown;
    }
  }
}

TEST(ActionForArguments, HelpNamesTheOptionsInShortCrLfLines) {
  const std::string help = ActionForArguments(std::vector<std::string_view>{"--help"}, TestIdentity).text;
  // A search with rfind from position 0 can match only at the very start, so 0 means that the text
  // begins with this line.
  EXPECT_EQ(help.rfind("Usage: gauss-seidel\r\n", 0), 0U) << help;
  EXPECT_NE(help.find("  --version  "), std::string::npos) << help;
  EXPECT_NE(help.find("  --help  "), std::string::npos) << help;
  std::size_t lineStart = 0;
  for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', lineStart)) {
    // Stops the test before help[at - 1] would reach in front of the text.
    ASSERT_GT(at, 0U);
    EXPECT_EQ(help[at - 1], '\r') << "a bare LF at byte " << at;
    // The width leaves out CR and LF: in the first line the LF is at byte 20, so 20 - 1 - 0 gives
    // the 19 characters of "Usage: gauss-seidel".
    EXPECT_LE(at - 1 - lineStart, 80U) << "a line wider than 80 columns at byte " << lineStart;
    lineStart = at + 1;
  }
  // After the loop lineStart is one past the last line feed, so any text left behind it makes the
  // two differ.
  EXPECT_EQ(lineStart, help.size()) << "the text must end with its line end";
}

}  // namespace
