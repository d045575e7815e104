// The Windows devices translate Windows' error codes by meaning into the
// console's codes, giving the texts the POSIX build gives in the same
// situation.
#include "console/platform/windows_devices.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

struct WindowsErrorCase {
  DWORD error;
  IoError translated;
};

TEST(IoErrorFromWindowsError, TranslatesByMeaningAndKeepsEveryOtherNumber) {
  const WindowsErrorCase cases[] = {
      // The codes of the table of I/O errors.
      {ERROR_FILE_NOT_FOUND, FileNotFound},
      {ERROR_PATH_NOT_FOUND, FileNotFound},
      {ERROR_TOO_MANY_OPEN_FILES, TooManyOpenFiles},
      {ERROR_ACCESS_DENIED, FileAccessDenied},
      {ERROR_SHARING_VIOLATION, FileAccessDenied},
      {ERROR_LOCK_VIOLATION, FileAccessDenied},
      {ERROR_HANDLE_DISK_FULL, DiskFull},
      {ERROR_DISK_FULL, DiskFull},
      {ErrorDiskQuotaExceeded, DiskFull},
      // A write to a pipe nobody reads: Linux's EPIPE, "I/O error 32".
      {ERROR_BROKEN_PIPE, SystemIoError(32)},
      {ERROR_NO_DATA, SystemIoError(32)},
      {ERROR_PIPE_NOT_CONNECTED, SystemIoError(32)},
      // Linux's numbers for the same situations: EBADF, EIO, EROFS, ENOMEM.
      {ERROR_INVALID_HANDLE, SystemIoError(9)},
      {ERROR_NOT_READY, SystemIoError(5)},
      {ERROR_CRC, SystemIoError(5)},
      {ERROR_WRITE_FAULT, SystemIoError(5)},
      {ERROR_READ_FAULT, SystemIoError(5)},
      {ERROR_GEN_FAILURE, SystemIoError(5)},
      {ERROR_IO_DEVICE, SystemIoError(5)},
      {ERROR_WRITE_PROTECT, SystemIoError(30)},
      {ERROR_NOT_ENOUGH_MEMORY, SystemIoError(12)},
      {ERROR_OUTOFMEMORY, SystemIoError(12)},
      {ERROR_NO_SYSTEM_RESOURCES, SystemIoError(12)},
      // Windows' own numbers for the rest, even where they equal a code of
      // the table.
      {ERROR_INVALID_FUNCTION, SystemIoError(1)},
      {ERROR_INVALID_PARAMETER, SystemIoError(87)},
      {100, SystemIoError(100)},
      {101, SystemIoError(101)},
      {ERROR_OPERATION_ABORTED, SystemIoError(995)},
  };
  for (const WindowsErrorCase& c : cases) {
    EXPECT_EQ(IoErrorFromWindowsError(c.error), c.translated) << "Windows error " << c.error;
  }
}

struct ReadErrorCase {
  DWORD error;
  ReadFailure meaning;
};

TEST(ReadErrorMeaning, AClosedPipeEndsTheInputAndAnEmptyNoWaitPipeIsReadAgain) {
  const ReadErrorCase cases[] = {
      {ERROR_BROKEN_PIPE, ReadFailure::EndOfInput},      {ERROR_PIPE_NOT_CONNECTED, ReadFailure::EndOfInput},
      {ERROR_HANDLE_EOF, ReadFailure::EndOfInput},       {ERROR_NO_DATA, ReadFailure::ReadAgain},
      {ERROR_OPERATION_ABORTED, ReadFailure::ReadAgain}, {ERROR_ACCESS_DENIED, ReadFailure::Error},
      {ERROR_INVALID_FUNCTION, ReadFailure::Error},      {ERROR_DISK_FULL, ReadFailure::Error},
  };
  for (const ReadErrorCase& c : cases) EXPECT_EQ(ReadErrorMeaning(c.error), c.meaning) << "Windows error " << c.error;
}

// --- The devices over real handles -----------------------------------------

struct Pipe {
  Pipe() { CreatePipe(&read, &write, nullptr, 4096); }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() { Close(read); }
  void CloseWrite() { Close(write); }
  static void Close(HANDLE& handle) {
    if (handle != nullptr) CloseHandle(handle);
    handle = nullptr;
  }
  static void SetNoWait(HANDLE handle) {
    DWORD mode = PIPE_NOWAIT;
    ASSERT_TRUE(SetNamedPipeHandleState(handle, &mode, nullptr, nullptr));
  }

  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

TEST(HandleDevices, AMissingOrInvalidHandleIsNotOpen) {
  const HANDLE closed = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  CloseHandle(closed);
  for (HANDLE handle : {HANDLE(nullptr), INVALID_HANDLE_VALUE, closed}) {
    char buffer[8];
    EXPECT_EQ(HandleInputFor(handle)->Read(buffer, sizeof buffer).error, InputNotOpen) << handle;
    EXPECT_EQ(HandleOutputFor(handle)->Open(), OutputNotOpen) << handle;
  }
}

// A pipe in no-wait mode says it has nothing yet; the reader waits for the
// bytes and then for the end, as on a non-blocking descriptor.
TEST(HandleDevices, ReadingAPipeInNoWaitModeWaitsForItsBytesAndItsEnd) {
  Pipe pipe;
  Pipe::SetNoWait(pipe.read);
  std::thread writer([&] {
    Sleep(50);
    DWORD written = 0;
    WriteFile(pipe.write, "2 4", 3, &written, nullptr);
    Sleep(50);
    pipe.CloseWrite();
  });
  const std::unique_ptr<InputSource> input = HandleInputFor(pipe.read);
  char buffer[16];
  const DeviceResult first = input->Read(buffer, sizeof buffer);
  const DeviceResult end = input->Read(buffer, sizeof buffer);
  writer.join();
  EXPECT_EQ(first.error, NoIoError);
  EXPECT_EQ(std::string(buffer, first.bytes), "2 4");
  EXPECT_EQ(end.bytes, 0u);
  EXPECT_EQ(end.error, NoIoError);
}

// A full pipe in no-wait mode takes nothing; the writer waits for room, and
// every byte arrives in order.
TEST(HandleDevices, WritingAFullPipeInNoWaitModeWaitsForRoom) {
  Pipe pipe;
  Pipe::SetNoWait(pipe.write);
  std::string received;
  std::thread reader([&] {
    char buffer[1000];
    DWORD got = 0;
    while (ReadFile(pipe.read, buffer, sizeof buffer, &got, nullptr)) {
      received.append(buffer, got);
      Sleep(1);
    }
  });
  const std::unique_ptr<OutputSink> output = HandleOutputFor(pipe.write);
  ASSERT_EQ(output->Open(), NoIoError);
  EXPECT_FALSE(output->IsTerminal());
  std::string sent;
  for (int block = 0; block < 512; ++block) {
    const std::string text(128, static_cast<char>('a' + block % 26));
    EXPECT_EQ(output->Write(text).error, NoIoError);
    sent += text;
  }
  pipe.CloseWrite();
  reader.join();
  EXPECT_TRUE(received == sent) << "received " << received.size() << " of " << sent.size() << " bytes";
}

}  // namespace
