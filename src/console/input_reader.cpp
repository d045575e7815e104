#include "console/input_reader.h"

#include <algorithm>

namespace {

// Every character from 0x21 up; 0x1A is neither this nor a separator.
bool IsTokenCharacter(char c) { return static_cast<unsigned char>(c) > 0x20; }

}  // namespace

// The buffer is scanned in place, a run of characters at a time; the source
// is asked for more only when the scan reaches the end of what it gave.
std::size_t InputReader::ReadToken(std::size_t limit, char* out) {
  if (!SkipSeparators()) return 0;
  std::size_t length = 0;
  // Nothing is looked at beyond the limit: on a console that could wait
  // for another line that the token does not need.
  while (length < limit) {
    if (position_ == length_ && !Fill()) break;
    const char* run = buffer_ + position_;
    const std::size_t available = std::min(length_ - position_, limit - length);
    // Tokens are a few characters long: each is copied as it is scanned.
    char* to = out + length;
    std::size_t taken = 0;
    for (; taken < available && IsTokenCharacter(run[taken]); ++taken) to[taken] = run[taken];
    length += taken;
    position_ += taken;
    if (taken < available) {
      // A separator, which stays in the input, or the end mark.
      if (static_cast<unsigned char>(buffer_[position_]) == EndOfInputMark) ended_ = true;
      break;
    }
  }
  return length;
}

void InputReader::SkipLine() {
  while (!ended_) {
    if (position_ == length_ && !Fill()) return;
    while (position_ < length_) {
      const char next = buffer_[position_];
      if (static_cast<unsigned char>(next) == EndOfInputMark) {
        ended_ = true;
        return;
      }
      ++position_;
      if (next == '\n') return;
    }
  }
}

bool InputReader::SkipSeparators() {
  while (!ended_) {
    if (position_ == length_ && !Fill()) return false;
    while (position_ < length_ && IsSeparator(static_cast<unsigned char>(buffer_[position_]))) ++position_;
    if (position_ < length_) {
      if (static_cast<unsigned char>(buffer_[position_]) != EndOfInputMark) return true;
      ended_ = true;
    }
  }
  return false;
}

bool InputReader::Fill() {
  const DeviceResult result = source_.Read(buffer_, InputBufferSize);
  // A failure ends the input even if it came with bytes: what the source
  // says about them can no longer be trusted.
  if (result.error.Failed()) {
    pending_ = result.error;
    ended_ = true;
    return false;
  }
  if (result.bytes == 0) {
    ended_ = true;
    return false;
  }
  position_ = 0;
  length_ = std::min(result.bytes, InputBufferSize);  // never trust a count beyond the buffer
  return true;
}
