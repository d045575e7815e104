// The standard streams in a WebAssembly build: a host outside the module
// moves the bytes. Under node that host is node's own standard input,
// output and error (web_node_main.js); in a browser it is the page's
// terminal. The host's functions are imported (web_host_imports.js):
//
//   read(buffer, capacity)         waits for input: the number of bytes
//                                  put into the buffer, 0 at the end of the
//                                  input, or a negative error number
//   write(stream, data, length)    all of the bytes to stream 1 or 2: the
//                                  length, or a negative error number
//   isTerminal(stream)             1 when the stream is a terminal
//
// Bytes pass untouched both ways (emscripten's own stdio, which buffers by
// lines and decodes UTF-8, is not used). The streams are always open: node
// puts /dev/null in place of a closed one before the program starts. The
// failure report names the module gauss-seidel and counts code addresses
// from 0: they are offsets into the module's code.
#include "console/platform/web_devices.h"

#include <cstddef>
#include <memory>

#include "console/platform/standard_devices.h"

extern "C" {
int gauss_seidel_host_read(char* buffer, std::size_t capacity);
int gauss_seidel_host_write(int stream, const char* data, std::size_t length);
int gauss_seidel_host_is_terminal(int stream);
}

namespace {

constexpr int StandardOutput = 1;
constexpr int StandardError = 2;

// The numbers of Linux's errno that have a meaning of their own; the
// module's <cerrno> numbers errors as WASI does, not as the host reports them.
constexpr int LinuxNotPermitted = 1;       // EPERM
constexpr int LinuxNoSuchFile = 2;         // ENOENT
constexpr int LinuxAccessDenied = 13;      // EACCES
constexpr int LinuxFileTableFull = 23;     // ENFILE
constexpr int LinuxTooManyOpenFiles = 24;  // EMFILE
constexpr int LinuxNoSpaceLeft = 28;       // ENOSPC
constexpr int LinuxQuotaExceeded = 122;    // EDQUOT

DeviceResult ResultOf(int hostResult) {
  if (hostResult < 0) return {0, IoErrorFromHostError(hostResult)};
  return {static_cast<std::size_t>(hostResult), NoIoError};
}

class HostInput : public InputSource {
 public:
  DeviceResult Read(char* buffer, std::size_t capacity) override {
    return ResultOf(gauss_seidel_host_read(buffer, capacity));
  }
};

class HostOutput : public OutputSink {
 public:
  explicit HostOutput(int stream) : stream_(stream) {}

  IoError Open() override { return NoIoError; }
  bool IsTerminal() override { return gauss_seidel_host_is_terminal(stream_) == 1; }
  DeviceResult Write(std::string_view text) override {
    return ResultOf(gauss_seidel_host_write(stream_, text.data(), text.size()));
  }

 private:
  int stream_;
};

}  // namespace

IoError IoErrorFromHostError(int negativeErrno) {
  const int error = -negativeErrno;
  switch (error) {
    case LinuxNoSuchFile: return FileNotFound;
    case LinuxTooManyOpenFiles:
    case LinuxFileTableFull: return TooManyOpenFiles;
    case LinuxAccessDenied:
    case LinuxNotPermitted: return FileAccessDenied;
    case LinuxNoSpaceLeft:
    case LinuxQuotaExceeded: return DiskFull;
    default: return SystemIoError(error);
  }
}

struct StandardStreams::Platform {
  HostInput input;
  HostOutput output{StandardOutput};
  HostOutput error{StandardError};
};

// The module has no file name of its own, whatever the name it was started by.
StandardStreams::StandardStreams(const char* /*argv0*/) : platform_(std::make_unique<Platform>()) {}

StandardStreams::~StandardStreams() = default;

ConsoleDevices StandardStreams::Devices() const {
  return {platform_->input, platform_->output, platform_->error, "gauss-seidel", nullptr};
}
