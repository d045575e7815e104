// The failure report's address on the real program: the code that failed,
// counted from the start of the program's image. It must lie inside the
// image, be the same from run to run of one build (whatever the address
// the system loads the program at), and tell different failures apart.
#include "support/report_address.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/program_launcher.h"
#include "harness/run_binary.h"

namespace {

// The file that holds the program's code: the program itself, or under
// node the WebAssembly module beside its loader (gauss-seidel.wasm beside
// gauss-seidel.js), into whose code the report's address is an offset.
std::filesystem::path ImageFile() {
  std::filesystem::path program = GAUSS_SEIDEL_BINARY;
  return ProgramRunsUnderNode ? program.replace_extension(".wasm") : program;
}

std::uint32_t AddressOfTheReport(const std::string& input) {
  RunOptions options;
  options.input = input;
  const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);
  EXPECT_EQ(result.exitStatus, 1) << "input " << testing::PrintToString(input);
  const std::vector<std::uint32_t> addresses = ReportAddresses(result.err);
  EXPECT_EQ(addresses.size(), 1u) << "standard error " << testing::PrintToString(result.err);
  return addresses.empty() ? 0 : addresses.front();
}

TEST(ReportAddress, LiesInTheImageIsStableAndTellsFailuresApart) {
  const std::uint32_t invalidCount = AddressOfTheReport("x\n");
  const std::uint32_t invalidCoefficient = AddressOfTheReport("2\n1,5\n");
  const std::uint32_t overflowOnStore = AddressOfTheReport("2\n1e400\n");

  // Inside the image: past its first byte, and within as many bytes as the
  // program's file holds (the code is a part of it).
  const auto fileSize = std::filesystem::file_size(ImageFile());
  for (const std::uint32_t address : {invalidCount, invalidCoefficient, overflowOnStore}) {
    EXPECT_GT(address, 0u);
    EXPECT_LT(address, fileSize);
  }
  // The same failure, the same address, run after run.
  for (int run = 0; run < 3; ++run) EXPECT_EQ(AddressOfTheReport("x\n"), invalidCount) << "run " << run;
  // A failed check of another statement, and a floating-point fault, are
  // other code.
  EXPECT_NE(invalidCount, invalidCoefficient);
  EXPECT_NE(invalidCount, overflowOnStore);
  EXPECT_NE(invalidCoefficient, overflowOnStore);
}

}  // namespace
