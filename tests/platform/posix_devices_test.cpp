// The POSIX devices on real descriptors. Each situation is made for real (a
// full device, a pipe whose reader has gone, a directory, a closed
// descriptor, a terminal whose other side has gone, a pipe in no-wait mode,
// a signal in the middle of a wait), standard input or output is pointed at
// it for the length of one device call, and the call must give the
// console's error for it, or the bytes. Where the devices must wait, the
// other side of the pipe moves only once their call has met the pipe empty,
// full or interrupted (system_call_failures.h), and the test checks that
// it did.
#include "console/platform/posix_devices.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include "console/platform/standard_devices.h"
#include "platform/system_call_failures.h"

namespace {

// Puts `replacement` in the place of descriptor `fd` (closes it for -1)
// for as long as this lives, then puts the original back.
class Redirected {
 public:
  Redirected(int fd, int replacement) : fd_(fd), saved_(dup(fd)) {
    if (replacement < 0) {
      close(fd);
    } else {
      dup2(replacement, fd);
    }
  }
  ~Redirected() {
    if (saved_ >= 0) {
      dup2(saved_, fd_);
      close(saved_);
    } else {
      close(fd_);
    }
  }
  Redirected(const Redirected&) = delete;
  Redirected& operator=(const Redirected&) = delete;

 private:
  int fd_;
  int saved_;
};

std::string Message(IoError error) {
  char text[IoErrorMessageCapacity];
  return {text, FormatIoErrorMessage(error, text)};
}

// What one write of "x" to standard output gives, standard output being
// `fd` (closed for -1) meanwhile: the open's error if it fails, else the write's.
IoError WriteToStandardOutput(int fd) {
  const StandardStreams streams("posix_devices_test");
  OutputSink& output = streams.Devices().output;
  const Redirected redirected(STDOUT_FILENO, fd);
  const IoError opened = output.Open();
  if (opened.Failed()) return opened;
  return output.Write("x").error;
}

// What one read of standard input gives, standard input being `fd`
// (closed for -1) meanwhile.
DeviceResult ReadStandardInput(int fd, char* buffer, std::size_t capacity) {
  const StandardStreams streams("posix_devices_test");
  const Redirected redirected(STDIN_FILENO, fd);
  return streams.Devices().input.Read(buffer, capacity);
}

// Writes to the pipe, left in no-wait mode, until not one more byte goes
// in; returns how many bytes went in.
std::size_t FillPipe(int writeEnd) {
  const std::string block(4096, 'b');
  std::size_t filled = 0;
  for (ssize_t count; (count = write(writeEnd, block.data(), block.size())) > 0;) {
    filled += static_cast<std::size_t>(count);
  }
  // A write of a block is whole or nothing; the last bytes go one by one.
  while (write(writeEnd, "b", 1) == 1) ++filled;
  return filled;
}

// Reads the pipe until its end, waiting whenever it is empty; returns how
// many bytes came out.
std::size_t DrainPipe(int readEnd) {
  std::size_t drained = 0;
  char chunk[4096];
  for (;;) {
    const ssize_t count = read(readEnd, chunk, sizeof chunk);
    if (count > 0) {
      drained += static_cast<std::size_t>(count);
    } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
      return drained;
    } else if (errno == EAGAIN) {
      pollfd entry{readEnd, POLLIN, 0};
      poll(&entry, 1, -1);
    }
  }
}

TEST(PosixDevices, AFullDeviceIsDiskFull) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const IoError error = WriteToStandardOutput(full);
  close(full);
  EXPECT_EQ(error, DiskFull);
  EXPECT_EQ(Message(error), "Disk full");
}

TEST(PosixDevices, APipeWhoseReaderHasGoneIsTheSystemsError32) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  // The write must fail, not end this process by a signal.
  const IoError error = WriteToStandardOutput(ends[1]);
  close(ends[1]);
  EXPECT_EQ(error, SystemIoError(EPIPE));
  EXPECT_EQ(Message(error), "I/O error 32");
}

// Inputs whose read fails keep the system's own number.
struct FailingInput {
  const char* name;
  int (*open)();  // the descriptor to read, or -1
  IoError error;
  const char* message;
};

int TemporaryDirectory() { return open(std::filesystem::temp_directory_path().c_str(), O_RDONLY | O_DIRECTORY); }

int TerminalWhoseOtherSideHasGone() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return -1;
  close(slave);
  return master;
}

TEST(PosixDevices, AFailedReadKeepsTheSystemsNumber) {
  const FailingInput inputs[] = {
      {"a directory", TemporaryDirectory, SystemIoError(EISDIR), "I/O error 21"},
      // The system's EIO is 5, which is not the table's 5, "File access denied".
      {"a terminal whose other side has gone", TerminalWhoseOtherSideHasGone, SystemIoError(EIO), "I/O error 5"},
  };
  for (const FailingInput& input : inputs) {
    const int fd = input.open();
    ASSERT_GE(fd, 0) << input.name;
    char buffer[16];
    const DeviceResult result = ReadStandardInput(fd, buffer, sizeof buffer);
    close(fd);
    EXPECT_EQ(result.error, input.error) << input.name;
    EXPECT_EQ(Message(result.error), input.message) << input.name;
  }
}

TEST(PosixDevices, ClosedStandardStreamsAre104And105) {
  char buffer[16];
  EXPECT_EQ(ReadStandardInput(-1, buffer, sizeof buffer).error, InputNotOpen);
  EXPECT_EQ(WriteToStandardOutput(-1), OutputNotOpen);
  EXPECT_EQ(Message(InputNotOpen), "I/O error 104");
  EXPECT_EQ(Message(OutputNotOpen), "I/O error 105");
}

TEST(PosixDevices, OnlyATerminalIsATerminal) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const StandardStreams streams("posix_devices_test");
  bool slaveIsTerminal = false;
  bool pipeIsTerminal = true;
  {
    const Redirected redirected(STDOUT_FILENO, slave);
    slaveIsTerminal = streams.Devices().output.IsTerminal();
  }
  {
    const Redirected redirected(STDOUT_FILENO, ends[1]);
    pipeIsTerminal = streams.Devices().output.IsTerminal();
  }
  for (const int fd : {master, slave, ends[0], ends[1]}) close(fd);
  EXPECT_TRUE(slaveIsTerminal);
  EXPECT_FALSE(pipeIsTerminal);
}

// A pipe left in no-wait mode by whoever shares it: a read finds it empty
// and a write finds it full, and each must wait until the other side moves,
// which it does only once the devices' call has met EAGAIN.
TEST(PosixDevices, APipeInNoWaitModeIsWaitedFor) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  SystemCallFailures failures;
  std::thread writer([&] {
    if (failures.WaitFor(SystemCall::ReadOfStandardInput, EAGAIN)) (void)!write(ends[1], "7\n", 2);
  });
  char buffer[16];
  const DeviceResult read = ReadStandardInput(ends[0], buffer, sizeof buffer);
  failures.Release();
  writer.join();
  EXPECT_EQ(read.error, NoIoError);
  EXPECT_EQ(std::string(buffer, read.bytes), "7\n");
  EXPECT_GE(failures.Count(SystemCall::ReadOfStandardInput, EAGAIN), 1) << "the read never found the pipe empty";

  // A full pipe is drained, until its end, once the write has found it full.
  failures.StartAgain();
  const std::size_t filled = FillPipe(ends[1]);
  std::size_t drained = 0;
  std::thread reader([&] {
    failures.WaitFor(SystemCall::WriteOfStandardOutput, EAGAIN);
    drained = DrainPipe(ends[0]);
  });
  const IoError written = WriteToStandardOutput(ends[1]);
  close(ends[1]);
  failures.Release();
  reader.join();
  close(ends[0]);
  EXPECT_EQ(written, NoIoError);
  EXPECT_EQ(drained, filled + 1);
  EXPECT_GE(failures.Count(SystemCall::WriteOfStandardOutput, EAGAIN), 1) << "the write never found the pipe full";
}

void NoteSignal(int) {}

// A signal whose handler does not ask for restarts interrupts a wait with
// EINTR; the devices wait again instead of failing. The signal is sent
// again and again, a millisecond apart, until the devices' call has been
// interrupted (one that comes before the call waits only runs the
// handler), and only then does the other side move.
TEST(PosixDevices, ASignalDuringAWaitIsNoFailure) {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  SystemCallFailures failures;
  const pthread_t waiting = pthread_self();
  const auto interruptThen = [waiting, &failures](SystemCall call, auto move) {
    return std::thread([waiting, &failures, call, move] {
      while (!failures.WaitAMillisecondFor(call, EINTR)) pthread_kill(waiting, SIGUSR1);
      move();
    });
  };

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::thread writer = interruptThen(SystemCall::ReadOfStandardInput, [&] { (void)!write(ends[1], "7\n", 2); });
  char buffer[16];
  const DeviceResult read = ReadStandardInput(ends[0], buffer, sizeof buffer);
  failures.Release();
  writer.join();
  EXPECT_EQ(read.error, NoIoError);
  EXPECT_EQ(std::string(buffer, read.bytes), "7\n");
  EXPECT_GE(failures.Count(SystemCall::ReadOfStandardInput, EINTR), 1) << "no signal interrupted the read";

  // A full pipe: the write waits until the reader drains it.
  failures.StartAgain();
  ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  const std::size_t filled = FillPipe(ends[1]);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, 0), 0);
  std::size_t drained = 0;
  std::thread reader = interruptThen(SystemCall::WriteOfStandardOutput, [&] { drained = DrainPipe(ends[0]); });
  const IoError written = WriteToStandardOutput(ends[1]);
  close(ends[1]);
  failures.Release();
  reader.join();
  close(ends[0]);
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(written, NoIoError);
  EXPECT_EQ(drained, filled + 1);
  EXPECT_GE(failures.Count(SystemCall::WriteOfStandardOutput, EINTR), 1) << "no signal interrupted the write";
}

// Meanings the system gives that cannot be made here on demand.
struct ErrnoCase {
  int error;
  IoError translated;
};

TEST(IoErrorFromErrno, TranslatesTheMeaningsThatCannotBeMadeHere) {
  const ErrnoCase cases[] = {
      {ENOENT, FileNotFound},
      {EMFILE, TooManyOpenFiles},
      {ENFILE, TooManyOpenFiles},
      {EACCES, FileAccessDenied},
      {EPERM, FileAccessDenied},
      {EDQUOT, DiskFull},
      // The system's 100 is not the table's "Read beyond end of file".
      {ENETDOWN, SystemIoError(ENETDOWN)},
  };
  for (const ErrnoCase& c : cases) EXPECT_EQ(IoErrorFromErrno(c.error), c.translated) << "errno " << c.error;
}

}  // namespace
