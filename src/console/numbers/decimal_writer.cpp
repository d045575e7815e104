#include "console/numbers/decimal_writer.h"

char* WriteManyDigits(char* out, std::uint64_t value, int count) {
  char* const end = out + count;
  const std::uint64_t lastEight = value % EightDigitsUnit;
  value /= EightDigitsUnit;
  // Left to right, so that each group's extra bytes are overwritten by the next.
  if (count <= 16) {
    decimal_writer_detail::WriteLastDigits(out, value, count - 8);
  } else {
    decimal_writer_detail::WriteLastDigits(out, value / EightDigitsUnit, count - 16);
    StoreWord(end - 16, EightDigitCharacters(value % EightDigitsUnit));
  }
  StoreWord(end - 8, EightDigitCharacters(lastEight));
  return end;
}
