#include "console/arithmetic/x87_extended.h"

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
