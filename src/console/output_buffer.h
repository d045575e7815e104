// Standard output's 128-byte buffer.
//
// Text collects here and leaves in blocks of exactly 128 bytes whenever the
// buffer fills. On a terminal HandOver also sends what is there at once, so
// every prompt shows before the read that follows it; elsewhere only WriteOut
// (the end of the run, or before a failure report) sends a shorter block.
// The sink is opened at the first use: a sink that is not open records 105.
// A failed write records its error and drops all further output, so the
// failure report that follows does not try again.
//
// Example: on a pipe, 100 bytes and then 50 more leave as one write of 128
// bytes; the last 22 wait for the next text or for WriteOut.
//
// Appending is the program's most frequent operation (a trace line is eight
// appends), so its usual case is one copy and one comparison, inline: past
// the 128 bytes of the block there is room for a whole text of up to
// SpillRoom bytes, which is copied in at once; once the block is full it
// leaves, and what spilled over moves to the front.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "console/io_error.h"
#include "console/platform/devices.h"

inline constexpr std::size_t OutputBufferSize = 128;

class OutputBuffer {
 public:
  OutputBuffer(OutputSink& sink, IoError& pending) : sink_(sink), pending_(pending) {}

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

  // Sends every pending byte.
  void WriteOut();

 private:
  // The longest text that Append copies in one piece.
  static constexpr std::size_t SpillRoom = OutputBufferSize;
  // Texts up to this long (every number form and almost every literal) are
  // copied with two overlapping moves of fixed size instead of a call.
  static constexpr std::size_t ShortText = 32;

  static void CopyShort(char* to, const char* from, std::size_t count) {
    if (count > ShortText) {
      std::memcpy(to, from, count);
    } else if (count >= 16) {
      std::memcpy(to, from, 16);
      std::memcpy(to + count - 16, from + count - 16, 16);
    } else if (count >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + count - 4, from + count - 4, 4);
    } else {
      for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
    }
  }

  // Counts the bytes just copied in; a full block leaves at once.
  void Advance(std::size_t count) {
    used_ += count;
    if (used_ >= OutputBufferSize) SendFullBlock();
  }

  void AppendInParts(std::string_view text);
  void AppendBlanksInParts(std::size_t count);
  void HandOverNow();
  void SendFullBlock();
  bool Usable();
  void Send(std::size_t count);
  void Fail(IoError error);

  OutputSink& sink_;
  IoError& pending_;
  // The block, then the room a text may spill into; fewer than
  // OutputBufferSize bytes are pending between calls.
  char buffer_[OutputBufferSize + SpillRoom];
  std::size_t used_ = 0;
  bool opened_ = false;
  bool terminal_ = false;
  // Opened and not failed: the only state in which text is kept.
  bool writable_ = false;
};
