/*
 * Loads and reads back the calling thread's own x87 control word.
 */
#include "console/arithmetic/x87_extended.h"

void X87Extended::SetUpUnit() {
  const std::uint16_t controlWord = 0x037F;
  // fldcw takes its operand only from memory, hence the variable.
  __asm__ volatile("fldcw %0" : : "m"(controlWord));
}

std::uint16_t X87Extended::ControlWord() {
  std::uint16_t controlWord = 0;
  __asm__ volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}
