// The console of the run in progress: its input, its output buffer, its
// error sink and the pending I/O error. RunConsoleProgram creates one per
// run; the console operations and the failure report reach it here.
#pragma once

#include <string_view>

#include "console/devices.h"
#include "console/input_reader.h"
#include "console/io_error.h"
#include "console/output_buffer.h"

struct ConsoleSession {
  explicit ConsoleSession(const ConsoleDevices& devices)
      : input(devices.input, pending), output(devices.output, pending), error(devices.error),
        moduleName(devices.moduleName) {}

  IoError pending;
  InputReader input;
  OutputBuffer output;
  OutputSink& error;
  std::string_view moduleName;
  bool lastReadMetEnd = false;
};

ConsoleSession& CurrentSession();

// Thrown by the failure report to end the run; caught only by
// RunConsoleProgram, which returns the status.
struct ProgramEnd {
  int status;
};
