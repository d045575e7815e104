// In-memory devices for running the console in-process.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/devices.h"

// Gives its bytes in chunks of at most `chunk` bytes, then the end, or
// then `failure` (an errno value or DeviceNotOpen) on every later read.
class MemoryInput : public InputSource {
 public:
  explicit MemoryInput(std::string bytes, std::size_t chunk = 4096, int failure = 0)
      : bytes_(std::move(bytes)), chunk_(chunk), failure_(failure) {}

  DeviceResult Read(char* buffer, std::size_t capacity) override {
    ++reads;
    if (position_ == bytes_.size()) return {0, failure_};
    const std::size_t count = std::min({capacity, chunk_, bytes_.size() - position_});
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return {count, 0};
  }

  int reads = 0;

 private:
  std::string bytes_;
  std::size_t chunk_;
  int failure_;
  std::size_t position_ = 0;
};

// Records every write as it was handed over. `failAfter` writes succeed,
// then every write fails with `failure`; `openResult` is what Open gives.
class MemorySink : public OutputSink {
 public:
  explicit MemorySink(bool terminal = false) : terminal_(terminal) {}

  int Open() override {
    ++opens;
    return openResult;
  }
  bool IsTerminal() override { return terminal_; }
  DeviceResult Write(std::string_view text) override {
    if (writes.size() >= failAfter) return {0, failure};
    writes.emplace_back(text);
    return {text.size(), 0};
  }

  std::string Text() const {
    std::string all;
    for (const std::string& write : writes) all += write;
    return all;
  }

  std::vector<std::string> writes;
  int opens = 0;
  int openResult = 0;
  std::size_t failAfter = static_cast<std::size_t>(-1);
  int failure = 0;

 private:
  bool terminal_;
};
