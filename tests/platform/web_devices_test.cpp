// The web devices translate the host's error numbers (Linux's errno, which
// node on Linux reports) by meaning into the console's codes.
#include "console/platform/web_devices.h"

#include <gtest/gtest.h>

namespace {

struct HostErrorCase {
  int hostError;
  IoError translated;
};

TEST(IoErrorFromHostError, TranslatesByMeaningAndKeepsEveryOtherNumber) {
  const HostErrorCase cases[] = {
      {-2, FileNotFound},       // ENOENT
      {-24, TooManyOpenFiles},  // EMFILE
      {-23, TooManyOpenFiles},  // ENFILE
      {-13, FileAccessDenied},  // EACCES
      {-1, FileAccessDenied},   // EPERM
      {-28, DiskFull},          // ENOSPC
      {-122, DiskFull},         // EDQUOT
      // The system's own numbers, even where they equal a code of the table.
      {-5, SystemIoError(5)},      // EIO
      {-100, SystemIoError(100)},  // ENETDOWN
      {-32, SystemIoError(32)},    // EPIPE
      {-21, SystemIoError(21)},    // EISDIR
  };
  for (const HostErrorCase& c : cases) EXPECT_EQ(IoErrorFromHostError(c.hostError), c.translated) << c.hostError;
}

}  // namespace
