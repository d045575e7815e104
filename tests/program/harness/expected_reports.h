// What the tests of the real binary expect on standard error: the failure
// report as this build's executable names itself in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/report_address.h"

// The executable's file name, as the failure report names it: gauss-seidel,
// or gauss-seidel.exe on Windows.
inline constexpr std::string_view ModuleName = GAUSS_SEIDEL_MODULE_NAME;

// The golden transcripts name the module "gauss-seidel" in their failure
// reports; this build's report names its own executable there, and only there.
inline std::string WithThisModuleName(std::string expectedErr) {
  static constexpr std::string_view GoldenModuleName = " in module gauss-seidel at ";
  const std::string ownName = " in module " + std::string(ModuleName) + " at ";
  for (std::size_t at = 0; (at = expectedErr.find(GoldenModuleName, at)) != std::string::npos; at += ownName.size()) {
    expectedErr.replace(at, GoldenModuleName.size(), ownName);
  }
  return expectedErr;
}

// The three lines on standard error that end a failed run, with any eight
// upper-case hexadecimal digits as the address; `message` without its
// final point.
inline testing::AssertionResult IsFailureReport(const std::string& err, std::string_view className,
                                                std::string_view message) {
  if (WithAddressesMasked(err) == ExpectedReport(className, std::string(message) + ".", ModuleName)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "standard error is " << testing::PrintToString(err) << ", not the report of "
                                     << className << " \"" << message << "\"";
}
