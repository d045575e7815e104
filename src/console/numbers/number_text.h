// The number forms of the console, as pure functions into a small buffer.
//
// Each gives the bare text of a number; the writer (console.h) puts
// blanks in front to fill the field when `fillsField` is set. A real value
// is never a NaN: every operation that would make one is a fault, so none
// reaches the output, and these forms do not take one. Examples:
//
//   FormatInteger(-42)          "-42"
//   FormatFixed(0.03125, 4)     "0.0313"     (half away from zero)
//   FormatFixed(-0.0, 4)        "-0.0000"    (the sign bit shows)
//   FormatFixed(0x1p120, 4)     " 1.3E+0036" (fillsField false: no blanks)
//   FormatFixed(inf, 4)         "+Inf"
//   FormatReal(1.0 / 3)         " 3.33333333333333E-0001" (always 23)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::size_t NumberTextCapacity = 128;
// Decimals beyond this are not written by FormatFixed.
inline constexpr std::int32_t MaxFixedDecimals = 64;
inline constexpr std::size_t RealTextLength = 23;

struct NumberText {
  char chars[NumberTextCapacity];
  std::size_t length = 0;
  // False for the exponent form of the fixed writer, which is written as it
  // stands, with no blanks in front.
  bool fillsField = true;

  std::string_view View() const { return {chars, length}; }
};

// "-" for a negative value, then the digits without leading zeros; never "+".
NumberText FormatInteger(std::int64_t value);

// Fixed notation with `decimals` places (0 writes no point; a count below 0
// counts as 0, one above MaxFixedDecimals as MaxFixedDecimals): "-" whenever
// the sign bit is set, at least one integer digit, the magnitude rounded
// half away from zero at the last place. The rounding starts from the value
// taken to 17 decimals (magnitude below 10) or 18 significant digits
// (otherwise), to nearest with ties to even (digit_generator.h); places past
// those digits are written as 0. A magnitude of
// 2^120 or more takes the ten-character exponent form " d.dE+dddd" with two
// significant digits; an infinity is "+Inf" or "-Inf". `value` is not a NaN.
NumberText FormatFixed(double value, std::int32_t decimals);

// The default real form: sign blank or "-", d.dddddddddddddd, "E", the
// exponent's sign and four digits; 15 significant digits rounded half away
// from zero, a carry raising the exponent (9.999999999999998 gives
// " 1.00000000000000E+0001"). Zero is " 0.00000000000000E+0000", negative
// zero "-0.00000000000000E+0000", an infinity "+Inf" or "-Inf". `value` is
// not a NaN.
NumberText FormatReal(double value);

// The real form in its field of 23 characters at `out`, as the writer shows
// it: FormatReal's text, an infinity with 19 blanks in front. For a text
// made in place; returns out + 23, and stores nothing past that.
char* PutRealField(char* out, double value);
