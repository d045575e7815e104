/*
 * Carries console input and output over POSIX file descriptors and finds the name of the running
 * executable. Read and Write loop around the system call: an interrupted call is repeated, a
 * descriptor that is not ready is waited for in WaitFor, and other failures go back to the caller
 * as errno.
 */
#include "console/fd_devices.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Only EBADF means closed; any other fcntl failure counts as open.
bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// Waits until a non-blocking descriptor is ready again.
void WaitFor(int fd, short events) {
  // The timeout of -1 waits without limit. The result is not examined, because the caller's next
  // read or write reports the descriptor's state.
  pollfd entry{fd, events, 0};
  while (poll(&entry, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace

DeviceResult FdInput::Read(char* buffer, std::size_t capacity) {
  if (!checkedOpen_) {
    checkedOpen_ = true;
    if (!IsOpen(fd_)) return {0, DeviceNotOpen};
  }
  for (;;) {
    const ssize_t count = read(fd_, buffer, capacity);
    // Zero bytes without an error is how the end of the input is passed on.
    if (count >= 0) return {static_cast<std::size_t>(count), 0};
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      WaitFor(fd_, POLLIN);
      continue;
    }
    return {0, errno};
  }
}

int FdOutput::Open() { return IsOpen(fd_) ? 0 : DeviceNotOpen; }

bool FdOutput::IsTerminal() { return isatty(fd_) == 1; }

DeviceResult FdOutput::Write(std::string_view text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = write(fd_, text.data() + written, text.size() - written);
    if (count > 0) {
      // A write may take only part: if 128 of 300 bytes go out, the next call starts at offset 128
      // with 172 left.
      written += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitFor(fd_, POLLOUT);
      continue;
    }
    // The bytes already written are reported along with the error. A count of 0 sets no errno, so
    // EIO stands in for it.
    return {written, count < 0 ? errno : EIO};
  }
  return {written, 0};
}

void IgnoreBrokenPipeSignal() { signal(SIGPIPE, SIG_IGN); }

std::string_view ExecutableFileName(const char* argv0) {
  static char path[4096];
  // readlink adds no terminator, so the length alone bounds the path.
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
