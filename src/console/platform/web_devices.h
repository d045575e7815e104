// What only the web devices know, for their tests.
//
// The host (node, or the page in a browser) answers a failed read or write
// with a negative error number, the POSIX errno as Linux numbers it (node
// on Linux gives exactly those). It is translated by meaning as the POSIX
// build translates errno: IoErrorFromHostError(-28), a full disk, is
// DiskFull ("Disk full"), and IoErrorFromHostError(-32), a reader that left
// the pipe, is SystemIoError(32) ("I/O error 32").
#pragma once

#include "console/io_error.h"

IoError IoErrorFromHostError(int negativeErrno);
