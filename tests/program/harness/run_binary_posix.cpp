// run_binary.h on POSIX, the operating system's part (run_binary.cpp has
// the rest): the child is started by fork and execv with its three
// standard streams placed, and our ends of its pipes, in non-blocking mode,
// are served by one poll loop.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "harness/program_launcher.h"
#include "harness/run_binary.h"

#ifndef CLOSE_RANGE_CLOEXEC
#define CLOSE_RANGE_CLOEXEC (1U << 2)
#endif

namespace {

// A test must not die when a child it writes to has already ended.
void IgnoreSigpipeOnce() {
  static const bool ignored = [] {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGPIPE, &action, nullptr) == 0;
  }();
  (void)ignored;
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe MakePipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
  return {fds[0], fds[1]};
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// What the child needs, prepared before fork so that the child itself only
// makes async-signal-safe calls.
struct ChildPlan {
  std::vector<char*> argv;  // the launcher's words, the program, options.arguments, a null pointer
  std::array<const StreamSetup*, 3> setups{};
  std::array<int, 3> pipeEnds{-1, -1, -1};  // the child's end of each piped stream
  bool ignoreSigpipe = false;
  int reportFd = -1;  // close-on-exec; receives errno when the start fails
};

[[noreturn]] void FailChild(int reportFd) {
  const int error = errno;
  ssize_t ignored = write(reportFd, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

int ChildSource(const ChildPlan& plan, std::size_t stream) {
  const StreamSetup& setup = *plan.setups[stream];
  switch (setup.kind) {
    case StreamSetup::Kind::Pipe: return plan.pipeEnds[stream];
    case StreamSetup::Kind::Path: {
      const int flags = stream == 0 ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
      const int fd = open(setup.path.c_str(), flags, 0644);
      if (fd < 0) FailChild(plan.reportFd);
      return fd;
    }
    case StreamSetup::Kind::Descriptor: return setup.descriptor;
    case StreamSetup::Kind::Closed: return -1;
  }
  return -1;
}

[[noreturn]] void RunChild(const ChildPlan& plan) {
  signal(SIGPIPE, plan.ignoreSigpipe ? SIG_IGN : SIG_DFL);
  std::array<int, 3> sources{};
  for (std::size_t stream = 0; stream < 3; ++stream) {
    sources[stream] = ChildSource(plan, stream);
    // Lifted above 2 so that placing one stream cannot overwrite another's source.
    if (sources[stream] >= 0 && (sources[stream] = fcntl(sources[stream], F_DUPFD, 10)) < 0) FailChild(plan.reportFd);
  }
  for (std::size_t stream = 0; stream < 3; ++stream) {
    const int target = static_cast<int>(stream);
    if (sources[stream] < 0) {
      close(target);
    } else if (dup2(sources[stream], target) < 0) {
      FailChild(plan.reportFd);
    }
  }
  // Nothing of ours but the three streams reaches the program.
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int fd = 3; fd < 4096; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  execv(plan.argv[0], plan.argv.data());
  FailChild(plan.reportFd);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const RunOptions& options)
    : options_(options), deadline_(Clock::now() + options.timeout), lastOutput_(Clock::now()) {
  IgnoreSigpipeOnce();
  ChildPlan plan;
  std::vector<std::string> words = ProgramLauncher();
  words.push_back(program);
  words.insert(words.end(), options_.arguments.begin(), options_.arguments.end());
  for (std::string& word : words) plan.argv.push_back(word.data());
  plan.argv.push_back(nullptr);
  plan.setups = {&options_.stdinSetup, &options_.stdoutSetup, &options_.stderrSetup};
  plan.ignoreSigpipe = options_.childIgnoresSigpipe;

  std::array<int, 3> ours{-1, -1, -1};
  for (std::size_t stream = 0; stream < 3; ++stream) {
    if (plan.setups[stream]->kind != StreamSetup::Kind::Pipe) continue;
    const Pipe pipe = MakePipe();
    plan.pipeEnds[stream] = stream == 0 ? pipe.read : pipe.write;
    ours[stream] = stream == 0 ? pipe.write : pipe.read;
    SetNonBlocking(ours[stream]);
  }
  const Pipe report = MakePipe();
  plan.reportFd = report.write;

  pid_ = fork();
  if (pid_ == 0) RunChild(plan);
  const int forkError = errno;
  for (int& end : plan.pipeEnds) CloseIfOpen(end);
  int reportWrite = report.write;
  CloseIfOpen(reportWrite);
  int childError = 0;
  ssize_t reported = 0;
  if (pid_ > 0) {
    do reported = read(report.read, &childError, sizeof childError);
    while (reported < 0 && errno == EINTR);
  }
  int reportRead = report.read;
  CloseIfOpen(reportRead);
  if (pid_ < 0 || reported == static_cast<ssize_t>(sizeof childError)) {
    for (int& fd : ours) CloseIfOpen(fd);
    if (pid_ > 0) ReapIfEnded(true);
    const int error = pid_ < 0 ? forkError : childError;
    std::string command;
    for (const std::string& word : words) command += (command.empty() ? "" : " ") + word;
    throw std::runtime_error("cannot start " + command + ": " + std::strerror(error));
  }

  inputFd_ = ours[0];
  outputFd_ = ours[1];
  errorFd_ = ours[2];
  if (options_.terminalMaster >= 0) {
    SetNonBlocking(options_.terminalMaster);
    inputFd_ = options_.terminalMaster;
    outputFd_ = options_.terminalMaster;
  }
}

ChildProcess::~ChildProcess() {
  KillAndReap();
  CloseOwned(inputFd_);
  CloseOwned(outputFd_);
  CloseOwned(errorFd_);
}

void ChildProcess::CloseOwned(int& fd) {
  if (fd >= 0 && fd != options_.terminalMaster) close(fd);
  fd = -1;
}

void ChildProcess::PumpOnce(Clock::duration wait) {
  enum class Role { Input, Output, Error };
  std::array<pollfd, 3> fds{};
  std::array<Role, 3> roles{};
  nfds_t count = 0;
  const auto watch = [&](Role role, int fd, short events) {
    roles[count] = role;
    fds[count++] = {fd, events, 0};
  };
  if (inputFd_ >= 0 && !pendingInput_.empty()) watch(Role::Input, inputFd_, POLLOUT);
  if (outputFd_ >= 0) watch(Role::Output, outputFd_, POLLIN);
  if (errorFd_ >= 0) watch(Role::Error, errorFd_, POLLIN);
  const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
  if (poll(fds.data(), count, static_cast<int>(waitMs)) > 0) {
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (roles[i] == Role::Input) WritePending();
      if (roles[i] == Role::Output) ReadInto(outputFd_, result_.out);
      if (roles[i] == Role::Error) ReadInto(errorFd_, result_.err);
    }
  }
  ReapIfEnded(false);
}

ChildProcess::Transfer ChildProcess::WriteSome(std::string_view bytes) {
  const ssize_t written = write(inputFd_, bytes.data(), std::min(bytes.size(), ChunkSize));
  return {written > 0 ? static_cast<std::size_t>(written) : 0, written < 0 && errno != EAGAIN && errno != EINTR};
}

ChildProcess::Transfer ChildProcess::ReadSome(int fd, char* buffer, std::size_t room) {
  const ssize_t got = read(fd, buffer, room);
  // End of file, or a terminal whose slave side is gone (EIO).
  return {got > 0 ? static_cast<std::size_t>(got) : 0, got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)};
}

void ChildProcess::ReapIfEnded(bool block) {
  if (reaped_ || pid_ <= 0) return;
  int status = 0;
  pid_t ended = 0;
  do ended = waitpid(pid_, &status, block ? 0 : WNOHANG);
  while (ended < 0 && errno == EINTR);
  if (ended != pid_) return;
  reaped_ = true;
  if (WIFEXITED(status)) {
    result_.exited = true;
    result_.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result_.signal = WTERMSIG(status);
  }
}

void ChildProcess::KillAndReap() {
  if (reaped_ || pid_ <= 0) return;
  kill(pid_, SIGKILL);
  ReapIfEnded(true);
}

// /proc/PID/wchan names the kernel function the child's main thread sleeps
// in, and "0" while it runs (or where the kernel does not say, as without
// CONFIG_KALLSYMS). Tried on Linux 7.3.0 (x86-64, natively and with the
// cross builds' programs under qemu-user, where the process is qemu's and
// sleeps in the same read): "anon_pipe_read" in a read of a pipe and
// "wait_woken" in one of a terminal. "pipe_read" and "n_tty_read" are the
// names other kernels give the same waits, matched but not tried here; a
// kernel that names them otherwise leaves the decision to the timing
// fallback, which WaitUntilWaitingForInput's answer then names.
std::string ChildProcess::ShownWaitingForInput() const {
  if (reaped_ || pid_ <= 0) return "";
  std::ifstream wchan("/proc/" + std::to_string(pid_) + "/wchan");
  std::string where;
  std::getline(wchan, where);
  const bool waiting = where.find("pipe_read") != std::string::npos || where.find("tty_read") != std::string::npos ||
                       where == "wait_woken";
  return waiting ? where : "";
}

long ChildProcess::PeakResidentKb() const {
  if (reaped_ || pid_ <= 0) return -1;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}
