// Standard output's 128-byte buffer: the one place that decides when bytes
// leave for the device.
//
// Text collects in blocks of exactly 128 bytes, and bytes leave only at
// these moments, each block in a write of its own:
//
// - To a terminal: a block as soon as it fills, and at the end of every
//   write statement (FlushOutput and WriteLineEnd call SendIfTerminal) all
//   that has collected, in one write, so that every prompt shows before
//   the read that follows it.
// - To a file or a pipe: whole blocks only. A filled block is held back
//   until the next read of standard input, or until HeldBlocksCapacity
//   bytes of blocks are held, and the held blocks then leave one after
//   another: a pipe's reader is woken for a run of blocks rather than for
//   each one.
// - Before every read of standard input (InputAfterOutput, below): the held
//   blocks. Whoever reads the output has, whenever the program waits for
//   input, every whole block it has written, as if each had left the moment
//   it filled.
// - At the end of the run, and before a failure report (SendAll): the held
//   blocks, then what is left, the last and shorter block, in one write.
// - On failure: the device is opened at the first use, and one that cannot
//   be opened records 105; a failed write records its error. Either makes
//   the pending I/O error, and from then on nothing is kept or written, so
//   the failure report that follows does not try again. A held block whose
//   write fails failed, to anyone outside, the moment it filled, before
//   anything the run met after it: no read of the input is made after it
//   (the read gives that write's error instead), and the failure report
//   names that error, whatever was raised later (ReportedFault). On a pipe
//   whose reader has gone, a block of the trace fails with error 32, and
//   if the sweeps then overflow the report still reads "I/O error 32.".
//
// Example, to a pipe: 100 bytes of prompts and then 50 more fill one block
// of 128 bytes, which leaves in one write at the next read or at the end;
// the last 22 bytes wait for more text or for the end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/io_error.h"
#include "console/platform/devices.h"
#include "model/fault.h"

inline constexpr std::size_t OutputBufferSize = 128;
// The most bytes of filled blocks held back for a file or a pipe: a Linux
// pipe's default capacity.
inline constexpr std::size_t HeldBlocksCapacity = 512 * OutputBufferSize;

class OutputBuffer {
 public:
  OutputBuffer(OutputSink& sink, IoError& pending) : sink_(sink), pending_(pending) {}

  // Appending is the program's most frequent operation, eight times in a
  // trace line, so its usual case is one copy and one comparison, inline:
  // past the block being filled there is room for a whole text of up to
  // SpillRoom bytes, which is copied in at once; what spilled over begins
  // the next block.
  void Append(std::string_view text) {
    if (writable_ && text.size() <= SpillRoom) [[likely]] {
      CopyShort(buffer_ + used_, text.data(), text.size());
      Advance(text.size());
    } else {
      AppendInParts(text);
    }
  }

  // A text made in place by `make`, called with where the text begins; it
  // returns the end of what it made, and may store up to MadeTextRoom bytes
  // from the beginning. The usual case makes it straight into the block
  // being filled, with no copy.
  template <class Make>
  void AppendMade(Make make) {
    if (writable_) [[likely]] {
      char* const begin = buffer_ + used_;
      Advance(static_cast<std::size_t>(make(begin) - begin));
    } else {
      char text[MadeTextRoom];
      AppendInParts(std::string_view(text, static_cast<std::size_t>(make(text) - text)));
    }
  }

  // `count` blanks, the padding of a number's field.
  void AppendBlanks(std::size_t count) {
    if (count <= SpillRoom) [[likely]] {
      Append(std::string_view(Blanks.data(), count));
    } else {
      AppendManyBlanks(count);
    }
  }

  // The end of a write statement: to a terminal, what has collected leaves
  // now. The device is opened here if nothing has opened it yet.
  void SendIfTerminal() {
    if (!opened_ || terminal_) OpenAndSendIfTerminal();
  }

  // Sends the filled blocks held back, one write each: InputAfterOutput
  // calls this before every read.
  void SendBlocksBeforeRead() {
    const std::size_t wholeBlocks = used_ - used_ % OutputBufferSize;
    if (wholeBlocks > 0 && writable_) SendWholeBlocks(wholeBlocks);
  }

  // Sends every byte not yet sent: the held blocks, then the rest in one
  // write. At the end of the run and before the failure report.
  void SendAll();

  // True where text leaves only in whole blocks, a file or a pipe, and the
  // buffer keeps text: what is appended now leaves no sooner than text
  // appended a little later, as long as it precedes the next read.
  bool SendsWholeBlocksOnly() const { return writable_ && !terminal_; }

  // How many bytes the run has written to standard output: those sent and
  // those still kept. The next byte written stands at this place in what
  // the device receives, once it is sent.
  std::uint64_t Written() const { return sent_ + used_; }

  // The error of the write of a filled block that failed, or NoIoError.
  IoError FailedBlockWrite() const { return failedBlockWrite_; }

  // The fault the failure report names when `raised` ended the run: the
  // failed write of a block, which came first, or else `raised`.
  Fault ReportedFault(const Fault& raised) const {
    return failedBlockWrite_.Failed() ? IoFault(failedBlockWrite_, raised.codeAddress) : raised;
  }

  // The room AppendMade gives a text: what lies past the block being filled.
  static constexpr std::size_t MadeTextRoom = OutputBufferSize;

 private:
  // The longest text that Append copies in one piece.
  static constexpr std::size_t SpillRoom = OutputBufferSize;
  static_assert(MadeTextRoom <= SpillRoom, "a text made in place stays within the room past the block");
  // Texts up to this long (every number form, a trace line and almost every
  // literal) are copied with two overlapping moves of fixed size instead of
  // a call. The moves are the compiler's builtin: the memcpy of fortified
  // headers (_FORTIFY_SOURCE) is a wrapper that makes Append too big to
  // inline.
  static constexpr std::size_t ShortText = 64;
  static constexpr std::array<char, SpillRoom> Blanks = [] {
    std::array<char, SpillRoom> blanks{};
    blanks.fill(' ');
    return blanks;
  }();

  static void CopyShort(char* to, const char* from, std::size_t count) {
    if (count > ShortText) {
      std::memcpy(to, from, count);
    } else if (count >= 32) {
      __builtin_memcpy(to, from, 32);
      __builtin_memcpy(to + count - 32, from + count - 32, 32);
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

  // Counts the bytes just copied in; blocks leave once the fill reaches
  // sendAt_.
  void Advance(std::size_t count) {
    used_ += count;
    if (used_ >= sendAt_) SendWholeBlocks(sendAt_);
  }

  void AppendInParts(std::string_view text);
  void AppendManyBlanks(std::size_t count);
  void OpenAndSendIfTerminal();
  void SendWholeBlocks(std::size_t end);
  bool OpenedAndWritable();
  void SendBuffered();
  void Fail(IoError error);

  OutputSink& sink_;
  IoError& pending_;
  IoError failedBlockWrite_;
  // The filled blocks held back, the block being filled, then the room a
  // text may spill into. Between calls used_ < sendAt_: the whole blocks
  // before used_ are held (none on a terminal), and they leave together
  // when a text fills the block that ends at sendAt_. That is the first
  // block on a terminal, which so leaves the moment it fills, and the last
  // of HeldBlocksCapacity bytes of blocks on a file or a pipe: one check
  // per text, not one per block.
  char buffer_[HeldBlocksCapacity + SpillRoom];
  std::size_t used_ = 0;
  std::size_t sendAt_ = OutputBufferSize;
  // The bytes sent so far.
  std::uint64_t sent_ = 0;
  bool opened_ = false;
  bool terminal_ = false;
  // Opened and not failed: the only state in which text is kept.
  bool writable_ = false;
};

// Standard input as the console reads it: before every read of the device
// the held blocks of output leave. Once the write of a block has failed, no
// read is made: the read gives that write's error, and the run ends with
// it, before input it would never have reached.
//
// Example, to a pipe: after 300 bytes of prompts the first read writes two
// blocks of 128 bytes, then reads; the last 44 bytes wait.
class InputAfterOutput : public InputSource {
 public:
  InputAfterOutput(InputSource& source, OutputBuffer& output) : source_(source), output_(output) {}

  DeviceResult Read(char* buffer, std::size_t capacity) override {
    output_.SendBlocksBeforeRead();
    const IoError failedWrite = output_.FailedBlockWrite();
    if (failedWrite.Failed()) return {0, failedWrite};
    return source_.Read(buffer, capacity);
  }

 private:
  InputSource& source_;
  OutputBuffer& output_;
};
