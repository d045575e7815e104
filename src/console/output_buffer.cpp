#include "console/output_buffer.h"

#include <algorithm>

bool OutputBuffer::OpenedAndWritable() {
  if (!opened_) {
    opened_ = true;
    const IoError error = sink_.Open();
    if (error.Failed()) {
      Fail(error);
    } else {
      terminal_ = sink_.IsTerminal();
      sendAt_ = terminal_ ? OutputBufferSize : HeldBlocksCapacity;
      writable_ = true;
    }
  }
  return writable_;
}

// The first text of the run, one longer than SpillRoom, or one after a
// failure (which is dropped).
void OutputBuffer::AppendInParts(std::string_view text) {
  if (!OpenedAndWritable()) return;
  while (!text.empty() && writable_) {
    const std::size_t part = std::min(text.size(), SpillRoom);
    std::memcpy(buffer_ + used_, text.data(), part);
    Advance(part);
    text.remove_prefix(part);
  }
}

void OutputBuffer::AppendManyBlanks(std::size_t count) {
  while (count > 0) {
    const std::size_t part = std::min(count, SpillRoom);
    Append(std::string_view(Blanks.data(), part));
    count -= part;
  }
}

void OutputBuffer::OpenAndSendIfTerminal() {
  if (OpenedAndWritable() && terminal_ && used_ > 0) SendBuffered();
}

void OutputBuffer::SendAll() {
  SendBlocksBeforeRead();
  if (used_ > 0 && writable_) SendBuffered();
}

// Sends the whole blocks before `end`, one write each, and moves what
// follows them to the front.
void OutputBuffer::SendWholeBlocks(std::size_t end) {
  const DeviceResult result = sink_.WriteBlocks(std::string_view(buffer_, end), OutputBufferSize);
  if (result.error.Failed()) {
    failedBlockWrite_ = result.error;
    Fail(result.error);
    return;
  }
  std::memmove(buffer_, buffer_ + end, used_ - end);
  used_ -= end;
  sent_ += end;
}

// Sends every byte the buffer holds in one write, and empties it.
void OutputBuffer::SendBuffered() {
  const DeviceResult result = sink_.Write(std::string_view(buffer_, used_));
  sent_ += used_;
  used_ = 0;
  if (result.error.Failed()) Fail(result.error);
}

void OutputBuffer::Fail(IoError error) {
  pending_ = error;
  writable_ = false;
  used_ = 0;
}
