#include "solver/trace_line.h"

#include <cstring>

#include "console/numbers/decimal_writer.h"
#include "console/numbers/number_text.h"

namespace {

// Every field here is at most this long (an integer of 20 characters, the
// real form of 23): it is moved in one fixed-size piece, and the cursor
// then advances by its length.
constexpr std::size_t LongestField = 32;

constexpr char Blanks[LongestField + 1] = "                                ";

// The number's text with blanks in front up to `width`, where its form
// fills the field.
char* PutField(char* cursor, const NumberText& text, std::size_t width) {
  static_assert(NumberTextCapacity >= LongestField);
  if (text.fillsField && text.length < width) {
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

// The sweep count in its field, ",Coef(", the unknown's number and ") =",
// for the counts every solve has (a sweep count below 10^4 and an unknown
// below 10): one word of the count's digits with blanks over its leading
// zeros, and the unknown's digit.
char* PutShortPrefix(char* cursor, std::int32_t sweep, std::int32_t unknown) {
  static_assert(TraceSweepWidth == 4, "the count's field is one 32-bit lane of digits");
  const std::uint64_t digits = LaneDigitCharacters(static_cast<std::uint64_t>(sweep));
  const int leadingZeros = (sweep < 1000) + (sweep < 100) + (sweep < 10);
  const std::uint64_t blanked = (std::uint64_t{1} << (8 * leadingZeros)) - 1;
  StoreWord(cursor, (digits & 0xFFFFFFFF & ~blanked) | (0x20202020 & blanked));
  cursor = PutText(cursor + TraceSweepWidth, ",Coef(");
  *cursor++ = static_cast<char>('0' + unknown);
  return PutText(cursor, ") =");
}

// The same for any counts, through the integer form.
char* PutPrefix(char* cursor, std::int32_t sweep, std::int32_t unknown) {
  cursor = PutField(cursor, FormatInteger(sweep), TraceSweepWidth);
  cursor = PutText(cursor, ",Coef(");
  cursor = PutField(cursor, FormatInteger(unknown), 0);
  return PutText(cursor, ") =");
}

}  // namespace

TraceLineText FormatTraceLine(std::int32_t sweep, std::int32_t unknown, double value) {
  TraceLineText line;
  const bool shortCounts = sweep >= 0 && sweep < 10000 && unknown >= 0 && unknown < 10;
  char* cursor = shortCounts ? PutShortPrefix(line.chars, sweep, unknown) : PutPrefix(line.chars, sweep, unknown);
  cursor = PutField(cursor, FormatReal(value), RealTextLength);
  cursor = PutText(cursor, "\r\n");
  line.length = static_cast<std::size_t>(cursor - line.chars);
  return line;
}
