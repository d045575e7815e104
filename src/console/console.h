// The console operations: every byte the program reads or writes passes
// through these procedures.
//
// They act on the console of the run in progress (RunConsoleProgram).
// Reading skips separators (0x00-0x20 except 0x1A) and takes one token;
// the end of the input (no more bytes, or a 0x1A anywhere) is sticky and
// reads as 0. Writing collects in a 128-byte buffer: on a terminal
// FlushOutput and WriteLineEnd send it at once, elsewhere it leaves in
// blocks of exactly 128 bytes (each filled one before the program next
// reads the input device), at the end, and before a failure report;
// output_buffer.h says exactly when.
//
// A failing operation only records the pending I/O error. The program
// calls CheckIo after each read statement (a read with the ReadLineEnd that
// follows it); FlushOutput and WriteLineEnd, which end every write
// statement, check by themselves. A recorded error then ends the run
// through the failure report, e.g. "Exception EInOutError in module
// gauss-seidel at 00001A2B." and "Invalid numeric input.".
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "console/arithmetic/extended.h"
#include "console/console_session.h"
#include "console/io_error.h"
#include "console/numbers/number_text.h"
#include "console/platform/devices.h"

// Integer token: [+-] then decimal digits (-2147483648..2147483647) or one
// of $ x X 0x 0X and at most 8 significant hex digits (two's complement,
// "$FFFFFFFF" is -1, "-$10" is -16). At most 32 characters are taken. An
// invalid token records code 106 and reads as 0.
std::int32_t ReadInteger();

// Real token: [+-] digits [. digits] [(E|e) [+-] digits], at most 64
// characters, converted with a 64-bit mantissa. ".", "-." and "e5" read as
// zero, a zero mantissa is a zero of the token's sign whatever the power,
// a power of ten of 5120 or more gives an infinity and -5120 or less a
// zero. "E", "1e" and "1,5" are invalid: code 106, read as 0. The caller
// stores the value with ToDouble(), where a finite value beyond the double
// range is the overflow fault.
Extended ReadReal();

// True when the last ReadInteger or ReadReal read no token because the input
// had ended: not when that read failed and recorded its own error.
bool LastReadMetEndOfInput();

// Discards the input up to and including the next line feed.
void ReadLineEnd();

inline void WriteText(std::string_view text);
// The room a text made in place has (OutputBuffer::AppendMade).
inline constexpr std::size_t MadeTextRoom = OutputBuffer::MadeTextRoom;
// A text made in place by `make`, called with where it begins and returning
// its end; it may store up to MadeTextRoom bytes from the beginning.
template <class Make>
inline void WriteMadeText(Make make);
// "-" and digits, blanks in front to fill `width`: 1 in width 3 is "  1".
inline void WriteInteger(std::int64_t value, std::int32_t width);
// Fixed notation rounded half away from zero: 0.03125 in 7:4 is " 0.0313",
// -0.0 is "-0.0000", 2^120 and more " 1.3E+0036", infinity "   +Inf".
inline void WriteFixed(double value, std::int32_t width, std::int32_t decimals);
// 23 characters, 15 significant digits: 1/3 is " 3.33333333333333E-0001".
inline void WriteReal(double value);
// CR LF, then as FlushOutput.
inline void WriteLineEnd();
// Ends a write statement: sends the buffer on a terminal, then checks.
inline void FlushOutput();

// The witness the run's devices name for its solves, or null (natively).
SolveWitness* CurrentSolveWitness();

// The witness the run's devices name for its dialogue, or null (natively).
inline DialogueWitness* CurrentDialogueWitness() { return CurrentSession().dialogueWitness; }

// Records an error for the check to find, replacing any earlier one.
void RecordIoError(IoError error);
// The check after a statement: a pending error ends the run through the
// failure report with class EInOutError. The report's address is that of
// the caller.
void CheckIo();

// The writers are defined here, inline: a trace line takes six of them,
// and inline a literal's length is known where it is copied. The check
// that ends a write statement stays a call, so that the report's address
// is that of the statement.

inline void WriteText(std::string_view text) { CurrentSession().output.Append(text); }

template <class Make>
inline void WriteMadeText(Make make) {
  CurrentSession().output.AppendMade(make);
}

// True while standard output leaves only in whole blocks
// (OutputBuffer::SendsWholeBlocksOnly).
inline bool OutputSendsWholeBlocksOnly() { return CurrentSession().output.SendsWholeBlocksOnly(); }

// How many bytes the run has written to standard output (OutputBuffer::Written).
inline std::uint64_t OutputWritten() { return CurrentSession().output.Written(); }

// A number's text in its field: blanks in front to fill `width`, unless the
// text is one that is written as it stands.
inline void WriteNumberField(const NumberText& text, std::int32_t width) {
  OutputBuffer& output = CurrentSession().output;
  if (text.fillsField && width > 0 && static_cast<std::size_t>(width) > text.length) {
    output.AppendBlanks(static_cast<std::size_t>(width) - text.length);
  }
  output.Append(text.View());
}

// A digit in a field of up to 8, as the dialogue numbers its equations and
// their coefficients, is made in place: blanks, then the digit.
inline void WriteInteger(std::int64_t value, std::int32_t width) {
  constexpr std::int32_t ShortField = 8;
  static_assert(ShortField <= MadeTextRoom);
  if (value >= 0 && value <= 9 && width <= ShortField) [[likely]] {
    const std::int32_t field = width > 1 ? width : 1;
    WriteMadeText([&](char* out) {
      std::memcpy(out, "        ", ShortField);
      out[field - 1] = static_cast<char>('0' + value);
      return out + field;
    });
    return;
  }
  WriteNumberField(FormatInteger(value), width);
}

inline void WriteFixed(double value, std::int32_t width, std::int32_t decimals) {
  WriteNumberField(FormatFixed(value, decimals), width);
}

inline void WriteReal(double value) { WriteNumberField(FormatReal(value), static_cast<std::int32_t>(RealTextLength)); }

inline void FlushOutput() {
  ConsoleSession& session = CurrentSession();
  session.output.SendIfTerminal();
  if (session.pending.Failed()) [[unlikely]] {
    CheckIo();
  }
}

inline void WriteLineEnd() {
  CurrentSession().output.Append("\r\n");
  FlushOutput();
}

// Runs `program` (any callable, such as RunDialogue or a lambda) on the
// devices as a whole program run: returns the exit status, 0 when the
// program returned and its output was written out, 1 after the failure
// report. The run's console is current only while it lasts; one run at a
// time (a run started inside another is a std::logic_error).
int RunConsoleProgram(const ConsoleDevices& devices, const std::function<void()>& program);
