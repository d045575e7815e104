#include "console/extended.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

Extended Extended::FromDecimal(bool negative, std::string_view digits, std::int32_t exponent) {
  // strtold rounds correctly to the 64-bit mantissa. The text handed to it
  // is built here from validated digits only, so no word, hexadecimal form
  // or locale can change what it reads.
  char text[160];
  const int length = std::snprintf(text, sizeof text, "%s%.*se%d", negative ? "-" : "",
                                   static_cast<int>(digits.size()), digits.data(), static_cast<int>(exponent));
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) RaiseFloatFault(FloatFault::Overflow);
  const long double value = std::strtold(text, nullptr);
  if (std::isinf(value)) RaiseFloatFault(FloatFault::Overflow);
  return Extended(value);
}

Extended Extended::Infinity(bool negative) {
  const long double infinity = std::numeric_limits<long double>::infinity();
  return Extended(negative ? -infinity : infinity);
}

Extended Extended::Zero(bool negative) { return Extended(negative ? -0.0L : 0.0L); }
