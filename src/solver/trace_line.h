// One line of the sweeps' trace, made whole where it is to stand, so that it
// goes into the output in one piece: the sweep count in a field of 4,
// ",Coef(", the unknown's number, ") =", the relaxed value in the real form
// (23 characters) and CR LF. The bytes are those of the write statement
//
//   WriteInteger(sweep, 4); WriteText(",Coef("); WriteInteger(unknown, 0);
//   WriteText(") ="); WriteReal(value); WriteLineEnd();
//
// for every value: FormatTraceLine(1, 2, 0.5) is
// "   1,Coef(2) = 5.00000000000000E-0001\r\n", and an infinity fills the
// real form's field with blanks in front, as WriteReal does: ") =" then
// nineteen blanks and "+Inf".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Room for the longest line (two 20-character integers in their fields and
// the 23-character real form) and the fixed-size moves that fill it.
inline constexpr std::size_t TraceLineCapacity = 128;
inline constexpr std::int32_t TraceSweepWidth = 4;

// Makes the lines of one solve. The lines of a sweep share its count, so
// the count's field and the text after it are made once a sweep, for the
// counts every solve has (a sweep count below 10^4, an unknown below 10).
class TraceLineMaker {
 public:
  // Writes the line at `out`, which has TraceLineCapacity bytes of room,
  // and returns its end; bytes past the end may be stored as well.
  char* Put(char* out, std::int32_t sweep, std::int32_t unknown, double value);

 private:
  // The sweep count of sweepField_, or -1 before the first line.
  std::int32_t sweep_ = -1;
  // The count's field and ",Coe", the first character lowest.
  std::uint64_t sweepField_ = 0;
};

struct TraceLineText {
  char chars[TraceLineCapacity];
  std::size_t length = 0;

  std::string_view View() const { return {chars, length}; }
};

// The line in a buffer of its own.
TraceLineText FormatTraceLine(std::int32_t sweep, std::int32_t unknown, double value);
