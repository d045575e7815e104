// When standard output's bytes leave (output_buffer.h): to a terminal, to
// a file or a pipe, before each read, and on failure, seen through the
// console operations over memory devices that record every write.
#include "console/output_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "support/case_name.h"
#include "support/console_run.h"
#include "support/dialogue_texts.h"

namespace {

TEST(OutputBuffering, NotATerminalWritesOnlyFull128ByteBlocksUntilTheEnd) {
  const ConsoleRun run = RunOnConsole("", [] {
    for (int line = 0; line < 20; ++line) {
      WriteText(CountPrompt);
      FlushOutput();
      WriteInteger(line, 3);
      WriteLineEnd();
    }
  });
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.output.size(), 20u * 25u);
  ASSERT_EQ(run.writes.size(), 4u);
  for (std::size_t i = 0; i + 1 < run.writes.size(); ++i) EXPECT_EQ(run.writes[i].size(), 128u) << i;
  EXPECT_EQ(run.writes.back().size(), 500u - 3u * 128u);
}

// With no read to send them, filled blocks are held until HeldBlocksCapacity
// bytes of them are: then they all leave, one write each, the moment the
// last of them fills.
TEST(OutputBuffering, NotATerminalHoldsFilledBlocksUpToTheHeldRoom) {
  constexpr std::size_t Statement = 100;
  ConsoleRig rig;
  std::vector<std::size_t> writesAfterStatements;
  const ConsoleRun run = rig.Run([&] {
    for (std::size_t written = 0; written < HeldBlocksCapacity + 1000; written += Statement) {
      WriteText(std::string(Statement, 'z'));
      FlushOutput();
      writesAfterStatements.push_back(rig.output.writes.size());
    }
  });
  ASSERT_EQ(run.status, 0);
  for (std::size_t index = 0; index < writesAfterStatements.size(); ++index) {
    const std::size_t written = (index + 1) * Statement;
    EXPECT_EQ(writesAfterStatements[index], written >= HeldBlocksCapacity ? HeldBlocksCapacity / 128 : 0u)
        << written << " bytes";
  }
}

TEST(OutputBuffering, TerminalHandsOverAtEveryFlushAndLineEnd) {
  const ConsoleRun run = RunOnConsole(
      "",
      [] {
        WriteText(CountPrompt);
        FlushOutput();
        WriteText(FirstCoefficientPrompt);
        WriteText(ConstantPrompt);
        FlushOutput();
        WriteInteger(7, 3);
        WriteLineEnd();
      },
      /*terminal=*/true);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.writes,
            (std::vector<std::string>{std::string(CountPrompt),
                                      std::string(FirstCoefficientPrompt) + std::string(ConstantPrompt), "  7\r\n"}));
}

TEST(OutputBuffering, TerminalStillSendsFullBlocksWithinALongStatement) {
  const ConsoleRun run = RunOnConsole(
      "",
      [] {
        WriteText(std::string(300, 'x'));
        FlushOutput();
      },
      true);
  ASSERT_EQ(run.writes.size(), 3u);
  EXPECT_EQ(run.writes[0].size(), 128u);
  EXPECT_EQ(run.writes[1].size(), 128u);
  EXPECT_EQ(run.writes[2].size(), 44u);
}

TEST(OutputBuffering, ReadingNeverFlushes) {
  ConsoleRig rig("5\n");
  const ConsoleRun run = rig.Run([] {
    WriteText("prompt");
    FlushOutput();
    ReadInteger();
    CheckIo();
    WriteText("after");
    FlushOutput();
  });
  EXPECT_EQ(run.writes, (std::vector<std::string>{"promptafter"}));
}

TEST(OutputBuffering, WideFieldsArePaddedWholeAcrossBlocks) {
  const ConsoleRun run = RunOnConsole("", [] {
    WriteInteger(-12, 300);
    WriteLineEnd();
  });
  EXPECT_EQ(run.output, std::string(297, ' ') + "-12\r\n");
}

// Texts and runs of blanks of each length the buffer copies in its own way
// (short ones in fixed-size moves, up to a block at once, longer ones in
// parts), from every place in the block: the bytes arrive whole and in
// order, in blocks of 128.
TEST(OutputBuffering, EveryLengthArrivesWholeFromEveryPlaceInTheBlock) {
  const std::size_t lengths[] = {0, 1, 3, 4, 7, 8, 15, 16, 31, 32, 33, 127, 128, 129, 300};
  for (std::size_t offset = 0; offset < OutputBufferSize; ++offset) {
    for (const std::size_t length : lengths) {
      std::string text(length, ' ');
      for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
      const ConsoleRun run = RunOnConsole("", [&] {
        WriteText(std::string(offset, 'x'));
        WriteText(text);
        WriteInteger(7, static_cast<std::int32_t>(length + 1));  // `length` blanks, then 7
        WriteLineEnd();
      });
      const std::string expected = std::string(offset, 'x') + text + std::string(length, ' ') + "7\r\n";
      ASSERT_EQ(run.output, expected) << "offset " << offset << ", length " << length;
      for (std::size_t i = 0; i + 1 < run.writes.size(); ++i) {
        ASSERT_EQ(run.writes[i].size(), OutputBufferSize) << "offset " << offset << ", length " << length;
      }
    }
  }
}

// Notes, at every read of the input, how much standard output has received.
class InputWatchingOutput : public InputSource {
 public:
  InputWatchingOutput(std::string bytes, const MemorySink& output) : input_(std::move(bytes), 2), output_(output) {}

  DeviceResult Read(char* buffer, std::size_t capacity) override {
    outputAtReads.push_back(output_.bytes);
    return input_.Read(buffer, capacity);
  }

  std::vector<std::size_t> outputAtReads;

 private:
  MemoryInput input_;
  const MemorySink& output_;
};

// On a pipe filled blocks may be held back, but whenever the program reads,
// every whole block of what it wrote before has gone out, in 128-byte
// writes; far more than a pipe holds, written without a read, arrives
// whole and in order too.
TEST(OutputBuffering, BeforeEveryReadEveryFilledBlockHasGoneOut) {
  std::string longText(200000, ' ');
  for (std::size_t i = 0; i < longText.size(); ++i) longText[i] = static_cast<char>('a' + i % 23);
  MemorySink output;
  MemorySink error;
  InputWatchingOutput input("5\n6\n7\n", output);
  const int status = RunConsoleProgram({input, output, error, "gauss-seidel"}, [&longText] {
    WriteText(std::string(300, 'x'));  // 2 blocks and 44 bytes
    FlushOutput();
    ReadInteger();
    CheckIo();
    WriteText(std::string(100, 'y'));  // 400 bytes: 3 blocks and 16
    FlushOutput();
    ReadInteger();
    CheckIo();
    WriteText(longText);  // 200400 bytes: 1565 blocks and 80
    FlushOutput();
    ReadInteger();
    CheckIo();
  });
  ASSERT_EQ(status, 0);
  EXPECT_EQ(input.outputAtReads, (std::vector<std::size_t>{256, 384, 1565 * 128}));
  EXPECT_EQ(output.Text(), std::string(300, 'x') + std::string(100, 'y') + longText);
  for (std::size_t i = 0; i + 1 < output.writes.size(); ++i) ASSERT_EQ(output.writes[i].size(), 128u) << i;
}

// A block the program filled and whose write fails ends the run with that
// write's error, as if the write had been made the moment the block filled:
// whatever came after it (a fault, an invalid token, a read) is never
// reached. Only text that never filled a block gives way to a later fault.
// On a terminal every write statement hands its text over at once, and a
// failed hand-over ends the run at that statement.
struct FailedBlockCase {
  const char* name;
  std::size_t written;  // bytes written before the body's second part
  void (*after)();      // what the program does next
  const char* className;
  const char* message;
  int inputReads;
  bool terminal = false;
};

void PrintTo(const FailedBlockCase& c, std::ostream* out) { *out << c.name; }

class FailedBlockWrites : public testing::TestWithParam<FailedBlockCase> {};

TEST_P(FailedBlockWrites, EndTheRunBeforeWhatFollows) {
  const FailedBlockCase& c = GetParam();
  ConsoleRig rig("1 x\n2\n", c.terminal, 4);  // "1 x\n" in the first read
  rig.output.failAfter = 0;
  rig.output.failure = SystemIoError(32);
  const ConsoleRun run = rig.Run([&c] {
    ReadInteger();
    CheckIo();
    WriteText(std::string(c.written, 'x'));
    FlushOutput();
    c.after();
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport(c.className, c.message));
  EXPECT_EQ(rig.input.reads, c.inputReads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedBlockWrites,
    testing::Values(
        // The token "x" is already in the reader's buffer: no read is needed.
        FailedBlockCase{"ThenAnInvalidToken", 300,
                        [] {
                          ReadInteger();
                          CheckIo();
                        },
                        "EInOutError", "I/O error 32.", 1},
        FailedBlockCase{"ThenAFloatFault", 300, [] { (Extended(1.0) / Extended(0.0)).ToDouble(); }, "EInOutError",
                        "I/O error 32.", 1},
        // The next read would need the input again: it is not made.
        FailedBlockCase{"ThenARead", 300,
                        [] {
                          ReadInteger();
                          ReadInteger();
                          CheckIo();
                        },
                        "EInOutError", "I/O error 32.", 1},
        FailedBlockCase{"ThenTheNormalEnd", 300, [] {}, "EInOutError", "I/O error 32.", 1},
        // No block filled: the fault comes first, the write at the report fails unseen.
        FailedBlockCase{"NoBlockThenAFloatFault", 100, [] { (Extended(1.0) / Extended(0.0)).ToDouble(); },
                        "EZeroDivide", "Floating point division by zero.", 1},
        FailedBlockCase{"OnATerminalThenAFloatFault", 100, [] { (Extended(1.0) / Extended(0.0)).ToDouble(); },
                        "EInOutError", "I/O error 32.", 1, true},
        FailedBlockCase{"OnATerminalThenARead", 100,
                        [] {
                          ReadInteger();
                          ReadInteger();
                          CheckIo();
                        },
                        "EInOutError", "I/O error 32.", 1, true}),
    CaseName());

// The read that meets the failed block may come in the middle of a token:
// the part already taken is no answer the user gave, and whatever it would
// read as (here "-", an invalid number) must not take the place of the
// write's error, which the run met first.
TEST(FailedBlockWrites, EndTheRunWithTheWriteErrorWhenTheReadCutsAToken) {
  ConsoleRig rig("1 -5\n", false, 3);  // "1 -" in the first read, "5\n" in the next
  rig.output.failAfter = 0;
  rig.output.failure = SystemIoError(32);
  const ConsoleRun run = rig.Run([] {
    ReadInteger();
    CheckIo();
    WriteText(std::string(300, 'x'));
    FlushOutput();
    ReadInteger();
    CheckIo();
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport("EInOutError", "I/O error 32."));
  EXPECT_EQ(rig.input.reads, 1);
}

}  // namespace
