#include "console/arithmetic/x87_extended.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

X87Extended X87Extended::FromDecimal(bool negative, std::string_view digits, std::int32_t exponent) {
  // strtold rounds correctly to the 64-bit mantissa. The text handed to it
  // is built here from validated digits only, so no word, hexadecimal form
  // or locale can change what it reads.
  char text[160];
  const int length = std::snprintf(text, sizeof text, "%s%.*se%d", negative ? "-" : "", static_cast<int>(digits.size()),
                                   digits.data(), static_cast<int>(exponent));
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) RaiseFloatFault(FloatFault::Overflow);
  const long double value = std::strtold(text, nullptr);
  if (std::isinf(value)) RaiseFloatFault(FloatFault::Overflow);
  return X87Extended(value);
}

X87Extended X87Extended::Infinity(bool negative) {
  const long double infinity = std::numeric_limits<long double>::infinity();
  return X87Extended(negative ? -infinity : infinity);
}

X87Extended X87Extended::Zero(bool negative) { return X87Extended(negative ? -0.0L : 0.0L); }

void X87Extended::SetUpUnit() {
  const std::uint16_t controlWord = 0x037F;
  __asm__ volatile("fldcw %0" : : "m"(controlWord));
}

std::uint16_t X87Extended::ControlWord() {
  std::uint16_t controlWord = 0;
  __asm__ volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}
