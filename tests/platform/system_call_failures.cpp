// The counts of SystemCallFailures and the wrappers that keep them: the
// linker sends every call of read() and write() in the console tests to
// __wrap_read and __wrap_write, and __real_read and __real_write to the C
// library's own.
#include "platform/system_call_failures.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace {

// Shared by the thread whose calls fail and the test's threads that wait for it; the mutex guards
// the counts and the flag.
struct Failures {
  std::mutex mutex;
  std::condition_variable changed;
  // [call][0]: EAGAIN, [call][1]: EINTR.
  int counts[2][2] = {};
  // Stays true until Reset(), so a wait that begins after Release() returns at once instead of
  // hanging.
  bool released = false;
};

Failures& TheFailures() {
  static Failures failures;
  return failures;
}

// EWOULDBLOCK, which Linux gives the same number as EAGAIN, falls under 0 with it.
int ErrorIndex(int error) { return error == EINTR ? 1 : 0; }

// Wakes nobody, since zero counts and a lowered flag can end no wait. A waiter still asleep would
// miss an earlier Release(), so the tests join their thread before StartAgain().
void Reset() {
  Failures& failures = TheFailures();
  const std::lock_guard lock(failures.mutex);
  failures.counts[0][0] = failures.counts[0][1] = failures.counts[1][0] = failures.counts[1][1] = 0;
  failures.released = false;
}

// Counts a failed call, keeping errno for the caller.
void Record(SystemCall call, int error) {
  if (error != EAGAIN && error != EWOULDBLOCK && error != EINTR) return;
  Failures& failures = TheFailures();
  {
    const std::lock_guard lock(failures.mutex);
    ++failures.counts[static_cast<int>(call)][ErrorIndex(error)];
  }
  failures.changed.notify_all();
  // Locking and notifying may change errno, which the caller of read() or write() examines next.
  errno = error;
}

}  // namespace

extern "C" ssize_t __real_read(int fd, void* buffer, std::size_t count);
extern "C" ssize_t __real_write(int fd, const void* buffer, std::size_t count);

extern "C" ssize_t __wrap_read(int fd, void* buffer, std::size_t count) {
  const ssize_t result = __real_read(fd, buffer, count);
  // Only the descriptor's number counts: a test's own read of a pipe through another descriptor,
  // as in DrainPipe, leaves the counts alone.
  if (result < 0 && fd == STDIN_FILENO) Record(SystemCall::ReadOfStandardInput, errno);
  return result;
}

extern "C" ssize_t __wrap_write(int fd, const void* buffer, std::size_t count) {
  const ssize_t result = __real_write(fd, buffer, count);
  if (result < 0 && fd == STDOUT_FILENO) Record(SystemCall::WriteOfStandardOutput, errno);
  return result;
}

SystemCallFailures::SystemCallFailures() { Reset(); }

SystemCallFailures::~SystemCallFailures() { Reset(); }

int SystemCallFailures::Count(SystemCall call, int error) const {
  Failures& failures = TheFailures();
  const std::lock_guard lock(failures.mutex);
  return failures.counts[static_cast<int>(call)][ErrorIndex(error)];
}

bool SystemCallFailures::WaitFor(SystemCall call, int error) const {
  Failures& failures = TheFailures();
  std::unique_lock lock(failures.mutex);
  // A reference, so that the condition sees the current count at each wake.
  const int& count = failures.counts[static_cast<int>(call)][ErrorIndex(error)];
  failures.changed.wait(lock, [&] { return count > 0 || failures.released; });
  // The count decides, not the flag: a failure followed by Release() before this thread wakes
  // still gives true.
  return count > 0;
}

bool SystemCallFailures::WaitAMillisecondFor(SystemCall call, int error) const {
  Failures& failures = TheFailures();
  std::unique_lock lock(failures.mutex);
  const int& count = failures.counts[static_cast<int>(call)][ErrorIndex(error)];
  // On a timeout wait_for returns the condition's last value, hence false only with neither
  // failure nor release.
  return failures.changed.wait_for(lock, std::chrono::milliseconds(1), [&] { return count > 0 || failures.released; });
}

void SystemCallFailures::Release() {
  Failures& failures = TheFailures();
  {
    const std::lock_guard lock(failures.mutex);
    failures.released = true;
  }
  failures.changed.notify_all();
}

void SystemCallFailures::StartAgain() { Reset(); }
