#include "console/console.h"

#include <cstdint>
#include <memory>

#include "console/console_session.h"
#include "console/failure_report.h"
#include "console/numbers/integer_token.h"
#include "console/numbers/real_token.h"
#include "model/fault.h"

namespace {

[[noreturn]] void RaiseIoFault(IoError error, const void* codeAddress) { throw IoFault(error, codeAddress); }

// Standard output first, then the report of the run's first failure on
// standard error.
void WriteFailureReport(ConsoleSession& session, const Fault& raised) {
  session.output.SendAll();
  const Fault fault = session.output.ReportedFault(raised);
  char report[FailureReportCapacity];
  const std::uint32_t address = ImageRelativeAddress(fault.codeAddress, session.imageStart);
  const std::size_t length = FormatFailureReport(fault.className, session.moduleName, address, fault.Message(), report);
  session.error.Write(std::string_view(report, length));
  if (session.dialogueWitness != nullptr) session.dialogueWitness->FailureReported(fault);
}

}  // namespace

std::int32_t ReadInteger() {
  ConsoleSession& session = CurrentSession();
  char token[IntegerTokenLimit];
  const std::size_t length = session.input.ReadToken(IntegerTokenLimit, token);
  session.lastReadMetEnd = length == 0 && !session.pending.Failed();
  if (length == 0) return 0;
  const std::optional<std::int32_t> value = ParseIntegerToken(std::string_view(token, length));
  if (!value) {
    RecordIoError(InvalidNumericInput);
    return 0;
  }
  return *value;
}

Extended ReadReal() {
  ConsoleSession& session = CurrentSession();
  char token[RealTokenLimit];
  const std::size_t length = session.input.ReadToken(RealTokenLimit, token);
  session.lastReadMetEnd = length == 0 && !session.pending.Failed();
  if (length == 0) return Extended(0.0);
  // Most answers are short plain decimals, read at once.
  if (const std::optional<Extended> shortValue = ShortRealTokenValue(std::string_view(token, length))) {
    return *shortValue;
  }
  const std::optional<RealTokenValue> value = ParseRealToken(std::string_view(token, length));
  if (!value) {
    RecordIoError(InvalidNumericInput);
    return Extended(0.0);
  }
  return RealTokenToExtended(*value);
}

bool LastReadMetEndOfInput() { return CurrentSession().lastReadMetEnd; }

void ReadLineEnd() { CurrentSession().input.SkipLine(); }

SolveWitness* CurrentSolveWitness() { return CurrentSession().solveWitness; }

void RecordIoError(IoError error) { CurrentSession().pending = error; }

__attribute__((noinline)) void CheckIo() {
  ConsoleSession& session = CurrentSession();
  if (session.pending.Failed()) RaiseIoFault(session.pending, __builtin_return_address(0));
}

int RunConsoleProgram(const ConsoleDevices& devices, const std::function<void()>& program) {
  // The session's buffers (some 130 KB) are not on the stack: there, a
  // build hardened against stack clashes would touch every page of them
  // at every start, and most runs need a few.
  const std::unique_ptr<ConsoleSession> owned = std::make_unique<ConsoleSession>(devices);
  ConsoleSession& session = *owned;
  const CurrentSessionScope scope(session);
  try {
    Extended::SetUpUnit();
    program();
    // The normal end: what is still buffered goes out, and a failure to
    // write it is a failure of the run, never a silent success.
    session.output.SendAll();
    CheckIo();
    return 0;
  } catch (const Fault& fault) {
    // The one place a fault is caught: every arithmetic fault and failed
    // I/O check of the run ends here.
    WriteFailureReport(session, fault);
    return 1;
  }
}
