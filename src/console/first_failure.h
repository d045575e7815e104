// Which failure ends the run: the first one.
//
// A failing console operation records its code in the pending I/O error,
// and the check after the statement raises it; a floating-point fault is
// raised where it happens. Both end the run at once, so the first failure
// is the one raised, with one exception that this object decides: filled
// blocks of output may be held back and written later, before the next
// read of the input or at the end (output_buffer.h). To anyone outside, a
// block whose write fails failed the moment it was filled, before anything
// the run met after it. So once a held block's write has failed
// - no read of the input is made: the read gives that write's error
//   instead (input_after_output.h), and
// - the failure report names that write's error, whatever was raised
//   after it (ReportedFault).
//
// Example: on a pipe whose reader has gone, a block of the trace fails to
// go out with error 32, then the sweeps overflow: the report reads
// "Exception EInOutError ..." and "I/O error 32.", not "Floating point
// overflow.".
#pragma once

#include "console/io_error.h"
#include "model/fault.h"

class FirstFailure {
 public:
  // A filled block's write failed; only the first such failure counts.
  void BlockWriteFailed(IoError error) {
    if (!blockWrite_.Failed()) blockWrite_ = error;
  }

  // True once a block's write has failed: the run ends with that error.
  bool Decided() const { return blockWrite_.Failed(); }
  IoError Error() const { return blockWrite_; }

  // The fault the report names when `raised` ended the run.
  Fault ReportedFault(const Fault& raised) const {
    return Decided() ? IoFault(blockWrite_, raised.codeAddress) : raised;
  }

 private:
  IoError blockWrite_;
};
