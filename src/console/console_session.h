// The console of the run in progress: its input, its output buffer, its
// error sink and the pending I/O error. RunConsoleProgram creates one per
// run; the console operations reach it here, inline, since WriteText runs
// a dozen times for every line of a trace. Example: while a run is in
// progress, CurrentSession().pending is NoIoError until an operation fails,
// and CurrentSession().output holds what is not yet handed over.
#pragma once

#include <string_view>

#include "console/input_after_output.h"
#include "console/input_reader.h"
#include "console/io_error.h"
#include "console/output_buffer.h"
#include "console/platform/devices.h"

struct ConsoleSession {
  explicit ConsoleSession(const ConsoleDevices& devices)
      : output(devices.output, pending), inputAfterOutput(devices.input, output), input(inputAfterOutput, pending),
        error(devices.error), moduleName(devices.moduleName), imageStart(devices.imageStart) {}

  IoError pending;
  OutputBuffer output;
  InputAfterOutput inputAfterOutput;
  InputReader input;
  OutputSink& error;
  std::string_view moduleName;
  const void* imageStart;
  bool lastReadMetEnd = false;
};

// Set by RunConsoleProgram for the length of the run, null outside it.
extern ConsoleSession* currentConsoleSession;

inline ConsoleSession& CurrentSession() { return *currentConsoleSession; }
