// The console of the run in progress: its input, its output buffer, its
// error sink, the pending I/O error and the run's first failure.
//
// RunConsoleProgram creates one per run and installs it as the current
// session for the length of the run; the console operations, which take no
// parameter, reach it through CurrentSession(), inline, since WriteText
// runs a dozen times for every line of a trace. The pointer to it is the
// program's one piece of file-scope mutable state. Example: while a run is
// in progress, CurrentSession().pending is NoIoError until an operation
// fails, and CurrentSession().output holds what is not yet handed over;
// outside a run, CurrentSession() throws std::logic_error.
#pragma once

#include <string_view>

#include "console/first_failure.h"
#include "console/input_after_output.h"
#include "console/input_reader.h"
#include "console/io_error.h"
#include "console/output_buffer.h"
#include "console/platform/devices.h"

struct ConsoleSession {
  explicit ConsoleSession(const ConsoleDevices& devices)
      : output(devices.output, pending, firstFailure), inputAfterOutput(devices.input, output, firstFailure),
        input(inputAfterOutput, pending), error(devices.error), moduleName(devices.moduleName),
        imageStart(devices.imageStart), solveWitness(devices.solveWitness) {}

  IoError pending;
  FirstFailure firstFailure;
  OutputBuffer output;
  InputAfterOutput inputAfterOutput;
  InputReader input;
  OutputSink& error;
  std::string_view moduleName;
  const void* imageStart;
  SolveWitness* solveWitness;
  bool lastReadMetEnd = false;
};

// The session of the run in progress, null outside a run. Only
// RunConsoleProgram sets it.
extern ConsoleSession* currentConsoleSession;

// A console operation called outside RunConsoleProgram: a fault of the
// caller, reported as std::logic_error with a message that says so.
[[noreturn]] void ConsoleOperationOutsideARun();

inline ConsoleSession& CurrentSession() {
  if (currentConsoleSession == nullptr) [[unlikely]] {
    ConsoleOperationOutsideARun();
  }
  return *currentConsoleSession;
}
