#include "console/output_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

bool OutputBuffer::Usable() {
  if (!opened_) {
    opened_ = true;
    if (sink_.Open() != 0) {
      Fail(DeviceNotOpen);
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
  if (result.error != 0) {
    Fail(result.error);
  } else if (result.bytes != used_) {
    Fail(EIO);
  }
  used_ = 0;
}

void OutputBuffer::Fail(int error) {
  pending_ = error == DeviceNotOpen ? OutputNotOpen : IoErrorFromErrno(error);
  failed_ = true;
  used_ = 0;
}
