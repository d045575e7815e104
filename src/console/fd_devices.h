// The real devices: file descriptors 0, 1 and 2 of the process.
//
// This is the one place that talks to the operating system. Reads and
// writes are retried on EINTR and wait with poll() on a descriptor left in
// non-blocking mode; SIGPIPE is ignored so that a reader closing the pipe
// gives EPIPE ("I/O error 32") instead of a silent death.
#pragma once

#include <string_view>

#include "console/devices.h"

class FdInput : public InputSource {
 public:
  explicit FdInput(int fd) : fd_(fd) {}
  DeviceResult Read(char* buffer, std::size_t capacity) override;

 private:
  int fd_;
  bool checkedOpen_ = false;
};

class FdOutput : public OutputSink {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  int Open() override;
  bool IsTerminal() override;
  DeviceResult Write(std::string_view text) override;

 private:
  int fd_;
};

// Ignores SIGPIPE for the whole process.
void IgnoreBrokenPipeSignal();

// The file name of the running executable without its directory,
// "gauss-seidel" unless it was renamed; kept in a static buffer.
std::string_view ExecutableFileName(const char* argv0);
