// The pending I/O error and the table of its messages.
//
// A failing console operation records an IoError, replacing any earlier
// one; the check after the statement turns it into the failure report.
// Codes 2, 3, 4, 5, 100, 101 and 106 have messages of their own ("Disk
// full"); 104 (standard input not open) and 105 (standard output not open,
// or of no known type) read "I/O error 104" and "I/O error 105", and any
// other failure of the operating system keeps its own number and reads
// "I/O error N". The two kinds are told apart by `fromSystem`, because the
// system's own numbers overlap the table's (EIO is 5, ENETDOWN is 100).
// The platform's devices translate their failures into these by meaning.
#pragma once

#include <cstddef>

#include "model/fault.h"

struct IoError {
  int code = 0;             // 0 while nothing has failed
  bool fromSystem = false;  // an untranslated operating-system number

  bool Failed() const { return code != 0; }
  friend bool operator==(const IoError&, const IoError&) = default;
};

inline constexpr IoError NoIoError{};
inline constexpr IoError FileNotFound{2, false};
inline constexpr IoError TooManyOpenFiles{4, false};
inline constexpr IoError FileAccessDenied{5, false};
inline constexpr IoError ReadBeyondEndOfFile{100, false};
inline constexpr IoError DiskFull{101, false};
inline constexpr IoError InputNotOpen{104, false};
inline constexpr IoError OutputNotOpen{105, false};
inline constexpr IoError InvalidNumericInput{106, false};

// A failure of the operating system with no meaning of the table: its own
// number, written "I/O error N" (a broken pipe on Linux: SystemIoError(32)).
constexpr IoError SystemIoError(int code) { return {code, true}; }

// Writes the message for the error into `out` (at least IoErrorMessageCapacity
// bytes) and returns its length: 101 gives "Disk full", 106 "Invalid numeric
// input", 3 the literal "Invalid file name - %s", a system number 32 "I/O error 32".
inline constexpr std::size_t IoErrorMessageCapacity = 32;
std::size_t FormatIoErrorMessage(IoError error, char* out);

// The fault a failed I/O check raises: class EInOutError and the error's
// message, at `codeAddress`.
Fault IoFault(IoError error, const void* codeAddress);
