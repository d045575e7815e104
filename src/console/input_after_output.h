// Standard input as the console reads it: before every read, the filled
// blocks of output that are held back go out (output_buffer.h).
//
// So whoever drives the program through pipes has, whenever the program
// waits for input, every whole block of output it has produced, as if each
// had left the moment it filled. Once the write of a block has failed, no
// read is made at all: the read gives that write's error, and the run ends
// with it (first_failure.h), before input that it would never have reached.
//
// Example: on a pipe, after 300 bytes of prompts the first read writes two
// blocks of 128 bytes, then reads; the last 44 bytes wait.
#pragma once

#include <cstddef>

#include "console/first_failure.h"
#include "console/output_buffer.h"
#include "console/platform/devices.h"

class InputAfterOutput : public InputSource {
 public:
  InputAfterOutput(InputSource& source, OutputBuffer& output, const FirstFailure& firstFailure)
      : source_(source), output_(output), firstFailure_(firstFailure) {}

  DeviceResult Read(char* buffer, std::size_t capacity) override {
    output_.SendHeldBlocks();
    if (firstFailure_.Decided()) return {0, firstFailure_.Error()};
    return source_.Read(buffer, capacity);
  }

 private:
  InputSource& source_;
  OutputBuffer& output_;
  const FirstFailure& firstFailure_;
};
