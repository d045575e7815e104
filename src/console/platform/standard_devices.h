// The process's own standard input, output and error as console devices.
//
// Each platform implements this in one file (posix_devices.cpp,
// windows_devices.cpp, web_devices.cpp for a WebAssembly module's host);
// the build compiles the one for its target. That file
// is the only place that talks to the operating system: it reads and writes
// bytes untranslated, tells a terminal from a pipe or a file, reports a
// stream that is not open, turns the system's failures into the console's
// I/O error codes by meaning, and names the executable for the failure
// report. Example: on Linux, with standard output a pipe whose reader has
// gone, StandardStreams(argv[0]).Devices().output.Write("x") fails with
// SystemIoError(32), which the failure report writes "I/O error 32"; the
// Windows devices give the same for ERROR_NO_DATA.
#pragma once

#include <memory>

#include "console/platform/devices.h"

// The standard streams of the process as console devices, owned by whoever
// runs the program (main) for as long as it runs. Making them prepares the
// process: a reader closing a pipe must give an I/O error, not end the
// program by a signal. `argv0` is the name the program was started by,
// used only when the executable's own file name is unknown.
class StandardStreams {
 public:
  explicit StandardStreams(const char* argv0);
  ~StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  ConsoleDevices Devices() const;

 private:
  // The platform's own devices and the executable's name.
  struct Platform;
  std::unique_ptr<Platform> platform_;
};
