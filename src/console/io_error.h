// The pending I/O error and the table of its messages.
//
// A failing console operation records an IoError, replacing any earlier
// one; the check after the statement turns it into the failure report.
// Codes 2, 3, 4, 5, 100, 101, 104, 105 and 106 have the table's meanings;
// any other failure of the operating system keeps its own number and reads
// "I/O error N". The two kinds are told apart by `fromSystem`, because the
// system's own numbers overlap the table's (EIO is 5, ENETDOWN is 100).
#pragma once

#include <cstddef>

struct IoError {
  int code = 0;             // 0 while nothing has failed
  bool fromSystem = false;  // an untranslated operating-system number

  bool Failed() const { return code != 0; }
};

inline constexpr IoError NoIoError{};
inline constexpr IoError ReadBeyondEndOfFile{100, false};
inline constexpr IoError InputNotOpen{104, false};
inline constexpr IoError OutputNotOpen{105, false};
inline constexpr IoError InvalidNumericInput{106, false};

// Translates a Linux errno from a failed read or write: ENOENT gives 2,
// EACCES and EPERM 5, EMFILE and ENFILE 4, ENOSPC and EDQUOT 101; any
// other number stays the system's own (EPIPE: "I/O error 32").
IoError IoErrorFromErrno(int error);

// Writes the message for the error into `out` (at least IoErrorMessageCapacity
// bytes) and returns its length: 101 gives "Disk full", 106 "Invalid numeric
// input", 3 the literal "Invalid file name - %s", a system number 32 "I/O error 32".
inline constexpr std::size_t IoErrorMessageCapacity = 32;
std::size_t FormatIoErrorMessage(IoError error, char* out);
