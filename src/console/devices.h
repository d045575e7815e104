// The seam between the console and the operating system.
//
// The console reads one InputSource and writes two OutputSinks (standard
// output and standard error). The real program plugs in file descriptors
// 0, 1 and 2 (fd_devices.h); tests and fuzz targets plug in memory, so a
// whole run happens in-process, I/O errors included.
#pragma once

#include <cstddef>
#include <string_view>

// What a device call gives back: the number of bytes moved, or a failure.
// `error` is 0, an errno value, or DeviceNotOpen.
struct DeviceResult {
  std::size_t bytes = 0;
  int error = 0;
};

// The descriptor behind the device is not open at all.
inline constexpr int DeviceNotOpen = -1;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Reads up to `capacity` bytes; 0 bytes without an error is the end of
  // the input. Blocks until at least one byte, the end, or an error.
  virtual DeviceResult Read(char* buffer, std::size_t capacity) = 0;
};

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Called once, before the first write: 0, or DeviceNotOpen.
  virtual int Open() = 0;
  // True when the sink is a terminal, so that prompts are handed over at
  // once instead of in 128-byte blocks.
  virtual bool IsTerminal() = 0;
  // Writes all of `text`, or fails; a short count means a failure.
  virtual DeviceResult Write(std::string_view text) = 0;
};

struct ConsoleDevices {
  InputSource& input;
  OutputSink& output;
  OutputSink& error;
  // The executable's file name without its directory, for the failure report.
  std::string_view moduleName;
};
