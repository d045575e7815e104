// Standard output's 128-byte buffer.
//
// Text collects here and leaves in blocks of exactly 128 bytes whenever the
// buffer fills. On a terminal HandOver also sends what is there at once, so
// every prompt shows before the read that follows it; elsewhere only WriteOut
// (the end of the run, or before a failure report) sends a shorter block.
// The sink is opened at the first use: a sink that is not open records 105.
// A failed write records its error and drops all further output, so the
// failure report that follows does not try again.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/io_error.h"
#include "console/platform/devices.h"

inline constexpr std::size_t OutputBufferSize = 128;

class OutputBuffer {
 public:
  OutputBuffer(OutputSink& sink, IoError& pending) : sink_(sink), pending_(pending) {}

  void Append(std::string_view text);
  void AppendBlanks(std::size_t count);
  // Sends the pending bytes now when the sink is a terminal.
  void HandOver();
  // Sends every pending byte.
  void WriteOut();

 private:
  bool Usable();
  void Send();
  void Fail(IoError error);

  OutputSink& sink_;
  IoError& pending_;
  char buffer_[OutputBufferSize];
  std::size_t used_ = 0;
  bool opened_ = false;
  bool terminal_ = false;
  bool failed_ = false;
};
