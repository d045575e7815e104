/*
 * Runs InputReader over inputs held in memory and checks how it cuts them into tokens, skips lines
 * and ends. The helpers read through ReadToken, where an empty token stands for the end of the
 * input. Most tables are repeated for several chunk sizes, since the result must not depend on
 * where the source's reads break the text. A source that fails leaves its error in the pending
 * IoError given to the reader, and to the reader that is an end like any other.
 */
#include "console/input_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "console/numbers/integer_token.h"
#include "console/numbers/real_token.h"
#include "support/memory_devices.h"

namespace {

using namespace std::string_literals;

// Chunk sizes that put buffer boundaries everywhere, and one that does not.
constexpr std::size_t ChunkSizes[] = {1, 2, 3, 7, 4096};

// The buffer holds RealTokenLimit characters, so limit must not be larger than that.
std::string ReadOneToken(InputReader& reader, std::size_t limit) {
  char token[RealTokenLimit];
  // ReadToken fills the buffer and returns the length; the string copies the characters only after
  // that call is complete.
  return std::string(token, reader.ReadToken(limit, token));
}

// Every token up to the end of the input.
std::vector<std::string> ReadAllTokens(InputReader& reader, std::size_t limit) {
  std::vector<std::string> tokens;
  // No token of the input can be mistaken for the end, as each has at least one character.
  for (std::string token = ReadOneToken(reader, limit); !token.empty(); token = ReadOneToken(reader, limit)) {
    tokens.push_back(token);
  }
  return tokens;
}

// The input has ended: every read meets the end at once, and the source is
// not asked for anything again.
testing::AssertionResult HasEnded(InputReader& reader, const MemoryInput& input) {
  // The count so far is the baseline, because reaching the end took a number of reads that depends
  // on the chunk size.
  const int readsAtTheEnd = input.reads;
  // Three rounds that mix both operations, so that a SkipLine which undid the end would show in
  // the next round's token.
  for (int i = 0; i < 3; ++i) {
    if (!ReadOneToken(reader, IntegerTokenLimit).empty()) return testing::AssertionFailure() << "a token after the end";
    reader.SkipLine();
  }
  if (input.reads != readsAtTheEnd) return testing::AssertionFailure() << "the source was read after the end";
  return testing::AssertionSuccess();
}

struct TokenCase {
  const char* name;
  std::string input;
  std::size_t limit;
  std::vector<std::string> tokens;
};

TEST(InputReader, SplitsTheInputIntoTokens) {
  // 40 digits under a limit of 32 come out as a token of 32 and one of 8.
  const std::string token40 = "1234567890123456789012345678901234567890";
  const std::string token64(64, '7');
  // The s suffix keeps the zero bytes, at which a plain C string would stop. Some literals are
  // split after a hex escape, because the escape would otherwise swallow the digits that follow
  // it.
  const TokenCase cases[] = {
      {"every control character separates",
       "1\0"s
       "2\t3\v4\f5\r\n6\x01"
       "7\x1F"
       "8 \x7F\xFF!",
       IntegerTokenLimit,
       {"1", "2", "3", "4", "5", "6", "7", "8", "\x7F\xFF!"}},
      {"empty lines and blanks before a token", "\r\n\n  \n\t -3.5e1 \n", RealTokenLimit, {"-3.5e1"}},
      {"a lone CR separates like any other", "1\r2", IntegerTokenLimit, {"1", "2"}},
      {"0x1A ends the input inside a token",
       "12\x1A"
       "34 56",
       IntegerTokenLimit,
       {"12"}},
      {"0x1A ends the input after a separator", "1 \x1A 2", IntegerTokenLimit, {"1"}},
      {"0x1A at the start",
       "\x1A"
       "1",
       IntegerTokenLimit,
       {}},
      {"no input at all", "", IntegerTokenLimit, {}},
      {"only separators", " \r\n\t\0"s, IntegerTokenLimit, {}},
      {"a long token is cut and its rest read next",
       token40 + " 9",
       IntegerTokenLimit,
       {token40.substr(0, 32), token40.substr(32), "9"}},
      {"a token of exactly the limit", std::string(32, '5') + "\n6", IntegerTokenLimit, {std::string(32, '5'), "6"}},
      {"a token spanning many chunks", "  " + token64 + "\n", RealTokenLimit, {token64}},
  };
  for (const TokenCase& c : cases) {
    // With chunks of 1 every byte ends a read; with 4096 each of these inputs arrives in one
    // piece.
    for (const std::size_t chunk : ChunkSizes) {
      MemoryInput input(c.input, chunk);
      IoError pending;
      InputReader reader(input, pending);
      EXPECT_EQ(ReadAllTokens(reader, c.limit), c.tokens) << c.name << ", chunks of " << chunk;
      EXPECT_TRUE(HasEnded(reader, input)) << c.name;
      EXPECT_FALSE(pending.Failed()) << c.name;
    }
  }
}

TEST(InputReader, LeavesTheSeparatorAfterATokenInTheInput) {
  // SkipLine right after the token must still find the line feed that ended it.
  MemoryInput input("4\n5\n");
  IoError pending;
  InputReader reader(input, pending);
  EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), "4");
  // Had the first token taken its line feed along, this call would discard "5" and its line, and
  // the next token would be empty.
  reader.SkipLine();
  EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), "5");
}

struct SkipLineCase {
  const char* name;
  std::string input;
  std::string before;  // the token read before SkipLine, if any
  std::string after;   // the token read after it, empty for the end
};

TEST(InputReader, SkipLineDiscardsThroughTheNextLineFeed) {
  // The line longer than two buffers makes SkipLine refill more than once before it meets the line
  // feed.
  const SkipLineCase cases[] = {
      {"the rest of the line", "12 abc\r def\nnext", "12", "next"},
      {"a lone CR does not end the line", "5\rx\n6", "5", "6"},
      {"CR LF ends it", "5 x\r\n6", "5", "6"},
      {"only the current line", "1\n\n2", "1", "2"},
      {"a line at the very start", "\n7", "", "7"},
      {"a line longer than the buffer", "1 " + std::string(2 * InputBufferSize + 5, 'x') + "\n2", "1", "2"},
      {"no line feed before the end", "9 abc", "9", ""},
      {"at the end of the input", "9", "9", ""},
      {"0x1A on the line ends the input", "1 ab\x1A\n2", "1", ""},
  };
  for (const SkipLineCase& c : cases) {
    for (const std::size_t chunk : ChunkSizes) {
      MemoryInput input(c.input, chunk);
      IoError pending;
      InputReader reader(input, pending);
      // With an empty before, SkipLine is the very first call on the reader and has to fetch the
      // input itself.
      if (!c.before.empty()) {
        EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), c.before) << c.name;
      }
      reader.SkipLine();
      EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), c.after) << c.name << ", chunks of " << chunk;
      EXPECT_FALSE(pending.Failed()) << c.name;
    }
  }
}

TEST(InputReader, TheEndIsStickyAndTheSourceIsNotReadAgain) {
  const std::string inputs[] = {
      "12\x1A"
      "34 56\n",
      "7", "7 \x1A\n8"};
  for (const std::string& text : inputs) {
    for (const std::size_t chunk : ChunkSizes) {
      MemoryInput input(text, chunk);
      IoError pending;
      InputReader reader(input, pending);
      // Reading everything first brings the reader to its end, from which HasEnded then starts
      // counting.
      ReadAllTokens(reader, IntegerTokenLimit);
      EXPECT_TRUE(HasEnded(reader, input)) << "chunks of " << chunk;
    }
  }
}

TEST(InputReader, AFailingSourceRecordsThePendingErrorAndEndsTheInput) {
  for (const IoError failure : {SystemIoError(21), InputNotOpen, SystemIoError(5), FileAccessDenied}) {
    // Chunks of 2 deliver "3 " and then "4", and only the read after them fails: both tokens come
    // out whole before the error shows.
    MemoryInput input("3 4", 2, failure);
    IoError pending;
    InputReader reader(input, pending);
    EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), "3");
    EXPECT_FALSE(pending.Failed());
    EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), "4");
    EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), "");
    EXPECT_EQ(pending, failure) << "failure " << failure.code;

    // Nothing more is asked of the source, and nothing else is recorded.
    const int readsAtTheEnd = input.reads;
    // Cleared by hand, so that an error recorded a second time would be seen.
    pending = NoIoError;
    reader.SkipLine();
    EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), "");
    EXPECT_EQ(input.reads, readsAtTheEnd);
    EXPECT_FALSE(pending.Failed());
  }
}

TEST(InputReader, ASourceThatIsNotOpenEndsTheInputAtOnce) {
  MemoryInput input("", 4096, InputNotOpen);
  IoError pending;
  InputReader reader(input, pending);
  EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), "");
  EXPECT_EQ(pending.code, InputNotOpen.code);
  // The error is one of the program's own codes and not a number from the system.
  EXPECT_FALSE(pending.fromSystem);
  // The one read is the one that failed.
  EXPECT_EQ(input.reads, 1);
}

TEST(InputReader, SkipsTenMegabytesOfSeparatorsInItsFixedBuffer) {
  const std::string separators = " \t\r\n\0\x01\x1F"s;
  std::string text(10 * 1024 * 1024, ' ');
  // The seven separators take turns. 0x1A is left out, as it would end the input before the 42.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = separators[i % separators.size()];
  text += "42 ";
  MemoryInput input(std::move(text));
  IoError pending;
  InputReader reader(input, pending);
  EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), "42");
  EXPECT_EQ(ReadOneToken(reader, IntegerTokenLimit), "");
  EXPECT_FALSE(pending.Failed());
}

}  // namespace
