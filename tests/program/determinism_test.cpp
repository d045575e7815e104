// The program's bytes depend on its input alone: the same input gives the
// same standard output, standard error and exit status run after run, and
// whether standard input and output are a terminal or pipes (on a terminal
// every prompt is handed over at once, on a pipe the output leaves in
// 128-byte blocks, but the bytes are the same). The inputs are those of the
// golden transcripts, each with a Ctrl-Z after it: on a terminal in raw
// mode nothing else ends the input, and on a pipe it ends the input there
// as the end of the pipe would.
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "harness/run_binary.h"
#include "support/golden_files.h"

namespace {

RunResult OnPipes(const std::string& input) {
  RunOptions options;
  options.input = input;
  return RunBinary(GAUSS_SEIDEL_BINARY, options);
}

// A pseudo-terminal in raw mode: no echo, no line discipline, no output
// processing, so the bytes read from its master are the program's own.
class RawTerminal {
 public:
  RawTerminal() {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
    termios mode{};
    tcgetattr(slave_, &mode);
    cfmakeraw(&mode);
    tcsetattr(slave_, TCSANOW, &mode);
  }
  ~RawTerminal() {
    CloseSlave();
    if (master_ >= 0) close(master_);
  }
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  bool IsOpen() const { return master_ >= 0; }
  // Standard input and output on the terminal.
  void Attach(RunOptions& options) const {
    options.stdinSetup = StreamSetup::FromDescriptor(slave_);
    options.stdoutSetup = StreamSetup::FromDescriptor(slave_);
    options.terminalMaster = master_;
  }
  // Once the child has its own copy: its end is then the terminal's end.
  void CloseSlave() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

// Standard input and output a terminal, standard error a pipe.
RunResult OnATerminal(const std::string& input) {
  RawTerminal terminal;
  if (!terminal.IsOpen()) {
    ADD_FAILURE() << "no pseudo-terminal";
    return {};
  }
  RunOptions options;
  terminal.Attach(options);
  ChildProcess child(GAUSS_SEIDEL_BINARY, options);
  terminal.CloseSlave();
  child.Write(input);
  return child.Finish();
}

void ExpectSameRun(const RunResult& expected, const RunResult& actual, const char* how) {
  EXPECT_FALSE(actual.timedOut) << how;
  EXPECT_EQ(actual.out, expected.out) << how;
  EXPECT_EQ(actual.err, expected.err) << how;
  EXPECT_EQ(actual.exited, expected.exited) << how;
  EXPECT_EQ(actual.exitStatus, expected.exitStatus) << how;
}

TEST(Determinism, TheSameInputGivesTheSameBytesTwiceAndOnATerminal) {
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GoldenDirectory())) {
    if (entry.path().extension() != ".in") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++inputs;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string input = std::string(std::istreambuf_iterator<char>(file), {}) + '\x1A';
    const RunResult first = OnPipes(input);
    ASSERT_TRUE(first.exited);
    ExpectSameRun(first, OnPipes(input), "again on pipes");
    ExpectSameRun(first, OnATerminal(input), "on a terminal");
  }
  EXPECT_GT(inputs, 0) << "no *.in under " << GoldenDirectory();
}

}  // namespace
