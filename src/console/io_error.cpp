/*
 * Turns an I/O error into its message text, from a fixed table or by number, and wraps that text
 * in a fault.
 */
#include "console/io_error.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

static const char* TableMessage(int code) {
  switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid file name - %s";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return nullptr;
  }
}

std::size_t FormatIoErrorMessage(IoError error, char* out) {
  // System number 5 skips the table, so it reads "I/O error 5", not "File access denied".
  const char* message = error.fromSystem ? nullptr : TableMessage(error.code);
  if (message != nullptr) {
    const std::size_t length = std::strlen(message);
    // No terminating zero is copied; callers need the returned length.
    std::copy_n(message, length, out);
    return length;
  }
  constexpr std::string_view Prefix = "I/O error ";
  std::memcpy(out, Prefix.data(), Prefix.size());
  // Ten prefix bytes plus at most 11 for an int fit the 32.
  const std::to_chars_result end = std::to_chars(out + Prefix.size(), out + IoErrorMessageCapacity, error.code);
  return static_cast<std::size_t>(end.ptr - out);
}

Fault IoFault(IoError error, const void* codeAddress) {
  char message[IoErrorMessageCapacity];
  const std::size_t length = FormatIoErrorMessage(error, message);
  Fault fault = MakeFault("EInOutError", std::string_view(message, length), codeAddress);
  // A system number survives only in the message.
  fault.ioErrorCode = error.fromSystem ? 0 : error.code;
  return fault;
}
