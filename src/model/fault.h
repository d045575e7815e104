// The value a fault travels up as, from where it is raised to the top of
// the console run, which writes the failure report and ends the run.
//
// An arithmetic fault and a failed I/O check both end the program the same
// way: RaiseFault throws a Fault, nothing between the raise and the top of
// the run catches it, and RunConsoleProgram turns it into the report
//
//   Exception EOverflow in module gauss-seidel at 0000251F.
//   Floating point overflow.
//
// with `codeAddress` made relative to the program's image. The class names
// are static texts; the message is copied in, so that a formatted one
// ("I/O error 32") lives as long as the value.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

struct Fault {
  static constexpr std::size_t MessageCapacity = 48;

  std::string_view className;
  char message[MessageCapacity] = {};
  std::size_t messageLength = 0;
  const void* codeAddress = nullptr;
  // A failed I/O check's code in the table of I/O errors (106 for an
  // invalid number, 100 for a read beyond the end); 0 for a floating-point
  // fault and for an operating system's own number.
  int ioErrorCode = 0;

  std::string_view Message() const { return {message, messageLength}; }
};

// The fault: `codeAddress` is the code that failed, as the report will
// name it. A message longer than MessageCapacity is cut.
inline Fault MakeFault(std::string_view className, std::string_view message, const void* codeAddress) {
  Fault fault;
  fault.className = className;
  fault.messageLength = std::min(message.size(), Fault::MessageCapacity);
  std::memcpy(fault.message, message.data(), fault.messageLength);
  fault.codeAddress = codeAddress;
  return fault;
}

[[noreturn]] inline void RaiseFault(std::string_view className, std::string_view message, const void* codeAddress) {
  throw MakeFault(className, message, codeAddress);
}
