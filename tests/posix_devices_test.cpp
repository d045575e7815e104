// The POSIX devices translate errno by meaning into the console's codes.
#include "console/platform/posix_devices.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct ErrnoCase {
  int error;
  IoError translated;
};

TEST(IoErrorFromErrno, TranslatesByMeaningAndKeepsEveryOtherNumber) {
  const ErrnoCase cases[] = {
      {ENOENT, FileNotFound},
      {EMFILE, TooManyOpenFiles},
      {ENFILE, TooManyOpenFiles},
      {EACCES, FileAccessDenied},
      {EPERM, FileAccessDenied},
      {ENOSPC, DiskFull},
      {EDQUOT, DiskFull},
      // The system's own numbers, even where they equal a code of the table.
      {EIO, SystemIoError(EIO)},
      {ENETDOWN, SystemIoError(ENETDOWN)},
      {EPIPE, SystemIoError(EPIPE)},
      {EISDIR, SystemIoError(EISDIR)},
  };
  for (const ErrnoCase& c : cases) EXPECT_EQ(IoErrorFromErrno(c.error), c.translated) << "errno " << c.error;
}

}  // namespace
