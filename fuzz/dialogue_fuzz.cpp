// Fuzz target: a whole dialogue, in-process, on arbitrary input bytes.
//
// Whatever the bytes, the run ends (libFuzzer's -timeout catches a hang),
// its status is 0 or 1, and its output stays within a bound proportional
// to the input: the most a few bytes of input can make the program write
// is one solve of the stored 7-equation system, 101 sweeps of 7 trace lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "dialogue/run_dialogue.h"
#include "property.h"
#include "support/memory_devices.h"

namespace {
// 101 sweeps x 7 lines x 37 bytes, plus prompts, for every "-7\n1\n".
constexpr std::size_t OutputPerInputByte = 6000;
constexpr std::size_t OutputWithoutInput = 30000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryInput input(std::string(reinterpret_cast<const char*>(data), size));
  const bool terminal = size > 0 && (data[0] & 1) != 0;  // both buffering modes
  MemorySink output(terminal, /*keepsWrites=*/false);
  MemorySink error;
  const int status = RunConsoleProgram({input, output, error, "gauss-seidel"}, RunDialogue);
  if (status != 0 && status != 1) PropertyFailed("exit status is 0 or 1");
  if ((status == 1) != (error.bytes > 0)) PropertyFailed("a failure report exactly when the status is 1");
  if (output.bytes > OutputWithoutInput + OutputPerInputByte * size) PropertyFailed("output proportional to input");
  return 0;
}
