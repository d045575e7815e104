#include "console/output_buffer.h"

#include <algorithm>

bool OutputBuffer::Usable() {
  if (!opened_) {
    opened_ = true;
    const IoError error = sink_.Open();
    if (error.Failed()) {
      Fail(error);
    } else {
      terminal_ = sink_.IsTerminal();
      writable_ = true;
    }
  }
  return writable_;
}

// The first text of the run, one longer than SpillRoom, or one after a
// failure (which is dropped).
void OutputBuffer::AppendInParts(std::string_view text) {
  if (!Usable()) return;
  while (!text.empty() && writable_) {
    const std::size_t part = std::min(text.size(), SpillRoom);
    std::memcpy(buffer_ + used_, text.data(), part);
    Advance(part);
    text.remove_prefix(part);
  }
}

void OutputBuffer::AppendBlanksInParts(std::size_t count) {
  if (!Usable()) return;
  while (count > 0 && writable_) {
    const std::size_t part = std::min(count, SpillRoom);
    std::memset(buffer_ + used_, ' ', part);
    Advance(part);
    count -= part;
  }
}

void OutputBuffer::HandOverNow() {
  if (Usable() && terminal_ && used_ > 0) Send(used_);
}

void OutputBuffer::WriteOut() {
  if (used_ > 0 && writable_) Send(used_);
}

void OutputBuffer::SendFullBlock() {
  const std::size_t spilled = used_ - OutputBufferSize;
  used_ = OutputBufferSize;
  Send(OutputBufferSize);
  if (!writable_) return;
  std::memmove(buffer_, buffer_ + OutputBufferSize, spilled);
  used_ = spilled;
}

// Sends the first `count` bytes; the caller keeps any that follow them.
void OutputBuffer::Send(std::size_t count) {
  const DeviceResult result = sink_.Write(std::string_view(buffer_, count));
  used_ = 0;
  if (result.error.Failed()) Fail(result.error);
}

void OutputBuffer::Fail(IoError error) {
  pending_ = error;
  writable_ = false;
  used_ = 0;
}
