// Standard input as the console reads it: before every read, the filled
// blocks of output that are held back go out (output_buffer.h).
//
// So whoever drives the program through pipes has, whenever the program
// waits for input, every whole block of output it has produced, as if each
// had left the moment it filled. Once the write of a block has failed, no
// read is made at all: the run ends with that failure, before input that
// it would never have reached.
//
// Example: on a pipe, after 300 bytes of prompts the first read writes two
// blocks of 128 bytes, then reads; the last 44 bytes wait.
#pragma once

#include <cstddef>

#include "console/output_buffer.h"
#include "console/platform/devices.h"

class InputAfterOutput : public InputSource {
 public:
  InputAfterOutput(InputSource& source, OutputBuffer& output) : source_(source), output_(output) {}

  DeviceResult Read(char* buffer, std::size_t capacity) override {
    output_.SendHeldBlocks();
    if (output_.BlockWriteFailed()) return {0, output_.BlockWriteError()};
    return source_.Read(buffer, capacity);
  }

 private:
  InputSource& source_;
  OutputBuffer& output_;
};
