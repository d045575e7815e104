// Console faults on real file descriptors: streams that are closed, not
// readable, full or abandoned by their reader. Every one must end the
// program through the failure report with exit status 1 (never a signal),
// and whatever the program wrote before the fault must have come out
// wherever standard output still works.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness/expected_reports.h"
#include "harness/program_launcher.h"
#include "harness/run_binary.h"
#include "support/case_name.h"
#include "support/example_session.h"

namespace {

using namespace std::chrono_literals;

// The banner and the first count prompt: what the program has written when
// it first reads.
std::string UpToFirstRead() { return ExampleTranscript(0); }

struct StreamFault {
  const char* name;
  StreamSetup stdinSetup;
  StreamSetup stdoutSetup;
  std::string input;
  const char* message;
  bool outputSeen;  // standard output is a pipe we read
};

void PrintTo(const StreamFault& fault, std::ostream* os) { *os << fault.name; }

class StreamFaults : public testing::TestWithParam<StreamFault> {};

TEST_P(StreamFaults, EndWithTheReportAndStatusOne) {
  const StreamFault& fault = GetParam();
  const bool closesAStream =
      fault.stdinSetup.kind == StreamSetup::Kind::Closed || fault.stdoutSetup.kind == StreamSetup::Kind::Closed;
  if (ProgramRunsUnderNode && closesAStream) {
    GTEST_SKIP() << "node puts /dev/null in place of a closed standard stream before the program starts";
  }
  RunOptions options;
  options.stdinSetup = fault.stdinSetup;
  options.stdoutSetup = fault.stdoutSetup;
  options.input = fault.input;
  options.timeout = 60s;
  const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);

  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.signal, 0);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(IsFailureReport(result.err, "EInOutError", fault.message));
  if (fault.outputSeen) {
    EXPECT_EQ(result.out, UpToFirstRead()) << "the output before the failed read is lost";
  }
}

const std::string TemporaryDirectory = std::filesystem::temp_directory_path().string();

INSTANTIATE_TEST_SUITE_P(
    RealDescriptors, StreamFaults,
    testing::Values(
        // Found at the first write, the empty line before the banner.
        StreamFault{"StdoutClosed", StreamSetup::Piped(), StreamSetup::Closed(), "0\n", "I/O error 105", false},
        // Found at the first read, once the banner and the prompt are out.
        StreamFault{"StdinClosed", StreamSetup::Closed(), StreamSetup::Piped(), "", "I/O error 104", true},
        StreamFault{"StdinIsADirectory", StreamSetup::FromPath(TemporaryDirectory), StreamSetup::Piped(), "",
                    "I/O error 21", true},
        // Fewer than 128 bytes: the only write is the one at the normal end.
        StreamFault{"DiskFullAtTheEnd", StreamSetup::Piped(), StreamSetup::FromPath("/dev/full"), "0\n", "Disk full",
                    false},
        // The first full block fails in the middle of the first system.
        StreamFault{"DiskFullInTheDialogue", StreamSetup::Piped(), StreamSetup::FromPath("/dev/full"),
                    ExampleSession(1), "Disk full", false}),
    CaseName());

// A full disk met while the first read's 65536 bytes are being answered:
// the first block fails to go out, and the run ends with "Disk full" even
// though the next read would have cut the relaxation factor's token after
// its "-", which read alone is an invalid number.
TEST(DiskFull, WinsOverATokenCutAtTheEndOfARead) {
  const std::string answers = ExampleEntry(AnswerLayout::OnePerLine);
  std::string input = answers + std::string(65535 - answers.size(), ' ') + "-1\n0\n";
  const std::string inputPath = TemporaryDirectory + "/gauss-seidel-cut-token.in";
  std::ofstream(inputPath, std::ios::binary) << input;
  RunOptions options;
  options.stdinSetup = StreamSetup::FromPath(inputPath);
  options.stdoutSetup = StreamSetup::FromPath("/dev/full");
  options.timeout = 60s;
  const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);
  std::filesystem::remove(inputPath);

  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(IsFailureReport(result.err, "EInOutError", "Disk full")) << result.err;
}

// A reader that goes away in the middle of the output, as `| head -c` does:
// the next block the program writes meets a closed pipe. The program starts
// with the signal for that at its default, so it must ignore the signal
// itself and end through the report.
TEST(AbandonedPipe, EndsWithIoError32AndNoSignal) {
  constexpr std::size_t SystemCount = 200;
  constexpr std::size_t BytesReadBeforeLeaving = 3 * 128;
  RunOptions options;
  options.input = ExampleSession(SystemCount);
  options.closeStdoutAfter = BytesReadBeforeLeaving;
  options.childIgnoresSigpipe = false;
  options.timeout = 60s;
  const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);

  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.signal, 0) << "killed by a signal instead of ending through the report";
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(IsFailureReport(result.err, "EInOutError", "I/O error 32"));
  EXPECT_EQ(result.out, ExampleTranscript(SystemCount).substr(0, BytesReadBeforeLeaving));
}

}  // namespace
