// The number forms as the program made them before it had a digit
// generator of its own: digits from std::to_chars, rounded and laid out
// character by character. Kept only as the reference the cross-check
// compares the program's own generator and forms against; the program
// itself never uses it.
#pragma once

#include <cstdint>
#include <string>

#include "console/numbers/decimal_digits.h"

namespace reference {

// std::to_chars in scientific form with 17 digits after the point.
DecimalDigits SignificantDigits(double magnitude);
// std::to_chars in fixed form with 17 decimals; `magnitude` below 10.
DecimalDigits FixedPointDigits(double magnitude);

// The bare texts of FormatFixed and FormatReal (number_text.h); `value` is
// finite.
std::string FormatFixed(double value, std::int32_t decimals);
std::string FormatReal(double value);

}  // namespace reference
