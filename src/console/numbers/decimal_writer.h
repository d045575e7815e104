// Unsigned integers written as decimal digits into a character buffer,
// eight at a time in one 64-bit word, with no table, no locale and no
// allocation.
//
// Each writer returns the position after the last character it means to
// write, but stores whole words and so may store up to 7 bytes past it: the
// buffer needs 7 bytes of room past the longest text (NumberText keeps
// them). Bytes past the returned position are left unspecified.
// Example: WriteDigits(out, 42, 4) writes "0042" and returns out + 4;
// DecimalLength(0) is 1, DecimalLength(1000) is 4.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "console/arithmetic/integer_powers.h"
#include "console/numbers/divide_by_power_of_ten.h"

inline constexpr std::uint64_t EightDigitsUnit = 100000000;

// The digit words below hold the first character in the lowest byte, as
// arithmetic on them lays it out whatever the machine; only storing them
// depends on the byte order (StoreWord).
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "a word's bytes are stored lowest first or highest first");

// The digit characters of up to two numbers below 10^4, one in each 32-bit
// lane of `lanes`, the first digit of each in its lane's lowest byte: the
// pairs go to 16-bit lanes, then the digits to bytes. The quotients come
// from multipliers rounded up, exact in range: (x * 10486) >> 20 is x / 100
// for x below 43690 (10486 = ceil(2^20 / 100) exceeds 2^20 / 100 by 0.24,
// and x * 0.24 / 2^20 stays below 1 / 100), and (x * 103) >> 10 is x / 10
// for x below 170 likewise; no lane's product reaches the next lane.
inline std::uint64_t LaneDigitCharacters(std::uint64_t lanes) {
  const std::uint64_t hundreds = ((lanes * 10486) >> 20) & 0x0000007F0000007F;
  const std::uint64_t pairs = hundreds | ((lanes - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
  const std::uint64_t digits = tens | ((pairs - tens * 10) << 8);
  return digits | 0x3030303030303030;  // '0' in every byte
}

// The eight digit characters of `value` (below 10^8) in one word, the first
// in the lowest byte.
inline std::uint64_t EightDigitCharacters(std::uint64_t value) {
  const std::uint64_t firstHalf = value / 10000;
  return LaneDigitCharacters(firstHalf | ((value - firstHalf * 10000) << 32));
}

namespace decimal_writer_detail {

// The word with its bytes in the opposite order (a form compilers turn
// into one byte-swap or byte-reversed store).
constexpr std::uint64_t ReverseBytes(std::uint64_t word) {
  word = ((word & 0x00FF00FF00FF00FF) << 8) | ((word >> 8) & 0x00FF00FF00FF00FF);
  word = ((word & 0x0000FFFF0000FFFF) << 16) | ((word >> 16) & 0x0000FFFF0000FFFF);
  return (word << 32) | (word >> 32);
}

}  // namespace decimal_writer_detail

// Stores the eight characters of a word at `out`, the lowest byte first: as
// the word is on a little-endian machine, reversed on a big-endian one.
inline void StoreWord(char* out, std::uint64_t characters) {
  if constexpr (std::endian::native == std::endian::big) characters = decimal_writer_detail::ReverseBytes(characters);
  std::memcpy(out, &characters, 8);
}

namespace decimal_writer_detail {

// The last `count` (1 to 8) of the eight digits of `value`, at `out`.
inline void WriteLastDigits(char* out, std::uint64_t value, int count) {
  StoreWord(out, EightDigitCharacters(value) >> (8 * (8 - count)));
}

}  // namespace decimal_writer_detail

// Writes exactly `count` digits (9 to 20) of `value`, leading zeros
// included; `value` must be below 10^count. The long case of WriteDigits.
char* WriteManyDigits(char* out, std::uint64_t value, int count);

// Writes exactly `count` digits (1 to 20) of `value`, leading zeros
// included; `value` must be below 10^count.
inline char* WriteDigits(char* out, std::uint64_t value, int count) {
  if (count > 8) return WriteManyDigits(out, value, count);
  decimal_writer_detail::WriteLastDigits(out, value, count);
  return out + count;
}

// Writes `count` digits (1 to 16) of `value` as WriteDigits does, with a
// point after the first: "d.ddd". Returns out + count + 1.
inline char* WriteDigitsWithPoint(char* out, std::uint64_t value, int count) {
  std::uint64_t lastEight = 0;
  const int leadingCount = count > 8 ? count - 8 : count;
  if (count > 8) {
    lastEight = value % EightDigitsUnit;
    value /= EightDigitsUnit;
  }
  // The leading digits, the first in the lowest byte; the point goes in as
  // the lowest byte of the rest.
  const std::uint64_t leading = EightDigitCharacters(value) >> (8 * (8 - leadingCount));
  out[0] = static_cast<char>(leading & 0xFF);
  StoreWord(out + 1, (leading & ~std::uint64_t{0xFF}) | '.');
  if (count > 8) StoreWord(out + leadingCount + 1, EightDigitCharacters(lastEight));
  return out + count + 1;
}

// Writes `count` (0 or more) characters '0'.
inline char* WriteZeros(char* out, std::int32_t count) {
  std::fill_n(out, count, '0');
  return out + count;
}

// The count of decimal digits of `value`, at least 1.
inline int DecimalLength(std::uint64_t value) {
  // bit length x 1233 / 4096 is floor(log10(2^bitLength)), at most one short;
  // value | 1 has as many digits as value and counts zero as one digit.
  const std::uint64_t nonZero = value | 1;
  const int guess = (64 - std::countl_zero(nonZero)) * 1233 >> 12;
  return guess + (nonZero >= IntegerPowersOfTen[guess] ? 1 : 0);
}
