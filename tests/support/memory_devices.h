// In-memory devices for running the console in-process: the one set that
// the tests, the fuzz targets and the benchmarks plug in.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform/devices.h"

// Gives its bytes in chunks of at most `chunk` bytes, then the end, or
// then `failure` (InputNotOpen, or any IoError) on every later read.
class MemoryInput : public InputSource {
 public:
  explicit MemoryInput(std::string bytes, std::size_t chunk = 4096, IoError failure = NoIoError)
      : bytes_(std::move(bytes)), chunk_(chunk), failure_(failure) {}

  DeviceResult Read(char* buffer, std::size_t capacity) override {
    ++reads;
    if (position_ == bytes_.size()) return {0, failure_};
    const std::size_t count = std::min({capacity, chunk_, bytes_.size() - position_});
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return {count, NoIoError};
  }

  int reads = 0;

 private:
  std::string bytes_;
  std::size_t chunk_;
  IoError failure_;
  std::size_t position_ = 0;
};

// Counts every byte written and, unless `keepsWrites` is off (a fuzz run
// whose memory must not grow with the output), records each write as it
// was handed over. `failAfter` writes succeed, then every write fails with
// `failure`; `openResult` is what Open gives.
class MemorySink : public OutputSink {
 public:
  explicit MemorySink(bool terminal = false, bool keepsWrites = true)
      : terminal_(terminal), keepsWrites_(keepsWrites) {}

  IoError Open() override {
    ++opens;
    return openResult;
  }
  bool IsTerminal() override { return terminal_; }
  DeviceResult Write(std::string_view text) override {
    if (writeCount >= failAfter) return {0, failure};
    ++writeCount;
    bytes += text.size();
    if (keepsWrites_) writes.emplace_back(text);
    return {text.size(), NoIoError};
  }

  std::string Text() const {
    std::string all;
    for (const std::string& write : writes) all += write;
    return all;
  }

  std::vector<std::string> writes;
  std::size_t writeCount = 0;
  std::size_t bytes = 0;
  int opens = 0;
  IoError openResult = NoIoError;
  std::size_t failAfter = static_cast<std::size_t>(-1);
  IoError failure = NoIoError;

 private:
  bool terminal_;
  bool keepsWrites_;
};
