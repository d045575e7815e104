#include "console/input_reader.h"

#include <algorithm>

namespace {

constexpr unsigned char EndOfInputMark = 0x1A;  // Ctrl-Z
constexpr int EndOfInput = -1;

}  // namespace

std::size_t InputReader::ReadToken(std::size_t limit, char* out) {
  int next = Peek();
  while (next != EndOfInput && IsSeparator(static_cast<unsigned char>(next))) {
    ++position_;
    next = Peek();
  }
  std::size_t length = 0;
  // Nothing is looked at beyond the limit: on a console that could wait
  // for another line that the token does not need.
  while (length < limit) {
    next = Peek();
    if (next == EndOfInput || IsSeparator(static_cast<unsigned char>(next))) break;
    out[length++] = static_cast<char>(next);
    ++position_;
  }
  return length;
}

void InputReader::SkipLine() {
  for (int next = Peek(); next != EndOfInput; next = Peek()) {
    ++position_;
    if (next == '\n') return;
  }
}

int InputReader::Peek() {
  if (ended_) return EndOfInput;
  if (position_ == length_) Fill();
  if (ended_) return EndOfInput;
  const unsigned char next = static_cast<unsigned char>(buffer_[position_]);
  if (next == EndOfInputMark) {
    ended_ = true;
    return EndOfInput;
  }
  return next;
}

// Refills the empty buffer from the source, or ends the input for good.
void InputReader::Fill() {
  const DeviceResult result = source_.Read(buffer_, InputBufferSize);
  // A failure ends the input even if it came with bytes: what the source
  // says about them can no longer be trusted.
  if (result.error.Failed()) {
    pending_ = result.error;
    ended_ = true;
    return;
  }
  if (result.bytes == 0) {
    ended_ = true;
    return;
  }
  position_ = 0;
  length_ = std::min(result.bytes, InputBufferSize);  // never trust a count beyond the buffer
}
