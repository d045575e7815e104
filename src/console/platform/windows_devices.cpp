// The standard streams on Windows: the handles GetStdHandle gives.
//
// Bytes go through ReadFile and WriteFile untranslated (no text mode, no C
// runtime stdio), so a line ends in exactly the CR LF the console writes. A
// console is told from a pipe or a file by GetFileType and GetConsoleMode.
// A missing handle is a stream that is not open (104, 105), and Windows'
// errors become the codes and texts the POSIX build gives in the same
// situation: a reader that left the pipe is "I/O error 32" on both.
#include "console/platform/windows_devices.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "console/platform/standard_devices.h"

// The linker puts this symbol at the first byte of the executable's image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// Linux's numbers for situations the table of I/O errors has no code for,
// so that both builds write the same "I/O error N".
constexpr int LinuxIoFailure = 5;        // EIO
constexpr int LinuxBadDescriptor = 9;    // EBADF
constexpr int LinuxOutOfMemory = 12;     // ENOMEM
constexpr int LinuxReadOnlyMedium = 30;  // EROFS
constexpr int LinuxBrokenPipe = 32;      // EPIPE

// How long to wait before trying a pipe in no-wait mode again.
constexpr DWORD RetryMilliseconds = 1;

bool IsMissing(HANDLE handle) { return handle == nullptr || handle == INVALID_HANDLE_VALUE; }

// FILE_TYPE_UNKNOWN with an error is a handle that is not valid at all.
bool IsValidHandle(HANDLE handle) {
  if (IsMissing(handle)) return false;
  SetLastError(NO_ERROR);
  return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

bool IsDirectory(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information;
  return GetFileInformationByHandle(handle, &information) &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

DWORD ChunkSize(std::size_t size) { return static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30)); }

class HandleInput : public InputSource {
 public:
  explicit HandleInput(HANDLE handle) : handle_(handle) {}

  DeviceResult Read(char* buffer, std::size_t capacity) override {
    if (!checkedOpen_) {
      checkedOpen_ = true;
      if (!IsValidHandle(handle_)) return {0, InputNotOpen};
    }
    for (;;) {
      DWORD count = 0;
      SetLastError(NO_ERROR);
      const BOOL read = ReadFile(handle_, buffer, ChunkSize(capacity), &count, nullptr);
      const DWORD error = GetLastError();
      // A console read cut short by Ctrl+C succeeds with no bytes: that is
      // not the end of the input.
      if (read && (count > 0 || error != ERROR_OPERATION_ABORTED)) return {count, NoIoError};
      switch (ReadErrorMeaning(error)) {
        case ReadFailure::EndOfInput: return {0, NoIoError};
        case ReadFailure::ReadAgain: Sleep(RetryMilliseconds); continue;
        case ReadFailure::Error: break;
      }
      const bool directory = error == ERROR_INVALID_FUNCTION && IsDirectory(handle_);
      return {0, directory ? ReadOfADirectory : IoErrorFromWindowsError(error)};
    }
  }

 private:
  HANDLE handle_;
  bool checkedOpen_ = false;
};

class HandleOutput : public OutputSink {
 public:
  explicit HandleOutput(HANDLE handle) : handle_(handle) {}

  // A handle of no known type is not an output either.
  IoError Open() override {
    return !IsMissing(handle_) && GetFileType(handle_) != FILE_TYPE_UNKNOWN ? NoIoError : OutputNotOpen;
  }
  bool IsTerminal() override {
    DWORD mode = 0;
    return GetFileType(handle_) == FILE_TYPE_CHAR && GetConsoleMode(handle_, &mode);
  }

  DeviceResult Write(std::string_view text) override {
    std::size_t written = 0;
    while (written < text.size()) {
      DWORD count = 0;
      if (!WriteFile(handle_, text.data() + written, ChunkSize(text.size() - written), &count, nullptr)) {
        return {written, IoErrorFromWindowsError(GetLastError())};
      }
      // A full pipe in no-wait mode takes nothing: wait for its reader.
      if (count == 0) Sleep(RetryMilliseconds);
      written += count;
    }
    return {written, NoIoError};
  }

 private:
  HANDLE handle_;
};

std::string_view WithoutDirectory(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// The file name of the running executable without its directory,
// "gauss-seidel.exe" unless it was renamed, in `path`.
std::string_view ExecutableFileName(const char* argv0, char (&path)[MAX_PATH * 4]) {
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) {
    // Without the module's own name the name the program was started by is
    // the best guess.
    const char* name = argv0 != nullptr ? argv0 : "gauss-seidel.exe";
    length = static_cast<DWORD>(std::min(std::strlen(name), sizeof path - 1));
    std::memcpy(path, name, length);
  }
  return WithoutDirectory(std::string_view(path, length));
}

}  // namespace

IoError IoErrorFromWindowsError(std::uint32_t error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return FileNotFound;
    case ERROR_TOO_MANY_OPEN_FILES: return TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileAccessDenied;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case ErrorDiskQuotaExceeded: return DiskFull;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED: return SystemIoError(LinuxBrokenPipe);
    case ERROR_INVALID_HANDLE: return SystemIoError(LinuxBadDescriptor);
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return SystemIoError(LinuxIoFailure);
    case ERROR_WRITE_PROTECT: return SystemIoError(LinuxReadOnlyMedium);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES: return SystemIoError(LinuxOutOfMemory);
    default: return SystemIoError(static_cast<int>(error));
  }
}

ReadFailure ReadErrorMeaning(std::uint32_t error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
    case ERROR_HANDLE_EOF: return ReadFailure::EndOfInput;
    case ERROR_NO_DATA:
    case ERROR_OPERATION_ABORTED: return ReadFailure::ReadAgain;
    default: return ReadFailure::Error;
  }
}

std::unique_ptr<InputSource> HandleInputFor(void* handle) { return std::make_unique<HandleInput>(handle); }
std::unique_ptr<OutputSink> HandleOutputFor(void* handle) { return std::make_unique<HandleOutput>(handle); }

struct StandardStreams::Platform {
  HandleInput input{GetStdHandle(STD_INPUT_HANDLE)};
  HandleOutput output{GetStdHandle(STD_OUTPUT_HANDLE)};
  HandleOutput error{GetStdHandle(STD_ERROR_HANDLE)};
  char path[MAX_PATH * 4] = {};
  std::string_view moduleName;
};

StandardStreams::StandardStreams(const char* argv0) : platform_(std::make_unique<Platform>()) {
  platform_->moduleName = ExecutableFileName(argv0, platform_->path);
}

StandardStreams::~StandardStreams() = default;

ConsoleDevices StandardStreams::Devices() const {
  return {platform_->input, platform_->output, platform_->error, platform_->moduleName, &__ImageBase};
}
