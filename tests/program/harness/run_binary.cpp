// run_binary.h where it is the same on every system: feeding the child's
// input and draining its outputs until a condition holds or the deadline
// passes, and the end of a run. What reaches the operating system (starting
// and ending the child, one step of waiting, one read and one write) is in
// run_binary_posix.cpp or run_binary_windows.cpp.
#include "harness/run_binary.h"

#include <algorithm>
#include <cstdint>

template <class Done>
bool ChildProcess::Pump(Done done) {
  while (!done()) {
    const auto now = Clock::now();
    if (now >= deadline_) return false;
    PumpOnce(std::min<Clock::duration>(deadline_ - now, std::chrono::milliseconds(10)));
  }
  return true;
}

void ChildProcess::WritePending() {
  if (inputFd_ < 0 || pendingInput_.empty()) return;
  const Transfer written = WriteSome(pendingInput_);
  pendingInput_.remove_prefix(written.count);
  if (written.ended) {
    // The child no longer reads (it ended or closed its input).
    result_.inputBroken = true;
    pendingInput_ = {};
    CloseOwned(inputFd_);
  }
}

void ChildProcess::ReadInto(int& fd, std::string& sink) {
  std::size_t room = ChunkSize;
  const bool limited = &sink == &result_.out && options_.closeStdoutAfter.has_value();
  if (limited) room = std::min(room, *options_.closeStdoutAfter - std::min(*options_.closeStdoutAfter, sink.size()));
  char buffer[ChunkSize];
  // With no room left the reader leaves early.
  const Transfer got = room == 0 ? Transfer{0, true} : ReadSome(fd, buffer, room);
  if (got.count > 0) {
    sink.append(buffer, got.count);
    lastOutput_ = Clock::now();
  }
  if (got.ended || (limited && sink.size() >= *options_.closeStdoutAfter)) CloseOwned(fd);
}

void ChildProcess::Write(std::string_view bytes) {
  pendingInput_ = bytes;
  Pump([&] { return pendingInput_.empty() || inputFd_ < 0; });
  // The bytes belong to the caller: nothing of them may outlive this call.
  pendingInput_ = {};
}

// A terminal stays open: it carries the output too.
void ChildProcess::CloseInput() {
  if (inputFd_ != options_.terminalMaster) CloseOwned(inputFd_);
}

bool ChildProcess::WaitForOutputSize(std::size_t size) {
  Pump([&] { return result_.out.size() >= size || outputFd_ < 0; });
  return result_.out.size() >= size;
}

void ChildProcess::WaitForQuiet(std::chrono::milliseconds quiet) {
  lastOutput_ = Clock::now();
  Pump([&] { return (outputFd_ < 0 && errorFd_ < 0) || Clock::now() - lastOutput_ >= quiet; });
}

std::string ChildProcess::WaitUntilWaitingForInput() {
  lastOutput_ = Clock::now();
  const auto outputsEnded = [&] { return outputFd_ < 0 && errorFd_ < 0; };
  std::string waitingIn;
  Pump([&] {
    if (outputsEnded()) return true;
    waitingIn = ShownWaitingForInput();
    return !waitingIn.empty() || Clock::now() - lastOutput_ >= FallbackQuiet;
  });
  std::string decided = outputsEnded()       ? "its outputs ended"
                        : !waitingIn.empty() ? "the system showed it waiting in " + waitingIn
                                             : "no output for " + std::to_string(FallbackQuiet.count()) +
                                                   " ms (the timing fallback: the system did not show it waiting)";
  // What it wrote before the read is in the pipes by now: take it all.
  for (std::size_t before = SIZE_MAX; before != result_.out.size() + result_.err.size() && !outputsEnded();) {
    before = result_.out.size() + result_.err.size();
    PumpOnce(Clock::duration::zero());
  }
  return decided;
}

RunResult ChildProcess::Finish() {
  CloseInput();
  const auto ended = [&] { return reaped_ && outputFd_ < 0 && errorFd_ < 0; };
  if (!Pump(ended)) {
    result_.timedOut = true;
    KillAndReap();
    // Whatever the child wrote before it was killed is still worth showing.
    deadline_ = Clock::now() + std::chrono::seconds(1);
    Pump(ended);
  }
  CloseOwned(inputFd_);
  CloseOwned(outputFd_);
  CloseOwned(errorFd_);
  return result_;
}

RunResult RunBinary(const std::string& program, const RunOptions& options) {
  ChildProcess child(program, options);
  if (options.stdinSetup.kind == StreamSetup::Kind::Pipe || options.terminalMaster >= 0) child.Write(options.input);
  return child.Finish();
}
