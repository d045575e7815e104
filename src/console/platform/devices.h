// The seam between the console and the operating system.
//
// The console reads one InputSource and writes two OutputSinks (standard
// output and standard error). The real program plugs in the process's
// standard streams (standard_devices.h); tests, fuzz targets and benchmarks
// plug in memory (tests/support/memory_devices.h), so a whole run happens
// in-process, I/O errors included.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/io_error.h"
#include "model/dialogue_witness.h"
#include "model/solve_witness.h"

// What a device call gives back: the number of bytes moved, and the
// failure, already translated into the console's terms (NoIoError when the
// call succeeded).
struct DeviceResult {
  std::size_t bytes = 0;
  IoError error;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Reads up to `capacity` bytes; 0 bytes without an error is the end of
  // the input. Blocks until at least one byte, the end, or an error;
  // InputNotOpen when there is no standard input at all.
  virtual DeviceResult Read(char* buffer, std::size_t capacity) = 0;
};

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Called once, before the first write: NoIoError, or OutputNotOpen.
  virtual IoError Open() = 0;
  // True when the sink is a terminal (a console), so that prompts are
  // handed over at once instead of in 128-byte blocks.
  virtual bool IsTerminal() = 0;
  // Writes all of `text`, or fails with an error.
  virtual DeviceResult Write(std::string_view text) = 0;
  // Writes `blocks`, whole blocks of `blockSize` bytes, each in a write of
  // its own, and stops at the first that fails. A device that sees no
  // writes (the page's terminal) may take them all in one call.
  virtual DeviceResult WriteBlocks(std::string_view blocks, std::size_t blockSize) {
    for (std::size_t at = 0; at < blocks.size(); at += blockSize) {
      const DeviceResult result = Write(blocks.substr(at, blockSize));
      if (result.error.Failed()) return {at + result.bytes, result.error};
    }
    return {blocks.size(), NoIoError};
  }
};

struct ConsoleDevices {
  InputSource& input;
  OutputSink& output;
  OutputSink& error;
  // The executable's file name without its directory, for the failure report.
  std::string_view moduleName;
  // The first byte of the program's image: the report counts code addresses
  // from here.
  const void* imageStart = nullptr;
  // Who is shown each solve beyond its text (model/solve_witness.h): the
  // page's host in a browser; null for the native programs and node.
  SolveWitness* solveWitness = nullptr;
  // Who is told where the dialogue stands (model/dialogue_witness.h): the
  // page's host in a browser; null for the native programs and node.
  DialogueWitness* dialogueWitness = nullptr;
};
