// The failures the POSIX devices' system calls meet, seen from a test. The
// console tests are linked with read() and write() of their own in place of
// the C library's (-Wl,--wrap=read,--wrap=write, tests/CMakeLists.txt):
// each calls the real one and, when a read of standard input or a write of
// standard output fails with EAGAIN or EINTR, counts it here. A test thus
// lets the other side of a pipe move only once the devices have met the
// pipe empty, full or interrupted, so that the path it names is taken on
// any machine however loaded, and checks afterwards that it was.
//
// Example: with standard input an empty pipe in no-wait mode, one thread
// reads it through the devices while another calls
// WaitFor(SystemCall::ReadOfStandardInput, EAGAIN), which returns true once
// the devices' read met the empty pipe, and only then writes to the pipe.
#pragma once

enum class SystemCall { ReadOfStandardInput, WriteOfStandardOutput };

// Counts from its making until it ends; one lives at a time.
class SystemCallFailures {
 public:
  SystemCallFailures();
  ~SystemCallFailures();
  SystemCallFailures(const SystemCallFailures&) = delete;
  SystemCallFailures& operator=(const SystemCallFailures&) = delete;

  // How many calls failed with `error`, EAGAIN or EINTR.
  int Count(SystemCall call, int error) const;
  // Waits until a call failed with `error` (true) or Release() was called
  // first (false).
  bool WaitFor(SystemCall call, int error) const;
  // The same for at most a millisecond: true when the wait is over (the
  // failure, or Release()), false when the millisecond passed first. The
  // pace of a loop that provokes the failure until it has happened.
  bool WaitAMillisecondFor(SystemCall call, int error) const;
  // Ends every wait, the failure or not: the call under test has returned.
  void Release();
  // The counts back to 0, and the waits no longer ended: for the next call
  // under test.
  void StartAgain();
};
