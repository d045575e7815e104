// Runs a piece of program in-process on a console over memory devices.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "support/memory_devices.h"

struct ConsoleRun {
  int status = -1;
  std::string output;               // everything standard output received
  std::vector<std::string> writes;  // standard output, one entry per write
  std::string error;                // standard error
};

// The devices of a run, for tests that need to shape them.
struct ConsoleRig {
  explicit ConsoleRig(std::string inputBytes = "", bool terminal = false, std::size_t inputChunk = 4096)
      : input(std::move(inputBytes), inputChunk), output(terminal) {}

  ConsoleRun Run(std::function<void()> body) {
    Body() = std::move(body);
    ConsoleRun run;
    run.status = RunConsoleProgram({input, output, error, "gauss-seidel"}, [] { Body()(); });
    run.output = output.Text();
    run.writes = output.writes;
    run.error = error.Text();
    return run;
  }

  MemoryInput input;
  MemorySink output;
  MemorySink error;

 private:
  static std::function<void()>& Body() {
    static std::function<void()> body;
    return body;
  }
};

inline ConsoleRun RunOnConsole(std::string input, std::function<void()> body, bool terminal = false) {
  return ConsoleRig(std::move(input), terminal).Run(std::move(body));
}

// The failure report with its address replaced by "ADDR", so that tests
// can compare the rest exactly.
inline std::string WithoutAddress(std::string report) {
  const std::size_t at = report.find(" at ");
  if (at != std::string::npos && report.size() >= at + 12) report.replace(at + 4, 8, "ADDR");
  return report;
}
