// The console of the run in progress: its input, its output buffer, its
// error sink and the pending I/O error, and the one pointer through which
// the console operations reach it.
//
// RunConsoleProgram creates one session per run and makes it current with
// a CurrentSessionScope for the length of the run; the console operations,
// which take no parameter, reach it through CurrentSession(), inline, since
// WriteText runs a dozen times for every line of a trace. The pointer is
// the program's one piece of file-scope mutable state, declared, defined
// and set here alone. Example: while a run is in progress,
// CurrentSession().pending is NoIoError until an operation fails, and
// CurrentSession().output holds what has not yet left; outside a run,
// CurrentSession() throws std::logic_error.
#pragma once

#include <stdexcept>
#include <string_view>

#include "console/input_reader.h"
#include "console/io_error.h"
#include "console/output_buffer.h"
#include "console/platform/devices.h"

struct ConsoleSession {
  explicit ConsoleSession(const ConsoleDevices& devices)
      : output(devices.output, pending), inputAfterOutput(devices.input, output), input(inputAfterOutput, pending),
        error(devices.error), moduleName(devices.moduleName), imageStart(devices.imageStart),
        solveWitness(devices.solveWitness), dialogueWitness(devices.dialogueWitness) {}

  IoError pending;
  OutputBuffer output;
  InputAfterOutput inputAfterOutput;
  InputReader input;
  OutputSink& error;
  std::string_view moduleName;
  const void* imageStart;
  SolveWitness* solveWitness;
  DialogueWitness* dialogueWitness;
  bool lastReadMetEnd = false;
};

namespace console_session_detail {

// The session of the run in progress, null outside a run.
inline ConsoleSession* current = nullptr;

// A console operation called outside RunConsoleProgram: a fault of the
// caller. Out of line, so that the check costs its callers one comparison.
[[noreturn, gnu::noinline, gnu::cold]] inline void OperationOutsideARun() {
  throw std::logic_error("a console operation was called outside a console run (RunConsoleProgram)");
}

}  // namespace console_session_detail

inline ConsoleSession& CurrentSession() {
  if (console_session_detail::current == nullptr) [[unlikely]] {
    console_session_detail::OperationOutsideARun();
  }
  return *console_session_detail::current;
}

// Makes `session` the current one for as long as this lives, however the
// run ends. One run at a time: a second scope while one lives is a
// std::logic_error.
class CurrentSessionScope {
 public:
  explicit CurrentSessionScope(ConsoleSession& session) {
    if (console_session_detail::current != nullptr) throw std::logic_error("a console run was started inside another");
    console_session_detail::current = &session;
  }
  ~CurrentSessionScope() { console_session_detail::current = nullptr; }
  CurrentSessionScope(const CurrentSessionScope&) = delete;
  CurrentSessionScope& operator=(const CurrentSessionScope&) = delete;
};
