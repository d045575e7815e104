// What the whole-program tests compare the program's bytes with: the golden
// transcripts, the road of one system repeated any number of times, and the
// failure report.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "support/report_address.h"

// The bytes of tests/golden/<name>.
inline std::string ReadGolden(const std::string& name) {
  std::ifstream file(std::string(GOLDEN_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Expected texts are written with LF line ends; the program ends every line
// with CR LF.
inline std::string WithCrLf(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

// The road: 4x + y = 9, x + 3y = 5 with the factor 1, solved `systems` times
// over, then the count 0. Its output for one system is the golden case
// dialogue_one_system.
inline std::string RoadAnswers(std::size_t systems) {
  std::string answers;
  for (std::size_t i = 0; i < systems; ++i) answers += "2\n4 1 9\n1 3 5\n1\n";
  return answers + "0\n";
}

// The banner and the first count prompt, then one cycle per system: each
// cycle ends with the next count prompt.
inline std::string RoadTranscript(std::size_t systems) {
  static constexpr std::string_view CountPrompt = " Quantas Equacoes ? ";
  const std::string one = WithCrLf(ReadGolden("dialogue_one_system.out"));
  const std::size_t headEnd = one.find(CountPrompt) + CountPrompt.size();
  const std::string cycle = one.substr(headEnd);
  std::string transcript = one.substr(0, headEnd);
  transcript.reserve(headEnd + systems * cycle.size());
  for (std::size_t i = 0; i < systems; ++i) transcript += cycle;
  return transcript;
}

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
// upper-case hexadecimal digits as the address.
inline testing::AssertionResult IsFailureReport(const std::string& err, std::string_view className,
                                                std::string_view message) {
  const std::string report = "Exception " + std::string(className) + " in module " + std::string(ModuleName) +
                             " at {ADDR}.\r\n" + std::string(message) + ".\r\n\r\n";
  if (WithAddressesMasked(err) == report) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "standard error is " << testing::PrintToString(err) << ", not the report of "
                                     << className << " \"" << message << "\"";
}
