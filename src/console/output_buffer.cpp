#include "console/output_buffer.h"

#include <algorithm>
#include <cstring>

bool OutputBuffer::Usable() {
  if (!opened_) {
    opened_ = true;
    const IoError error = sink_.Open();
    if (error.Failed()) {
      Fail(error);
    } else {
      terminal_ = sink_.IsTerminal();
    }
  }
  return !failed_;
}

void OutputBuffer::Append(std::string_view text) {
  if (!Usable()) return;
  while (!text.empty() && !failed_) {
    const std::size_t count = std::min(text.size(), OutputBufferSize - used_);
    std::memcpy(buffer_ + used_, text.data(), count);
    used_ += count;
    text.remove_prefix(count);
    if (used_ == OutputBufferSize) Send();
  }
}

void OutputBuffer::AppendBlanks(std::size_t count) {
  static constexpr char Blanks[OutputBufferSize] = {
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (count > 0 && !failed_) {
    const std::size_t part = std::min(count, OutputBufferSize);
    Append(std::string_view(Blanks, part));
    count -= part;
  }
}

void OutputBuffer::HandOver() {
  if (Usable() && terminal_) Send();
}

void OutputBuffer::WriteOut() {
  if (used_ > 0 && !failed_) Send();
}

void OutputBuffer::Send() {
  if (used_ == 0) return;
  const DeviceResult result = sink_.Write(std::string_view(buffer_, used_));
  if (result.error.Failed()) Fail(result.error);
  used_ = 0;
}

void OutputBuffer::Fail(IoError error) {
  pending_ = error;
  failed_ = true;
  used_ = 0;
}
