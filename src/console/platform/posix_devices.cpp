// The standard streams on POSIX systems: file descriptors 0, 1 and 2.
//
// Reads and writes are retried on EINTR and wait with poll() on a
// descriptor left in non-blocking mode; SIGPIPE is ignored so that a reader
// closing the pipe gives EPIPE ("I/O error 32") instead of a silent death.
#include "console/platform/posix_devices.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/platform/standard_devices.h"

// The linker puts this symbol at the first byte of the executable's image.
extern "C" char __executable_start[];

namespace {

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// Waits until a non-blocking descriptor is ready again.
void WaitFor(int fd, short events) {
  pollfd entry{fd, events, 0};
  while (poll(&entry, 1, -1) < 0 && errno == EINTR) {
  }
}

class FdInput : public InputSource {
 public:
  explicit FdInput(int fd) : fd_(fd) {}

  DeviceResult Read(char* buffer, std::size_t capacity) override {
    if (!checkedOpen_) {
      checkedOpen_ = true;
      if (!IsOpen(fd_)) return {0, InputNotOpen};
    }
    for (;;) {
      const ssize_t count = read(fd_, buffer, capacity);
      if (count >= 0) return {static_cast<std::size_t>(count), NoIoError};
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        WaitFor(fd_, POLLIN);
        continue;
      }
      return {0, IoErrorFromErrno(errno)};
    }
  }

 private:
  int fd_;
  bool checkedOpen_ = false;
};

class FdOutput : public OutputSink {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}

  IoError Open() override { return IsOpen(fd_) ? NoIoError : OutputNotOpen; }
  bool IsTerminal() override { return isatty(fd_) == 1; }

  DeviceResult Write(std::string_view text) override {
    std::size_t written = 0;
    while (written < text.size()) {
      const ssize_t count = write(fd_, text.data() + written, text.size() - written);
      if (count > 0) {
        written += static_cast<std::size_t>(count);
        continue;
      }
      if (count < 0 && errno == EINTR) continue;
      if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        WaitFor(fd_, POLLOUT);
        continue;
      }
      return {written, IoErrorFromErrno(count < 0 ? errno : EIO)};
    }
    return {written, NoIoError};
  }

 private:
  int fd_;
};

// The file name of the running executable without its directory,
// "gauss-seidel" unless it was renamed, in `path`.
std::string_view ExecutableFileName(const char* argv0, char (&path)[4096]) {
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) {
    // Without /proc the name the program was started by is the best guess.
    const char* name = argv0 != nullptr ? argv0 : "gauss-seidel";
    length = static_cast<ssize_t>(std::min(std::strlen(name), sizeof path - 1));
    std::memcpy(path, name, static_cast<std::size_t>(length));
  }
  const std::string_view full(path, static_cast<std::size_t>(length));
  const std::size_t slash = full.rfind('/');
  return slash == std::string_view::npos ? full : full.substr(slash + 1);
}

}  // namespace

IoError IoErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return FileNotFound;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    case EACCES:
    case EPERM: return FileAccessDenied;
    case ENOSPC:
    case EDQUOT: return DiskFull;
    default: return SystemIoError(error);
  }
}

struct StandardStreams::Platform {
  FdInput input{0};
  FdOutput output{1};
  FdOutput error{2};
  char path[4096] = {};
  std::string_view moduleName;
};

StandardStreams::StandardStreams(const char* argv0) : platform_(std::make_unique<Platform>()) {
  signal(SIGPIPE, SIG_IGN);
  platform_->moduleName = ExecutableFileName(argv0, platform_->path);
}

StandardStreams::~StandardStreams() = default;

ConsoleDevices StandardStreams::Devices() const {
  return {platform_->input, platform_->output, platform_->error, platform_->moduleName, __executable_start};
}
