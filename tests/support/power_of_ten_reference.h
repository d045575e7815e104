// The 128-bit truncations of powers of ten that decimal_to_extended.cpp
// reads from its table, computed exactly with BigInteger: the generator of
// the table prints them, and a test compares the table with them.
//
//   TruncatedPowerOfTen(-1)   {0xCCCCCCCCCCCCCCCC, 0xCCCCCCCCCCCCCCCC, -131}
//       floor(2^131 / 10) = 0xCCCC...CCCC (128 bits), and 1/10 = 0xCCCC...CCCC.CCC... x 2^-131
#pragma once

#include <algorithm>
#include <cstdint>

#include "console/arithmetic/big_integer.h"
#include "console/arithmetic/powers_of_ten_table.h"

// floor(10^exponent x 2^-binaryExponent) with its top bit at bit 127.
inline PowerOfTenApproximation TruncatedPowerOfTen(int exponent) {
  BigInteger power;
  power.AssignUInt64(1);
  power.MultiplyByPowerOfTen(exponent < 0 ? -exponent : exponent);
  const int powerBits = power.BitLength();
  if (exponent >= 0) {
    const int padding = std::max(0, 128 - powerBits);
    power.ShiftLeft(padding);
    const int lowest = power.BitLength() - 128;
    return {power.Bits64(lowest + 64), power.Bits64(lowest), lowest - padding};
  }
  // 2^(powerBits + 127) / 10^-exponent lies strictly between 2^127 and
  // 2^128; it is divided out 32 bits at a time, as in long division.
  BigInteger remainder;
  remainder.AssignUInt64(1);
  remainder.ShiftLeft(powerBits + 31);
  std::uint64_t words[2] = {0, 0};
  for (int chunk = 0; chunk < 4; ++chunk) {
    if (chunk > 0) remainder.ShiftLeft(32);
    const std::uint64_t quotient = remainder.DivideModuloIntBigInteger(power);
    std::uint64_t& word = words[chunk / 2];
    word = (word << 32) | quotient;
  }
  return {words[0], words[1], -(powerBits + 127)};
}
