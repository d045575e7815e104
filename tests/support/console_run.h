// Runs a piece of program in-process on a console over memory devices.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "support/memory_devices.h"
#include "support/report_address.h"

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

  // `witness` and `dialogue`: the ones the devices name for the run's solves
  // and its dialogue, as the page's do.
  ConsoleRun Run(const std::function<void()>& body, SolveWitness* witness = nullptr,
                 DialogueWitness* dialogue = nullptr) {
    ConsoleRun run;
    run.status = RunConsoleProgram({input, output, error, "gauss-seidel", nullptr, witness, dialogue}, body);
    run.output = output.Text();
    run.writes = output.writes;
    run.error = error.Text();
    return run;
  }

  MemoryInput input;
  MemorySink output;
  MemorySink error;
};

inline ConsoleRun RunOnConsole(std::string input, const std::function<void()>& body, bool terminal = false) {
  return ConsoleRig(std::move(input), terminal).Run(body);
}
