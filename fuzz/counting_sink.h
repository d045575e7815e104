// An output sink that only counts, so that a fuzz run's memory does not
// grow with the program's output.
#pragma once

#include <cstddef>

#include "console/devices.h"

class CountingSink : public OutputSink {
 public:
  int Open() override { return 0; }
  bool IsTerminal() override { return terminal; }
  DeviceResult Write(std::string_view text) override {
    bytes += text.size();
    return {text.size(), 0};
  }

  bool terminal = false;
  std::size_t bytes = 0;
};

class BytesInput : public InputSource {
 public:
  BytesInput(const char* data, std::size_t size) : data_(data), size_(size) {}
  DeviceResult Read(char* buffer, std::size_t capacity) override {
    const std::size_t count = capacity < size_ ? capacity : size_;
    for (std::size_t i = 0; i < count; ++i) buffer[i] = data_[i];
    data_ += count;
    size_ -= count;
    return {count, 0};
  }

 private:
  const char* data_;
  std::size_t size_;
};

// Stops the run at once when a property fails, with a message naming it.
[[noreturn]] void PropertyFailed(const char* property);
