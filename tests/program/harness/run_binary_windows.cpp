// run_binary.h on Windows, the operating system's part (run_binary.cpp has
// the rest): the child is started by CreateProcess with its three standard
// handles given, and no console of its own.
//
// - Our ends of its pipes are named-pipe ends in no-wait mode, so that one
//   loop feeds the input and drains both outputs without a deadlock: a read
//   takes what is there, a write what fits. The child's ends wait as usual.
//   Ours are kept as C runtime descriptors, the header's descriptors.
// - pid_ holds the child's process handle, as the C runtime's own _spawn
//   functions return it.
// - Windows has no signals. An end by an unhandled exception, or by this
//   harness at the deadline, gives an exit code of the NTSTATUS error form
//   (0xC0000000 and up): that stands where POSIX has a signal, in `signal`.
//   A write to a pipe nobody reads always fails, so childIgnoresSigpipe has
//   nothing to change; pseudo-terminals (terminalMaster) do not exist here.
#include <fcntl.h>
#include <io.h>
// psapi.h needs the types of windows.h.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <array>
#include <iostream>
#include <stdexcept>

#include "harness/run_binary.h"

namespace {

// One argument as the child's C runtime splits its command line again: in
// quotes, with each quote and the backslashes before it escaped.
std::string QuotedArgument(const std::string& argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
    } else {
      if (c == '"') quoted.append(backslashes + 1, '\\');
      backslashes = 0;
    }
    quoted += c;
  }
  quoted.append(backslashes, '\\');
  return quoted + "\"";
}

constexpr DWORD PipeBufferSize = 1 << 16;
// A no-wait write may take all of a piece or nothing (wine does so), so the
// pieces of input are a fraction of the pipe's buffer.
constexpr std::size_t InputPieceSize = PipeBufferSize / 4;
// What the child ends with when the deadline kills it: STATUS_CONTROL_C_EXIT,
// the code of a program stopped from outside.
constexpr UINT KilledExitCode = 0xC000013A;
constexpr DWORD FirstExceptionCode = 0xC0000000;
// Under wine a new process now and then ends in wine's own start-up, before
// the program's first instruction: the wineserver sees it go before it has
// reported its start as done, and CreateProcess fails with
// ERROR_INTERNAL_ERROR. Nothing of the program has run then and its handles
// are untouched, so that start alone is made again; every other failure is
// the test's.
constexpr int StartAttempts = 3;

[[noreturn]] void ThrowWindowsError(const std::string& what) {
  throw std::runtime_error(what + ": Windows error " + std::to_string(GetLastError()));
}

HANDLE OsHandle(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }
HANDLE ProcessHandle(pid_t pid) { return reinterpret_cast<HANDLE>(pid); }

// Inheritable, so that CreateProcess can hand it to the child. The harness
// runs on one thread, so no other inheritable handle exists at that moment.
SECURITY_ATTRIBUTES Inheritable() { return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE}; }

struct Pipe {
  int ours = -1;           // a C runtime descriptor for our end, in no-wait mode
  HANDLE child = nullptr;  // the child's end, inheritable
};

Pipe MakePipe(bool childReads) {
  static long serial = 0;
  const std::string name =
      "\\\\.\\pipe\\gauss-seidel-tests-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
  const DWORD direction = childReads ? PIPE_ACCESS_OUTBOUND : PIPE_ACCESS_INBOUND;
  const HANDLE server = CreateNamedPipeA(name.c_str(), direction | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                         PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                         1, PipeBufferSize, PipeBufferSize, 0, nullptr);
  if (server == INVALID_HANDLE_VALUE) ThrowWindowsError("CreateNamedPipe " + name);
  SECURITY_ATTRIBUTES inheritable = Inheritable();
  const HANDLE client = CreateFileA(name.c_str(), childReads ? GENERIC_READ : GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0,
                                    &inheritable, OPEN_EXISTING, 0, nullptr);
  if (client == INVALID_HANDLE_VALUE) {
    CloseHandle(server);
    ThrowWindowsError("CreateFile " + name);
  }
  const int ours = _open_osfhandle(reinterpret_cast<intptr_t>(server), childReads ? _O_WRONLY : _O_RDONLY);
  if (ours < 0) {
    CloseHandle(server);
    CloseHandle(client);
    throw std::runtime_error("_open_osfhandle failed");
  }
  return {ours, client};
}

// The handle the child gets for one stream: opened, duplicated or piped here
// (the child's end stays ours to close once the child has it), or none.
HANDLE ChildHandle(const StreamSetup& setup, int stream, Pipe& pipe) {
  SECURITY_ATTRIBUTES inheritable = Inheritable();
  switch (setup.kind) {
    case StreamSetup::Kind::Pipe: pipe = MakePipe(stream == 0); return pipe.child;
    case StreamSetup::Kind::Path: {
      // A directory opens too (as with open(2)), to be read as a stream.
      const HANDLE handle = stream == 0
                                ? CreateFileA(setup.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              &inheritable, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)
                                : CreateFileA(setup.path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle == INVALID_HANDLE_VALUE) ThrowWindowsError("cannot open " + setup.path);
      return handle;
    }
    case StreamSetup::Kind::Descriptor: {
      HANDLE duplicate = nullptr;
      if (!DuplicateHandle(GetCurrentProcess(), OsHandle(setup.descriptor), GetCurrentProcess(), &duplicate, 0, TRUE,
                           DUPLICATE_SAME_ACCESS)) {
        ThrowWindowsError("DuplicateHandle");
      }
      return duplicate;
    }
    case StreamSetup::Kind::Closed: return nullptr;
  }
  return nullptr;
}

// Starts the child, again after a start that ended inside wine (see
// StartAttempts), saying so on standard error; false with the last error
// set when it could not be started.
bool StartChild(const std::string& program, std::string& commandLine, STARTUPINFOA& startup,
                PROCESS_INFORMATION& process) {
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr, nullptr,
                       &startup, &process)) {
      return true;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == StartAttempts) return false;
    std::cerr << "the start of " << program << " ended inside wine (Windows error " << error
              << "), before the program ran: starting it again\n";
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const RunOptions& options)
    : options_(options), deadline_(Clock::now() + options.timeout), lastOutput_(Clock::now()) {
  if (options_.terminalMaster >= 0) throw std::runtime_error("no pseudo-terminals on Windows");
  const std::array<const StreamSetup*, 3> setups = {&options_.stdinSetup, &options_.stdoutSetup, &options_.stderrSetup};
  std::array<Pipe, 3> pipes{};
  std::array<HANDLE, 3> childHandles{};
  const auto closeChildHandles = [&] {
    for (HANDLE& handle : childHandles) {
      if (handle != nullptr) CloseHandle(handle);
      handle = nullptr;
    }
  };
  const auto closeOurs = [&] {
    for (Pipe& pipe : pipes) CloseOwned(pipe.ours);
  };
  try {
    for (int stream = 0; stream < 3; ++stream)
      childHandles[stream] = ChildHandle(*setups[stream], stream, pipes[stream]);
  } catch (...) {
    closeChildHandles();
    closeOurs();
    throw;
  }

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childHandles[0];
  startup.hStdOutput = childHandles[1];
  startup.hStdError = childHandles[2];
  std::string commandLine = QuotedArgument(program);
  for (const std::string& argument : options.arguments) commandLine += " " + QuotedArgument(argument);
  PROCESS_INFORMATION process{};
  const bool started = StartChild(program, commandLine, startup, process);
  const DWORD startError = GetLastError();
  closeChildHandles();
  if (!started) {
    closeOurs();
    SetLastError(startError);
    ThrowWindowsError("cannot start " + program);
  }
  CloseHandle(process.hThread);
  pid_ = reinterpret_cast<pid_t>(process.hProcess);
  inputFd_ = pipes[0].ours;
  outputFd_ = pipes[1].ours;
  errorFd_ = pipes[2].ours;
}

ChildProcess::~ChildProcess() {
  KillAndReap();
  CloseOwned(inputFd_);
  CloseOwned(outputFd_);
  CloseOwned(errorFd_);
  if (pid_ > 0) CloseHandle(ProcessHandle(pid_));
}

void ChildProcess::CloseOwned(int& fd) {
  if (fd >= 0) _close(fd);
  fd = -1;
}

// Moves what can move without waiting; when nothing could, waits a little
// for the child (or until it ends) before the caller looks again.
void ChildProcess::PumpOnce(Clock::duration wait) {
  const auto state = [&] {
    return std::array<std::size_t, 4>{pendingInput_.size(), result_.out.size(), result_.err.size(),
                                      std::size_t{inputFd_ >= 0} + (outputFd_ >= 0) + (errorFd_ >= 0)};
  };
  const auto before = state();
  WritePending();
  if (outputFd_ >= 0) ReadInto(outputFd_, result_.out);
  if (errorFd_ >= 0) ReadInto(errorFd_, result_.err);
  ReapIfEnded(false);
  if (state() != before) return;
  const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  const DWORD pause = static_cast<DWORD>(std::clamp<long long>(waitMs, 0, 1));
  if (reaped_) {
    Sleep(pause);
  } else {
    WaitForSingleObject(ProcessHandle(pid_), pause);
  }
}

ChildProcess::Transfer ChildProcess::WriteSome(std::string_view bytes) {
  DWORD written = 0;
  const DWORD size = static_cast<DWORD>(std::min(bytes.size(), InputPieceSize));
  if (!WriteFile(OsHandle(inputFd_), bytes.data(), size, &written, nullptr)) return {0, true};
  return {written, false};
}

ChildProcess::Transfer ChildProcess::ReadSome(int fd, char* buffer, std::size_t room) {
  DWORD got = 0;
  if (ReadFile(OsHandle(fd), buffer, static_cast<DWORD>(room), &got, nullptr)) return {got, false};
  // Nothing there yet is ERROR_NO_DATA on a no-wait pipe; every other
  // failure is its end (the child's end closed).
  return {0, GetLastError() != ERROR_NO_DATA};
}

void ChildProcess::ReapIfEnded(bool block) {
  if (reaped_ || pid_ <= 0) return;
  if (WaitForSingleObject(ProcessHandle(pid_), block ? INFINITE : 0) != WAIT_OBJECT_0) return;
  DWORD code = 0;
  GetExitCodeProcess(ProcessHandle(pid_), &code);
  reaped_ = true;
  if (code >= FirstExceptionCode) {
    result_.signal = static_cast<int>(code);
  } else {
    result_.exited = true;
    result_.exitStatus = static_cast<int>(code);
  }
}

void ChildProcess::KillAndReap() {
  if (reaped_ || pid_ <= 0) return;
  TerminateProcess(ProcessHandle(pid_), KilledExitCode);
  ReapIfEnded(true);
}

// Windows does not show it here: the quiet decides.
std::string ChildProcess::ShownWaitingForInput() const { return ""; }

long ChildProcess::PeakResidentKb() const {
  if (reaped_ || pid_ <= 0) return -1;
  PROCESS_MEMORY_COUNTERS counters{};
  if (!GetProcessMemoryInfo(ProcessHandle(pid_), &counters, sizeof counters)) return -1;
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}
