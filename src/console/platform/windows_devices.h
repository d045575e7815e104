// What only the Windows devices know, for their tests.
//
// A Windows error code from a failed ReadFile or WriteFile is translated by
// meaning, so that the same situation gives the same text as on Linux:
// IoErrorFromWindowsError(ERROR_NO_DATA), a write to a pipe whose reader has
// gone, is SystemIoError(32), "I/O error 32", as EPIPE is there; and
// ReadErrorMeaning(ERROR_BROKEN_PIPE), a read from a pipe whose writer has
// gone, is the end of the input, as a closed pipe reads 0 bytes there.
#pragma once

#include <cstdint>
#include <memory>

#include "console/io_error.h"
#include "console/platform/devices.h"

// Translates the error of a failed write, or of a read that failed as an
// error: ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND give FileNotFound (2),
// ERROR_TOO_MANY_OPEN_FILES TooManyOpenFiles (4), ERROR_ACCESS_DENIED and the
// sharing and lock violations FileAccessDenied (5), the disk-full and quota
// errors DiskFull (101); a broken, closing or unconnected pipe, an invalid
// handle, a device failure, a write-protected medium and a lack of memory
// give Linux's number for the same situation (EPIPE 32, EBADF 9, EIO 5,
// EROFS 30, ENOMEM 12); any other code stays Windows' own
// (ERROR_INVALID_PARAMETER: "I/O error 87").
IoError IoErrorFromWindowsError(std::uint32_t error);
// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
inline constexpr std::uint32_t ErrorDiskQuotaExceeded = 1295;

// What a failed read means. ERROR_NO_DATA is a pipe in no-wait mode with
// nothing in it yet: wait and read again, as POSIX waits on a non-blocking
// descriptor (a pipe whose writer has gone gives ERROR_BROKEN_PIPE instead).
// ERROR_OPERATION_ABORTED is a console read cut short by Ctrl+C, whose
// handler ends the program: read again meanwhile.
enum class ReadFailure { EndOfInput, ReadAgain, Error };
ReadFailure ReadErrorMeaning(std::uint32_t error);

// The error of a read from a directory given as standard input: Linux's
// "I/O error 21" (EISDIR), where Windows gives ERROR_INVALID_FUNCTION.
inline constexpr IoError ReadOfADirectory = SystemIoError(21);

// The devices StandardStreams makes for the standard handles, over any
// handle (a HANDLE).
std::unique_ptr<InputSource> HandleInputFor(void* handle);
std::unique_ptr<OutputSink> HandleOutputFor(void* handle);
