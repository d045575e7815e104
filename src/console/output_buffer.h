// Standard output's 128-byte buffer.
//
// Text collects here and leaves in blocks of exactly 128 bytes, one write
// each. On a terminal a block leaves as soon as it fills, and HandOver also
// sends what is there at once, so every prompt shows before the read that
// follows it; elsewhere only WriteOut (the end of the run, or before a
// failure report) sends a shorter block.
//
// On a file or a pipe, filled blocks are held back, up to HeldCapacity
// bytes of them, and then leave one after another: a pipe's reader is then
// woken once for a run of blocks instead of once for every block (on a long
// session, a wake-up for every block costs the program a fifth more CPU
// time). The writes are the same, in the same order; SendHeldBlocks sends
// them before every read of the input device (see input_after_output.h),
// so that whoever drives the program has, while it waits, every block it
// would have had otherwise.
//
// The sink is opened at the first use: a sink that is not open records 105.
// A failed write records its error and drops all further output, so the
// failure report that follows does not try again; a filled block's failed
// write also goes to the run's FirstFailure, which makes it the failure
// the run ends with (first_failure.h).
//
// Example: on a pipe, 100 bytes and then 50 more make one block of 128
// bytes, which leaves by one write at the next read of the device or at
// WriteOut; the last 22 wait for more text or for WriteOut.
//
// Appending is the program's most frequent operation (a trace line is eight
// appends), so its usual case is one copy and one comparison, inline: past
// the block being filled there is room for a whole text of up to SpillRoom
// bytes, which is copied in at once; what spilled over begins the next block.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "console/first_failure.h"
#include "console/io_error.h"
#include "console/platform/devices.h"

inline constexpr std::size_t OutputBufferSize = 128;
// Filled blocks held back on a file or a pipe: a Linux pipe's default
// capacity.
inline constexpr std::size_t HeldCapacity = 512 * OutputBufferSize;

class OutputBuffer {
 public:
  OutputBuffer(OutputSink& sink, IoError& pending, FirstFailure& firstFailure)
      : sink_(sink), pending_(pending), firstFailure_(firstFailure) {}

  void Append(std::string_view text) {
    if (writable_ && text.size() <= SpillRoom) [[likely]] {
      CopyShort(buffer_ + used_, text.data(), text.size());
      Advance(text.size());
    } else {
      AppendInParts(text);
    }
  }

  void AppendBlanks(std::size_t count) {
    if (writable_ && count <= ShortText) [[likely]] {
      // A whole run of blanks: those past `count` lie in the spill room and
      // are overwritten by the next text.
      std::memset(buffer_ + used_, ' ', ShortText);
      Advance(count);
    } else if (writable_ && count <= SpillRoom) {
      std::memset(buffer_ + used_, ' ', count);
      Advance(count);
    } else {
      AppendBlanksInParts(count);
    }
  }

  // Sends the pending bytes now when the sink is a terminal.
  void HandOver() {
    if (!opened_ || terminal_) HandOverNow();
  }

  // Sends the filled blocks held back, one write each: before every read.
  void SendHeldBlocks() {
    if (blockEnd_ > OutputBufferSize && writable_) SendBlocks(blockEnd_ - OutputBufferSize);
  }

  // Sends every pending byte.
  void WriteOut();

 private:
  // The longest text that Append copies in one piece.
  static constexpr std::size_t SpillRoom = OutputBufferSize;
  // Texts up to this long (every number form and almost every literal) are
  // copied with two overlapping moves of fixed size instead of a call. The
  // moves are the compiler's builtin: the memcpy of fortified headers
  // (_FORTIFY_SOURCE) is a wrapper that makes Append too big to inline.
  static constexpr std::size_t ShortText = 32;

  static void CopyShort(char* to, const char* from, std::size_t count) {
    if (count > ShortText) {
      std::memcpy(to, from, count);
    } else if (count >= 16) {
      __builtin_memcpy(to, from, 16);
      __builtin_memcpy(to + count - 16, from + count - 16, 16);
    } else if (count >= 8) {
      __builtin_memcpy(to, from, 8);
      __builtin_memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
      __builtin_memcpy(to, from, 4);
      __builtin_memcpy(to + count - 4, from + count - 4, 4);
    } else {
      for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
    }
  }

  // Counts the bytes just copied in; a filled block is held or leaves.
  void Advance(std::size_t count) {
    used_ += count;
    if (used_ >= blockEnd_) CompleteBlock();
  }

  void AppendInParts(std::string_view text);
  void AppendBlanksInParts(std::size_t count);
  void HandOverNow();
  void CompleteBlock();
  void SendBlocks(std::size_t end);
  bool Usable();
  void Send(std::size_t count);
  void Fail(IoError error);

  OutputSink& sink_;
  IoError& pending_;
  FirstFailure& firstFailure_;
  // The filled blocks held back, the block being filled, then the room a
  // text may spill into. Between calls used_ < blockEnd_: the bytes before
  // blockEnd_ - OutputBufferSize are whole blocks, never more than
  // HeldCapacity of them, and none at all on a terminal.
  char buffer_[HeldCapacity + SpillRoom];
  std::size_t used_ = 0;
  std::size_t blockEnd_ = OutputBufferSize;
  bool opened_ = false;
  bool terminal_ = false;
  // Opened and not failed: the only state in which text is kept.
  bool writable_ = false;
};
