#include "solver/trace_line.h"

#include <cstring>

#include "console/numbers/decimal_writer.h"
#include "console/numbers/number_text.h"

namespace {

// Every field of the general form is at most this long (an integer of 20
// characters): it is moved in one fixed-size piece, and the cursor then
// advances by its length.
constexpr std::size_t LongestField = 32;

constexpr char Blanks[LongestField + 1] = "                                ";

// The number's text with blanks in front up to `width`.
char* PutField(char* cursor, const NumberText& text, std::size_t width) {
  static_assert(NumberTextCapacity >= LongestField);
  if (text.length < width) {
    std::memcpy(cursor, Blanks, LongestField);
    cursor += width - text.length;
  }
  std::memcpy(cursor, text.chars, LongestField);
  return cursor + text.length;
}

template <std::size_t N>
char* PutText(char* cursor, const char (&text)[N]) {
  std::memcpy(cursor, text, N - 1);
  return cursor + (N - 1);
}

// The text from the sweep count to ") =" for any counts, through the
// integer form.
char* PutPrefix(char* cursor, std::int32_t sweep, std::int32_t unknown) {
  cursor = PutField(cursor, FormatInteger(sweep), TraceSweepWidth);
  cursor = PutText(cursor, ",Coef(");
  cursor = PutField(cursor, FormatInteger(unknown), 0);
  return PutText(cursor, ") =");
}

// The characters of a short literal in one word, the first in the lowest
// byte, as StoreWord stores them.
template <std::size_t N>
constexpr std::uint64_t Characters(const char (&text)[N]) {
  static_assert(N - 1 <= 8);
  std::uint64_t word = 0;
  for (std::size_t index = N - 1; index-- > 0;) word = (word << 8) | static_cast<unsigned char>(text[index]);
  return word;
}

// A sweep count below 10^4 in its field, ",Coe" after it, in one word: the
// count's digits with blanks over their leading zeros.
std::uint64_t ShortSweepField(std::int32_t sweep) {
  static_assert(TraceSweepWidth == 4, "the count's field is one 32-bit lane of digits");
  const std::uint64_t digits = LaneDigitCharacters(static_cast<std::uint64_t>(sweep));
  const int leadingZeros = (sweep < 1000) + (sweep < 100) + (sweep < 10);
  const std::uint64_t blanked = (std::uint64_t{1} << (8 * leadingZeros)) - 1;
  return (digits & 0xFFFFFFFF & ~blanked) | (0x20202020 & blanked) | (Characters(",Coe") << 32);
}

}  // namespace

char* TraceLineMaker::Put(char* out, std::int32_t sweep, std::int32_t unknown, double value) {
  char* cursor = out;
  if (sweep >= 0 && sweep < 10000 && unknown >= 0 && unknown < 10) [[likely]] {
    if (sweep != sweep_) {
      sweep_ = sweep;
      sweepField_ = ShortSweepField(sweep);
    }
    // "f(", the unknown's digit and ") =": 6 of the word's 8 bytes, the
    // other two stored over by the real form.
    StoreWord(cursor, sweepField_);
    StoreWord(cursor + 8, Characters("f(0) =") + (static_cast<std::uint64_t>(unknown) << 16));
    cursor += 14;
  } else {
    cursor = PutPrefix(cursor, sweep, unknown);
  }
  cursor = PutRealField(cursor, value);
  return PutText(cursor, "\r\n");
}

TraceLineText FormatTraceLine(std::int32_t sweep, std::int32_t unknown, double value) {
  TraceLineText line;
  TraceLineMaker maker;
  line.length = static_cast<std::size_t>(maker.Put(line.chars, sweep, unknown, value) - line.chars);
  return line;
}
