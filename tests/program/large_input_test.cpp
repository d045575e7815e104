// Large inputs on the real binary: the program reads through a fixed buffer
// and keeps nothing of what it has read, so its memory must not grow with
// the input, and its output must be the same whether it goes to a pipe or
// to a file.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "harness/program_launcher.h"
#include "harness/run_binary.h"
#include "support/case_name.h"
#include "support/example_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::size_t HundredMegabytes = 100u << 20;

// How much more the large run may hold at its peak than the run with one
// system: a few pages natively. Under an emulator the process measured is
// the emulator, whose own memory moves by -228 to +380 KiB between
// identical runs, so the two runs may differ by some 600 KiB with no growth
// of the program's. 1 MiB stays clear of that and is a hundredth of the
// 100 MB inputs below: memory that grew with the input would pass it.
#if defined(GAUSS_SEIDEL_EMULATED)
constexpr long GrowthAllowanceKb = 1024;
#else
constexpr long GrowthAllowanceKb = 256;
#endif

struct PipeRun {
  RunResult result;
  long peakResidentKb = -1;
};

// Feeds all but the final answer through a pipe, measures the program's
// peak memory while it waits for that answer, then lets it end. The final
// answer ends the run and writes nothing more, so the program waits for it
// once all of `transcript` is written but its last, partial block: every
// filled block leaves before a read. Then its work is done, however long
// the machine took for it.
PipeRun RunThroughPipes(const std::string& input, std::size_t finalAnswerSize, const std::string& transcript) {
  RunOptions options;
  options.timeout = 240s;
  ChildProcess child(GAUSS_SEIDEL_BINARY, options);
  child.Write(std::string_view(input).substr(0, input.size() - finalAnswerSize));
  child.WaitForOutputSize(transcript.size() / OutputBlockSize * OutputBlockSize);
  PipeRun run;
  run.peakResidentKb = child.PeakResidentKb();
  child.Write(std::string_view(input).substr(input.size() - finalAnswerSize));
  run.result = child.Finish();
  return run;
}

// The same input from a file, the output to a file.
RunResult RunThroughFiles(const std::string& input, std::string& fileOutput) {
  const fs::path dir = fs::temp_directory_path();
  const std::string stem = "gauss-seidel-large-" + std::to_string(getpid());
  const fs::path inputPath = dir / (stem + ".in");
  const fs::path outputPath = dir / (stem + ".out");
  std::ofstream(inputPath, std::ios::binary) << input;
  RunOptions options;
  options.timeout = 240s;
  options.stdinSetup = StreamSetup::FromPath(inputPath.string());
  options.stdoutSetup = StreamSetup::FromPath(outputPath.string());
  const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);
  {
    // Closed before it is removed, which Windows requires.
    std::ifstream output(outputPath, std::ios::binary);
    fileOutput.assign(std::istreambuf_iterator<char>(output), {});
  }
  fs::remove(inputPath);
  fs::remove(outputPath);
  return result;
}

struct LargeInput {
  const char* name;
  std::string (*make)();
  std::size_t systems;  // how many times the example system is solved
};

void PrintTo(const LargeInput& large, std::ostream* os) { *os << large.name; }

// Every separator but Ctrl-Z, which would end the input.
std::string SeparatorsThenTheExample() {
  static constexpr char Separators[] = {' ', '\t', '\r', '\n', '\0', '\x01', '\x0B', '\x0C', '\x1B', '\x1F'};
  std::string input(HundredMegabytes, ' ');
  for (std::size_t i = 0; i < input.size(); ++i) input[i] = Separators[i % sizeof Separators];
  return input + ExampleSession(1);
}

// The rest of the count's line is discarded however long it is.
std::string OneLongLineAfterTheCount() {
  const std::string session = ExampleSession(1);
  const std::size_t countLineEnd = session.find('\n');
  return session.substr(0, countLineEnd) + " " + std::string(HundredMegabytes, 'x') + session.substr(countLineEnd);
}

std::string ThousandsOfSystems() { return ExampleSession(5000); }

class LargeInputs : public testing::TestWithParam<LargeInput> {};

TEST_P(LargeInputs, BoundedMemorySameBytesOnPipeAndFile) {
  const LargeInput& large = GetParam();
  const std::string input = large.make();
  const std::string expected = ExampleTranscript(large.systems);

  // What the memory is measured against: the same work on a small input.
  const long smallKb = RunThroughPipes(ExampleSession(1), 2, ExampleTranscript(1)).peakResidentKb;
  const PipeRun piped = RunThroughPipes(input, 2, expected);  // the final "0\n"
  EXPECT_FALSE(piped.result.timedOut);
  EXPECT_TRUE(piped.result.exited);
  EXPECT_EQ(piped.result.exitStatus, 0);
  EXPECT_EQ(piped.result.err, "");
  EXPECT_TRUE(piped.result.out == expected) << "pipe output differs from the expected " << expected.size()
                                            << " bytes (got " << piped.result.out.size() << ")";

  std::string fileOutput;
  const RunResult filed = RunThroughFiles(input, fileOutput);
  EXPECT_TRUE(filed.exited);
  EXPECT_EQ(filed.exitStatus, 0);
  EXPECT_EQ(filed.err, "");
  EXPECT_TRUE(fileOutput == piped.result.out) << "file and pipe outputs differ";

  // Reading more must cost no memory: at most a few pages more than for one system.
  std::cout << large.name << ": " << input.size() << " input bytes, peak resident " << piped.peakResidentKb
            << " KiB (one system: " << smallKb << " KiB)\n";
  ASSERT_GT(piped.peakResidentKb, 0);
  if (ProgramRunsUnderNode) {
    std::cout << large.name << ": memory not checked: the process measured is node, whose own memory grows as it "
              << "compiles the program's busiest code; the program has its fixed 8 MiB of linear memory, which it "
              << "cannot outgrow without ending in a failure\n";
    return;
  }
  EXPECT_LE(piped.peakResidentKb, smallKb + GrowthAllowanceKb);
#if defined(GAUSS_SEIDEL_EMULATED)
  // The process measured is the emulator, which holds the program's memory
  // (so the growth above is still the program's) and its own code,
  // translation cache and libraries besides, far more than the program's.
  std::cout << large.name << ": the 8 MiB bound on the program's own memory is not checked: the process measured "
            << "is the emulator, whose own memory it cannot tell apart\n";
#elif !defined(GAUSS_SEIDEL_SANITIZED)
  EXPECT_LE(piped.peakResidentKb, 8 * 1024);
#endif
}

INSTANTIATE_TEST_SUITE_P(Binary, LargeInputs,
                         testing::Values(LargeInput{"SeparatorsBeforeTheCount", SeparatorsThenTheExample, 1},
                                         LargeInput{"OneLongLineAfterTheCount", OneLongLineAfterTheCount, 1},
                                         LargeInput{"ThousandsOfSystems", ThousandsOfSystems, 5000}),
                         CaseName());

}  // namespace
