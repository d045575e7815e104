// The standard input as a stream of 8-bit characters with a fixed buffer.
//
// Memory does not grow with the input: bytes are taken from the source a
// buffer at a time, and tokens are cut at their limit, the rest left for
// the next token. The input ends when the source gives no bytes, fails, or
// the next character is 0x1A; from then on every read meets the end at once.
// A failure of the source is recorded in the pending error (104 when it is
// not open at all) and ends the input.
//
// Example: on "  12 abc\n7", ReadToken gives "12"; SkipLine then discards
// " abc\n", and the next ReadToken gives "7".
#pragma once

#include <cstddef>

#include "console/io_error.h"
#include "console/platform/devices.h"

// A pipe's whole default capacity in one read.
inline constexpr std::size_t InputBufferSize = 65536;

// The character that ends the input wherever it stands (Ctrl-Z).
inline constexpr unsigned char EndOfInputMark = 0x1A;

// 0x00-0x20 but the end-of-input mark: blank, tab, CR, LF and the other
// control characters.
constexpr bool IsSeparator(unsigned char c) { return c <= 0x20 && c != EndOfInputMark; }

class InputReader {
 public:
  InputReader(InputSource& source, IoError& pending) : source_(source), pending_(pending) {}

  // Skips separators, empty lines included, then copies the token, every
  // character up to the next separator or the end, at most `limit` of
  // them, into `out`. Returns its length: 0 when the input ended first.
  // The separator after the token stays in the input.
  std::size_t ReadToken(std::size_t limit, char* out);

  // Discards characters up to and including the next line feed. A carriage
  // return is an ordinary character.
  void SkipLine();

 private:
  // Skips separators up to the next token character: false when the input
  // ended first.
  bool SkipSeparators();
  // Refills the empty buffer from the source: false when that ended the
  // input instead.
  bool Fill();

  InputSource& source_;
  IoError& pending_;
  char buffer_[InputBufferSize];
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool ended_ = false;
};
