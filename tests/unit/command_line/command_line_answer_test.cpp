// Writing the answer of the command line: its text on its stream and its
// status, or, when standard output cannot take --version or --help, the
// failure report every failed write of the program gives, and status 1.
#include "command_line/command_line_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/memory_devices.h"
#include "support/report_address.h"
#include "unit/command_line/command_line_texts.h"

namespace {

// Writing the answer: the action's status, or 1 when its text cannot go out.
struct WriteFixture : testing::Test {
  // The three devices stand before the member built from them, because members are initialised in
  // the order of their declaration.
  MemoryInput input{""};
  MemorySink output;
  MemorySink error;
  // The tests change output and error after this is built, and the answer written through devices
  // meets the change: devices refers to the members above and holds no copies of them.
  ConsoleDevices devices{input, output, error, "gauss-seidel"};
};

TEST_F(WriteFixture, WritesTheTextToItsStreamOnly) {
  const std::vector<std::string_view> version{"--version"};
  EXPECT_EQ(WriteCommandLineAnswer(ActionForArguments(version, TestIdentity), devices), 0);
  EXPECT_EQ(output.Text(), VersionText);
  EXPECT_EQ(error.writeCount, 0U);

  const std::vector<std::string_view> unknown{"-x"};
  EXPECT_EQ(WriteCommandLineAnswer(ActionForArguments(unknown, TestIdentity), devices), UsageErrorStatus);
  EXPECT_EQ(error.Text(), UsageError("-x"));
  // This is still the one write of the version text from the first half; the usage error adds
  // nothing to standard output.
  EXPECT_EQ(output.writeCount, 1U);
}

TEST_F(WriteFixture, FailsWithStatusOneWhenTheTextCannotBeWritten) {
  const std::vector<std::string_view> version{"--version"};
  // With failAfter at 0 the first write already fails.
  output.failAfter = 0;
  output.failure = DiskFull;
  EXPECT_EQ(WriteCommandLineAnswer(ActionForArguments(version, TestIdentity), devices), 1);

  // The largest size_t lifts the limit on writes again, so the second failure can come from the
  // open result alone.
  output.failAfter = static_cast<std::size_t>(-1);
  output.openResult = OutputNotOpen;
  EXPECT_EQ(WriteCommandLineAnswer(ActionForArguments(version, TestIdentity), devices), 1);
  // The count covers both attempts so far: the write refused for the full disk is not counted
  // either.
  EXPECT_EQ(output.writeCount, 0U) << "nothing is written to a stream that is not open";

  const std::vector<std::string_view> unknown{"-x"};
  // Here standard error refuses the text, and the failed write outranks the usage error: the
  // status is 1, not UsageErrorStatus.
  error.failAfter = 0;
  error.failure = SystemIoError(32);
  EXPECT_EQ(WriteCommandLineAnswer(ActionForArguments(unknown, TestIdentity), devices), 1);
}

// One way for standard output to fail, at its opening or at its first write; the stage that goes
// well holds NoIoError.
struct FailedAnswerCase {
  const char* name;
  IoError openResult;
  IoError writeFailure;
  const char* message;
};

// Three failures times two options make six answers, each with devices of its own, so no text or
// count carries over from one to the next.
TEST(FailedAnswer, IsReportedAsEveryFailedWriteOfTheProgram) {
  const FailedAnswerCase cases[] = {
      {"a full disk", NoIoError, DiskFull, "Disk full."},
      {"a pipe whose reader has gone", NoIoError, SystemIoError(32), "I/O error 32."},
      {"a closed standard output", OutputNotOpen, NoIoError, "I/O error 105."},
  };
  for (const std::string_view option : {"--version", "--help"}) {
    for (const FailedAnswerCase& c : cases) {
      MemoryInput input{""};
      MemorySink output;
      MemorySink error;
      output.openResult = c.openResult;
      // The closed output keeps a sink without a write limit, so only its open result can cause
      // the failure.
      if (c.writeFailure.Failed()) {
        output.failAfter = 0;
        output.failure = c.writeFailure;
      }
      const std::vector<std::string_view> arguments{option};
      EXPECT_EQ(
          WriteCommandLineAnswer(ActionForArguments(arguments, TestIdentity), {input, output, error, "gauss-seidel"}),
          1)
          << option << " to " << c.name;
      EXPECT_EQ(output.Text(), "") << option << " to " << c.name;
      EXPECT_EQ(WithAddressesMasked(error.Text()), ExpectedReport("EInOutError", c.message))
          << option << " to " << c.name;
      EXPECT_EQ(input.reads, 0) << "the input is not read";
    }
  }
}

}  // namespace
