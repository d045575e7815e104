// The failure report that ends a run after a failed I/O check or a
// floating-point fault.
//
// Pending standard output is written out first; then standard error gets
//
//   Exception EZeroDivide in module gauss-seidel at 0000251F.\r\n
//   Floating point division by zero.\r\n
//   \r\n
//
// and the run ends with exit status 1. The address is the code address of
// the failure relative to the start of the program's image; the message
// gets a "." unless it is empty or already ends with one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::size_t FailureReportCapacity = 512;

// The three lines of the report, into `out` (FailureReportCapacity bytes);
// returns the length. A module name too long for the buffer is cut.
std::size_t FormatFailureReport(std::string_view className, std::string_view moduleName, std::uint32_t address,
                                std::string_view message, char* out);

// A code address counted from the first byte of the program's image, as
// the report shows it (the low 32 bits of the difference).
std::uint32_t ImageRelativeAddress(const void* codeAddress, const void* imageStart);
