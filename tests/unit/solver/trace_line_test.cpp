// The trace line, checked against hand-written lines: the short counts
// every solve has, where their blanks end (10, 100, 1000), the edges of
// that fast case (a sweep count of 9999 and 10000, an unknown of 9 and
// 10), where the general form takes over, and the real form's own cases
// (a negative zero, an infinity in its field).
#include "solver/trace_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct TraceLineCase {
  std::int32_t sweep;
  std::int32_t unknown;
  double value;
  const char* expected;
};

TEST(FormatTraceLineTest, WritesTheCountInFourTheUnknownAndTheRealForm) {
  constexpr double Infinity = std::numeric_limits<double>::infinity();
  const TraceLineCase cases[] = {
      {1, 2, 0.5, "   1,Coef(2) = 5.00000000000000E-0001\r\n"},
      {10, 7, -2.5, "  10,Coef(7) =-2.50000000000000E+0000\r\n"},
      {100, 6, 1.0, " 100,Coef(6) = 1.00000000000000E+0000\r\n"},
      {101, 1, 1.0 / 3, " 101,Coef(1) = 3.33333333333333E-0001\r\n"},
      {1000, 5, 2.0, "1000,Coef(5) = 2.00000000000000E+0000\r\n"},
      {9999, 9, -0.0, "9999,Coef(9) =-0.00000000000000E+0000\r\n"},
      {0, 0, 0.0, "   0,Coef(0) = 0.00000000000000E+0000\r\n"},
      {10000, 3, 1e300, "10000,Coef(3) = 1.00000000000000E+0300\r\n"},
      {5, 10, 1.0, "   5,Coef(10) = 1.00000000000000E+0000\r\n"},
      {-1, -2, 1.0, "  -1,Coef(-2) = 1.00000000000000E+0000\r\n"},
      {2, 3, Infinity, "   2,Coef(3) =                   +Inf\r\n"},
      {2, 3, -Infinity, "   2,Coef(3) =                   -Inf\r\n"},
      {std::numeric_limits<std::int32_t>::min(), 4, 4.9e-324, "-2147483648,Coef(4) = 4.94065645841247E-0324\r\n"},
  };
  for (const TraceLineCase& c : cases) {
    EXPECT_EQ(FormatTraceLine(c.sweep, c.unknown, c.value).View(), c.expected)
        << "sweep " << c.sweep << ", unknown " << c.unknown << ", value " << c.value;
  }
}

}  // namespace
