// Runs the built program as a child process on real file descriptors and
// collects the exact bytes it writes, so that tests see what a user sees.
//
// Contract:
// - Each of the child's three standard streams is set up by a StreamSetup:
//   a pipe to this process (the default), a path opened for the child
//   (read-only for standard input; write-only, created and truncated for the
//   outputs, so "/dev/full" or "/dev/null" work), one of our descriptors
//   duplicated for it (a pseudo-terminal's slave, say), or closed.
// - Bytes given for a piped standard input are written while the outputs are
//   read, in one poll loop, so that a large input cannot deadlock against a
//   full output pipe. When the child stops reading (it ended, or closed its
//   input), the rest of the input is dropped and inputBroken is set.
// - A child still running at the deadline is killed with SIGKILL; the result
//   then says timedOut, so a hang fails the test instead of stalling it.
// - The program is started through ProgramLauncher()
//   (harness/program_launcher.h): directly on a native build, through the
//   emulator on a cross build.
// - This process ignores SIGPIPE (a child that ends early must not kill the
//   test); the child starts with SIGPIPE at its default unless asked.
// - run_binary.cpp holds what is the same on every system: the waits, the
//   feeding and draining of the pipes, the end of a run.
//   run_binary_posix.cpp holds the operating system's part with fork and
//   poll, run_binary_windows.cpp with CreateProcess (see there for what
//   stands in for descriptors and signals on Windows).
//
// Example:
//   RunOptions options;
//   options.input = "0\n";
//   RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);
//   // result.exited && result.exitStatus == 0;
//   // result.out == "\r\n Solucao Simultanea por Gauss-Seidel\r\n\r\n Quantas Equacoes ? "
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where one standard stream of the child comes from or goes to.
struct StreamSetup {
  enum class Kind { Pipe, Path, Descriptor, Closed };
  Kind kind = Kind::Pipe;
  std::string path;     // Kind::Path
  int descriptor = -1;  // Kind::Descriptor; stays owned by the caller

  static StreamSetup Piped() { return {}; }
  static StreamSetup FromPath(std::string path) { return {Kind::Path, std::move(path), -1}; }
  static StreamSetup FromDescriptor(int descriptor) { return {Kind::Descriptor, {}, descriptor}; }
  static StreamSetup Closed() { return {Kind::Closed, {}, -1}; }
};

struct RunOptions {
  // Given to the program after its own name (none: the program as users
  // mostly start it).
  std::vector<std::string> arguments;
  // Written to a piped standard input by RunBinary, which then closes the pipe.
  std::string input;
  StreamSetup stdinSetup;
  StreamSetup stdoutSetup;
  StreamSetup stderrSetup;
  // From the start of the child to its end, whatever it waits for.
  std::chrono::milliseconds timeout{60000};
  // A reader that leaves early: once standard output has delivered this many
  // bytes, our end of the stdout pipe is closed (the bytes read are kept).
  std::optional<std::size_t> closeStdoutAfter;
  // Start the child with SIGPIPE ignored, so that a write to a pipe nobody
  // reads fails with EPIPE instead of killing it.
  bool childIgnoresSigpipe = false;
  // The master side of a pseudo-terminal whose slave the caller gave the
  // child as standard input and output: input is written to it and output
  // read from it. It stays owned by the caller, who must close the slave
  // once the child has started so that the end of the child is seen.
  int terminalMaster = -1;
};

struct RunResult {
  std::string out;  // standard output (or the terminal's output)
  std::string err;  // standard error
  bool exited = false;
  int exitStatus = -1;  // when exited
  int signal = 0;       // the signal that ended the child, else 0
  bool timedOut = false;
  bool inputBroken = false;  // the child stopped reading before all input went in
};

// A running child, for tests that talk to it step by step: write a piece of
// input, wait for a prompt, look at what has arrived, write the next piece.
class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `program` with options.arguments; throws std::runtime_error when it
  // cannot be started. options.input is not written: see Write.
  ChildProcess(const std::string& program, const RunOptions& options);
  // Kills and reaps a child that is still running.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes the bytes to the child's input, reading its outputs meanwhile;
  // returns when they are written, the child stopped reading, or the deadline.
  void Write(std::string_view bytes);
  // Ends the child's input (closes the stdin pipe; no-op on a terminal).
  void CloseInput();
  // Waits until the output holds at least `size` bytes; false if it ended
  // short or the deadline passed.
  bool WaitForOutputSize(std::size_t size);
  // Waits until no output has arrived for `quiet` (or the output ended).
  void WaitForQuiet(std::chrono::milliseconds quiet);
  // Waits until the child waits for input, asleep in a read of a pipe or a
  // terminal, and collects everything it wrote before that read. Where the
  // system shows what a process waits in (Linux: /proc/PID/wchan), that is
  // what decides, however slow a loaded machine is; elsewhere, and should
  // the system not say, no output for a while does (FallbackQuiet), which
  // can let a late stray write pass but never fails a program that
  // behaves. Returns how it decided, for the failure message of a check
  // that follows: "the system showed it waiting in anon_pipe_read", "no
  // output for 2000 ms (the timing fallback: the system did not show it
  // waiting)", or "its outputs ended".
  std::string WaitUntilWaitingForInput();
  // Ends the input, collects everything and waits for the child to end.
  RunResult Finish();

  const std::string& Output() const { return result_.out; }
  const std::string& Errors() const { return result_.err; }
  // The running child's peak resident memory so far, in KiB (VmHWM), or -1
  // once it has ended. Read while the child waits for input, this covers
  // all the work done so far, and only the program's own memory (under an
  // emulator, the emulator's process: the program's memory and its own).
  long PeakResidentKb() const;

 private:
  // The most one read takes from an output, or one write gives a piped input.
  static constexpr std::size_t ChunkSize = 1 << 16;
  static constexpr std::chrono::milliseconds FallbackQuiet{2000};

  // The kernel function the system shows the child asleep in, when that is
  // a read of a pipe or a terminal; "" when it is not, or the system does
  // not show it.
  std::string ShownWaitingForInput() const;

  // Moves input and output until `done()` holds (true) or the deadline
  // passes (false).
  template <class Done>
  bool Pump(Done done);
  void WritePending();
  void ReadInto(int& fd, std::string& sink);

  // The operating system's part (run_binary_posix.cpp, run_binary_windows.cpp).
  //
  // How many bytes one read or write without waiting moved, and whether the
  // stream has ended there: its other end is closed, or it failed.
  struct Transfer {
    std::size_t count = 0;
    bool ended = false;
  };
  // One step of Pump: moves the input and output that are ready, waiting
  // at most `wait` for some, and notes the child's end.
  void PumpOnce(Clock::duration wait);
  // Up to `room` bytes (at most ChunkSize) from our end `fd` of an output.
  static Transfer ReadSome(int fd, char* buffer, std::size_t room);
  // A first part of `bytes` into the child's input, inputFd_.
  Transfer WriteSome(std::string_view bytes);
  void ReapIfEnded(bool block);
  void KillAndReap();
  void CloseOwned(int& fd);

  RunOptions options_;
  pid_t pid_ = -1;
  bool reaped_ = false;
  int inputFd_ = -1;               // our end of the child's stdin, or the terminal master
  int outputFd_ = -1;              // our end of the child's stdout, or the terminal master
  int errorFd_ = -1;               // our end of the child's stderr
  std::string_view pendingInput_;  // the unwritten rest of the bytes given to Write
  Clock::time_point deadline_;
  Clock::time_point lastOutput_;
  RunResult result_;
};

// Runs `program` once: writes options.input (when standard input is a pipe),
// closes it, and returns everything the child wrote and how it ended.
RunResult RunBinary(const std::string& program, const RunOptions& options = {});
