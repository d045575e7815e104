// Whole-program transcripts: every tests/golden/NAME.in is given to the
// program as its standard input (a file), and what the program writes must
// equal NAME.out, NAME.err and NAME.status byte for byte. In the expected
// files each LF stands for the CR LF the program writes, and {ADDR} in
// NAME.err for the eight upper-case hexadecimal digits of the failure
// address; the module they name, gauss-seidel, stands for the executable's
// file name (gauss-seidel.exe on Windows). A missing NAME.err means an empty
// standard error, a missing NAME.status the exit status 0. The cases are
// found when the test program starts, so a new transcript needs no change
// here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness/expected_reports.h"
#include "harness/run_binary.h"
#include "support/case_name.h"
#include "support/golden_files.h"
#include "support/report_address.h"

namespace {

namespace fs = std::filesystem;

struct GoldenCase {
  std::string name;  // the file name without ".in", made a valid test name
  fs::path input;
};

void PrintTo(const GoldenCase& golden, std::ostream* os) { *os << golden.input.string(); }

std::string TestNameFor(const std::string& stem) {
  std::string name = stem;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

std::vector<GoldenCase> FindGoldenCases() {
  std::vector<GoldenCase> cases;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(GoldenDirectory(), error)) {
    if (entry.path().extension() == ".in") cases.push_back({TestNameFor(entry.path().stem().string()), entry.path()});
  }
  std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return cases;
}

std::optional<std::string> ReadIfPresent(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Shows the bytes with CR, LF and every other control character spelled out.
std::string Visible(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\\') {
      shown += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

testing::AssertionResult SameBytes(std::string_view what, const std::string& expected, const std::string& actual) {
  if (expected == actual) return testing::AssertionSuccess();
  const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const auto offset = static_cast<std::size_t>(mismatch.first - expected.begin());
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(expected.begin(), mismatch.first, '\n'));
  const std::size_t start = offset > 120 ? offset - 120 : 0;
  // Built by appending: GCC 12 at -O3 takes the inlined insert at the front
  // that `"text" + std::string` makes for an overlapping copy (a false
  // -Wrestrict).
  const auto excerpt = [&](std::string_view text) {
    std::string shown = "\"";
    shown += Visible(text.substr(start, offset - start));
    shown += "\" >>>\"";
    shown += Visible(text.substr(std::min(offset, text.size()), 80));
    shown += '"';
    return shown;
  };
  return testing::AssertionFailure() << what << " differs at byte " << offset << " (line " << line << "); expected "
                                     << expected.size() << " bytes, got " << actual.size() << ". From byte " << start
                                     << ", >>> marking the first difference:\n"
                                     << "  expected: " << excerpt(expected) << "\n"
                                     << "  actual:   " << excerpt(actual);
}

int ExpectedStatus(const fs::path& statusFile) {
  const std::optional<std::string> text = ReadIfPresent(statusFile);
  if (!text) return 0;
  std::istringstream in(*text);
  int status = -1;
  in >> status;
  return status;
}

class GoldenTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, Matches) {
  const fs::path input = GetParam().input;
  const auto expectedPath = [&](const char* extension) { return fs::path(input).replace_extension(extension); };
  const std::optional<std::string> expectedOut = ReadIfPresent(expectedPath(".out"));
  ASSERT_TRUE(expectedOut.has_value()) << "missing " << expectedPath(".out");
  const std::string expectedErr = WithThisModuleName(WithCrLf(ReadIfPresent(expectedPath(".err")).value_or("")));
  const int expectedStatus = ExpectedStatus(expectedPath(".status"));

  RunOptions options;
  options.stdinSetup = StreamSetup::FromPath(input.string());
  const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);

  EXPECT_FALSE(result.timedOut) << "the program did not end in time";
  EXPECT_EQ(result.signal, 0) << "the program was ended by a signal";
  EXPECT_TRUE(SameBytes("standard output", WithCrLf(*expectedOut), result.out));
  EXPECT_TRUE(SameBytes("standard error", expectedErr, WithAddressesMasked(result.err)));
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, expectedStatus);
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenTest, testing::ValuesIn(FindGoldenCases()), CaseName());
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenTest);

TEST(GoldenCases, AreFound) { EXPECT_FALSE(FindGoldenCases().empty()) << "no *.in under " << GoldenDirectory(); }

}  // namespace
