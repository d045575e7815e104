// The real program's command line: --version, --help and usage errors, as
// a user or a script sees them. (Without arguments every golden transcript
// runs the dialogue.) Standard input always holds a whole session, which
// must not be read: an option answers and ends.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "harness/expected_reports.h"
#include "harness/program_launcher.h"
#include "harness/run_binary.h"
#include "support/example_session.h"

namespace {

struct CommandLineCase {
  std::vector<std::string> arguments;
  std::string out;  // exact; for --help only its first line is checked here
  std::string err;
  int exitStatus;
};

const std::string Version =
    std::string("gauss-seidel ") + GAUSS_SEIDEL_VERSION + "\r\narithmetic: " + GAUSS_SEIDEL_ARITHMETIC_NAME + "\r\n";
const std::string HelpFirstLine = "Usage: gauss-seidel\r\n";

std::string UsageError(const std::string& argument) {
  return "gauss-seidel: unexpected argument \"" + argument + "\"; try \"gauss-seidel --help\"\r\n";
}

TEST(CommandLine, AnswersOnTheRightStreamWithTheRightStatus) {
  const CommandLineCase cases[] = {
      {{"--version"}, Version, "", 0},
      {{"--help"}, HelpFirstLine, "", 0},
      {{"--bogus"}, "", UsageError("--bogus"), 2},
      {{"-h"}, "", UsageError("-h"), 2},
      {{"--version", "extra"}, "", UsageError("extra"), 2},
  };
  for (const CommandLineCase& c : cases) {
    const std::string shown = testing::PrintToString(c.arguments);
    RunOptions options;
    options.arguments = c.arguments;
    options.input = ExampleSession(1);
    const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);
    EXPECT_FALSE(result.timedOut) << shown;
    EXPECT_TRUE(result.exited) << shown;
    EXPECT_EQ(result.exitStatus, c.exitStatus) << shown;
    if (c.out == HelpFirstLine) {
      EXPECT_EQ(result.out.substr(0, HelpFirstLine.size()), HelpFirstLine) << shown;
      EXPECT_EQ(result.out.find("Solucao"), std::string::npos) << shown << ": the dialogue ran";
    } else {
      EXPECT_EQ(result.out, c.out) << shown;
    }
    EXPECT_EQ(result.err, c.err) << shown;
  }
}

// A version or a help that cannot be written must not end as a success, nor
// in silence: it ends as every failed write of the program does, with the
// failure report and status 1.
TEST(CommandLine, AnAnswerThatCannotBeWrittenEndsWithTheFailureReport) {
  struct Device {
    const char* name;
    StreamSetup setup;
    const char* message;
  };
  const Device devices[] = {
      {"a full device", StreamSetup::FromPath("/dev/full"), "Disk full"},
      {"a closed standard output", StreamSetup::Closed(), "I/O error 105"},
  };
  for (const std::string option : {"--version", "--help"}) {
    for (const Device& device : devices) {
      const std::string shown = option + " to " + device.name;
      if (ProgramRunsUnderNode && device.setup.kind == StreamSetup::Kind::Closed) {
        std::cout << shown << ": not run: node puts /dev/null in place of a closed standard stream before the "
                  << "program starts\n";
        continue;
      }
      RunOptions options;
      options.arguments = {option};
      options.stdoutSetup = device.setup;
      const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);
      EXPECT_FALSE(result.timedOut) << shown;
      EXPECT_TRUE(result.exited) << shown;
      EXPECT_EQ(result.exitStatus, 1) << shown;
      EXPECT_TRUE(IsFailureReport(result.err, "EInOutError", device.message)) << shown;
    }
  }
}

}  // namespace
