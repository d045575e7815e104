// What only the POSIX devices know, for their tests.
#pragma once

#include "console/io_error.h"

// Translates errno from a failed read or write by meaning: ENOENT gives
// FileNotFound (2), EACCES and EPERM FileAccessDenied (5), EMFILE and ENFILE
// TooManyOpenFiles (4), ENOSPC and EDQUOT DiskFull (101); any other number
// stays the system's own (EPIPE: "I/O error 32").
IoError IoErrorFromErrno(int error);
