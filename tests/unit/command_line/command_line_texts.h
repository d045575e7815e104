// The command line's texts as a user reads them, for the tests of its
// choice and of its answer.
#pragma once

#include <string>
#include <string_view>

#include "command_line/command_line.h"

inline constexpr ProgramIdentity TestIdentity{"1.2.3", "software"};

inline const std::string VersionText = "gauss-seidel 1.2.3\r\narithmetic: software\r\n";

inline std::string UsageError(std::string_view shown) {
  return "gauss-seidel: unexpected argument \"" + std::string(shown) + "\"; try \"gauss-seidel --help\"\r\n";
}
