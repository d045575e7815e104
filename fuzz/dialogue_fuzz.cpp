// Fuzz target: a whole dialogue, in-process, on arbitrary input bytes.
//
// The bytes are run twice: once given whole to a console whose output is a
// file, once in pieces of 1 to 7 bytes to a console whose output is a
// terminal. Whatever the bytes:
// - the run ends (libFuzzer's -timeout catches a hang) with status 0 or 1,
//   and its output stays within a bound proportional to the input: the most
//   a few bytes of input can make the program write is one solve of the
//   stored 7-equation system, 101 sweeps of 7 trace lines;
// - both runs write the same bytes, the same report and end the same way:
//   neither how the input arrives nor where the output goes changes them;
// - to a file, every write but the last is one block of 128 bytes;
// - the output begins with the banner and the first count prompt, and a
//   normal end comes at a count prompt;
// - a failure report is the three lines of one of the failures the dialogue
//   can meet on working devices, after the prompt of the read that failed
//   when a read failed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "dialogue/run_dialogue.h"
#include "property.h"
#include "support/dialogue_texts.h"
#include "support/fnv1a.h"
#include "support/memory_devices.h"
#include "support/report_address.h"

namespace {

// 101 sweeps x 7 lines x 37 bytes, plus prompts, for every "-7\n1\n".
constexpr std::size_t OutputPerInputByte = 6000;
constexpr std::size_t OutputWithoutInput = 30000;

// Standard output as a digest, so that memory does not grow with it: the
// bytes' count and hash, the first and the last of them, and whether some
// write before the last was not one whole block.
class DigestSink : public OutputSink {
 public:
  explicit DigestSink(bool terminal) : terminal_(terminal) {}

  IoError Open() override { return NoIoError; }
  bool IsTerminal() override { return terminal_; }
  DeviceResult Write(std::string_view text) override {
    if (writes > 0 && lastWrite != OutputBlockSize) partialBlockBeforeTheLast = true;
    ++writes;
    lastWrite = text.size();
    bytes += text.size();
    hash = Fnv1a(text, hash);
    if (head.size() < Startup.size()) head += text.substr(0, Startup.size() - head.size());
    tail += text;
    if (tail.size() > TailSize) tail.erase(0, tail.size() - TailSize);
    return {text.size(), NoIoError};
  }

  std::size_t writes = 0;
  std::size_t lastWrite = 0;
  bool partialBlockBeforeTheLast = false;
  std::size_t bytes = 0;
  std::uint64_t hash = Fnv1aStart;
  std::string head;
  std::string tail;

 private:
  static constexpr std::size_t TailSize = 64;
  bool terminal_;
};

struct DialogueRun {
  int status;
  DigestSink output;
  std::string report;
};

DialogueRun Run(const std::string& bytes, std::size_t chunk, bool terminal) {
  MemoryInput input(bytes, chunk);
  DialogueRun run{0, DigestSink(terminal), {}};
  MemorySink error;
  run.status = RunConsoleProgram({input, run.output, error, "gauss-seidel"}, RunDialogue);
  run.report = error.Text();
  return run;
}

bool EndsWith(const std::string& text, std::string_view end) { return std::string_view(text).ends_with(end); }

// Whether `report` is the report of one of the failures a dialogue meets on
// devices that never fail; a read that failed leaves its prompt last in
// `output`.
bool IsAReportAfterItsStatement(const std::string& report, const std::string& output) {
  struct Failure {
    std::string_view className;
    std::string_view message;
  };
  static constexpr Failure Failures[] = {{"EInOutError", "Invalid numeric input"},
                                         {"EInOutError", "Read beyond end of file"},
                                         {"EOverflow", "Floating point overflow"},
                                         {"EInvalidOp", "Invalid floating point operation"},
                                         {"EZeroDivide", "Floating point division by zero"}};
  const std::string masked = WithAddressesMasked(report);
  for (const Failure& failure : Failures) {
    const std::string expected = "Exception " + std::string(failure.className) +
                                 " in module gauss-seidel at {ADDR}.\r\n" + std::string(failure.message) + ".\r\n\r\n";
    if (masked != expected) continue;
    if (failure.message == "Read beyond end of file") return EndsWith(output, FactorPrompt);
    if (failure.message == "Invalid numeric input") {
      return EndsWith(output, CountPrompt) || EndsWith(output, ": ") || EndsWith(output, FactorPrompt);
    }
    return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const DialogueRun whole = Run(bytes, size > 0 ? size : 1, /*terminal=*/false);
  const DialogueRun pieces = Run(bytes, 1 + (size > 0 ? data[size - 1] % 7 : 0), /*terminal=*/true);

  for (const DialogueRun* run : {&whole, &pieces}) {
    if (run->status != 0 && run->status != 1) PropertyFailed("exit status is 0 or 1");
    if ((run->status == 1) != !run->report.empty()) PropertyFailed("a failure report exactly when the status is 1");
    if (run->output.bytes > OutputWithoutInput + OutputPerInputByte * size) {
      PropertyFailed("output proportional to input");
    }
  }
  if (whole.status != pieces.status || whole.output.bytes != pieces.output.bytes ||
      whole.output.hash != pieces.output.hash || whole.report != pieces.report) {
    PropertyFailed(
        "the same output, report and status whether the input comes whole or in pieces, to a file or a terminal");
  }
  if (whole.output.partialBlockBeforeTheLast) {
    PropertyFailed("to a file, whole blocks of 128 bytes until the last write");
  }
  if (whole.output.head != Startup) PropertyFailed("the output begins with the banner and the count prompt");
  if (whole.status == 0 && !EndsWith(whole.output.tail, CountPrompt)) {
    PropertyFailed("a normal end comes at the count prompt");
  }
  if (whole.status == 1 && !IsAReportAfterItsStatement(whole.report, whole.output.tail)) {
    PropertyFailed("a failure report names a failure the dialogue can meet, after its statement");
  }
  return 0;
}
