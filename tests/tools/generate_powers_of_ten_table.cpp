// Prints src/console/arithmetic/powers_of_ten_table.inc, the entries of the
// table of powers of ten that console/arithmetic/powers_of_ten.h describes,
// computed exactly with BigInteger:
//   build/default/tests/generate_powers_of_ten_table > src/console/arithmetic/powers_of_ten_table.inc
// It takes the ranges from the header, so a changed range is regenerated
// by building this program again and running it. It prints nothing and
// fails where an entry's exponent is not PowerOfTenBinaryExponent's. The
// module test PowersOfTenTest checks the committed entries.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "console/arithmetic/big_integer.h"
#include "console/arithmetic/powers_of_ten.h"

namespace {

struct Truncation {
  PowerOfTen mantissa;
  int binaryExponent = 0;
};

// floor(10^power x 2^-binaryExponent) with its top bit at bit 127.
Truncation TruncatedPowerOfTen(int power) {
  BigInteger magnitude;  // 10^|power|
  magnitude.AssignUInt64(1);
  magnitude.MultiplyByPowerOfTen(power < 0 ? -power : power);
  const int magnitudeBits = magnitude.BitLength();
  if (power >= 0) {
    const int padding = std::max(0, 128 - magnitudeBits);
    magnitude.ShiftLeft(padding);
    const int lowest = magnitude.BitLength() - 128;
    return {{magnitude.Bits64(lowest + 64), magnitude.Bits64(lowest)}, lowest - padding};
  }
  // 2^(magnitudeBits + 127) / 10^-power lies strictly between 2^127 and
  // 2^128; it is divided out 32 bits at a time, as in long division.
  BigInteger remainder;
  remainder.AssignUInt64(1);
  remainder.ShiftLeft(magnitudeBits + 31);
  std::uint64_t words[2] = {0, 0};
  for (int chunk = 0; chunk < 4; ++chunk) {
    if (chunk > 0) remainder.ShiftLeft(32);
    const std::uint64_t quotient = remainder.DivideKeepingRemainder(magnitude);
    std::uint64_t& word = words[chunk / 2];
    word = (word << 32) | quotient;
  }
  return {{words[0], words[1]}, -(magnitudeBits + 127)};
}

// One line of the braced list, or false where the exponent disagrees.
bool AppendEntry(std::string& text, int power) {
  const Truncation entry = TruncatedPowerOfTen(power);
  if (entry.binaryExponent != PowerOfTenBinaryExponent(power)) {
    std::fprintf(stderr, "10^%d: binary exponent %d, PowerOfTenBinaryExponent says %d\n", power, entry.binaryExponent,
                 PowerOfTenBinaryExponent(power));
    return false;
  }
  char line[80];
  std::snprintf(line, sizeof line, "    {0x%016" PRIX64 ", 0x%016" PRIX64 "},  // 10^%d x 2^%d\n", entry.mantissa.high,
                entry.mantissa.low, power, -entry.binaryExponent);
  text += line;
  return true;
}

}  // namespace

int main() {
  std::string text =
      "// The entries of the table in powers_of_ten.h: each line M = {high, low}, a comment with 10^p x 2^-e\n"
      "// for the entry floor(10^p x 2^-e). Printed by tests/tools/generate_powers_of_ten_table.cpp; do not edit.\n";
  bool agreed = true;
  text += "// Every power from 10^" + std::to_string(MinTabulatedPower) + " to 10^" +
          std::to_string(MaxTabulatedPower) + ".\n";
  for (int power = MinTabulatedPower; power <= MaxTabulatedPower; ++power) agreed = AppendEntry(text, power) && agreed;
  text += "// 10^" + std::to_string(MinWidePower) + " to 10^" + std::to_string(MaxWidePower) + " in steps of " +
          std::to_string(WidePowerStep) + ".\n";
  for (int power = MinWidePower; power <= MaxWidePower; power += WidePowerStep) {
    agreed = AppendEntry(text, power) && agreed;
  }
  if (!agreed) return 1;
  std::fputs(text.c_str(), stdout);
  return 0;
}
