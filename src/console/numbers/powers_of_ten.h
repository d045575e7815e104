// The powers of ten the digit generator scales by, as 128-bit mantissas
// with a power of two, computed by the compiler.
//
// For every power p from MinTabulatedPower to MaxTabulatedPower,
// TabulatedPowerOfTen(p) is the mantissa M with 2^127 <= M < 2^128 and
// M <= 10^p x 2^-e < M + 1, where e = PowerOfTenBinaryExponent(p): the
// first 128 bits of 10^p, the rest cut off. For 0 <= p <= MaxExactPower
// nothing is cut off (5^55 < 2^128), so there M x 2^e is 10^p exactly.
// Example: 10^1 gives the mantissa {0xA000000000000000, 0}, which is
// 10 x 2^124, and the exponent -124; 10^-1 gives {0xCCCCCCCCCCCCCCCC,
// 0xCCCCCCCCCCCCCCCC} and the exponent -131, a little below 0.1 (0.1 =
// 0xCCCC...CCCC.CCC... x 2^-131).
//
// The table is built here, by exact integer arithmetic at compile time:
// 5^p by repeated multiplication for p >= 0, and 2^L / 5^-p by repeated
// division for p < 0, each cut to its first 128 bits. Every entry's binary
// exponent is checked against PowerOfTenBinaryExponent as it is built.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

// The powers a double's 18 significant digits need: 10^-323 to 10^308 to
// find its decimal exponent, and 10^-291 to 10^341 to scale it to 18 digits
// before the point, from DBL_MAX (about 1.8 x 10^308) to the smallest
// subnormal, 2^-1074 (about 4.9 x 10^-324).
inline constexpr std::int32_t MinTabulatedPower = -323;
inline constexpr std::int32_t MaxTabulatedPower = 341;
inline constexpr std::int32_t MaxExactPower = 55;

struct PowerOfTen {
  std::uint64_t high = 0;  // the mantissa's upper 64 bits; the top bit is set
  std::uint64_t low = 0;   // its lower 64 bits
};

// floor(p x log2(10)) - 127, from log2(10) x 2^32 = 14267572527.2: exact for
// every tabulated power, which the table's construction checks.
constexpr std::int32_t PowerOfTenBinaryExponent(std::int32_t power) {
  return static_cast<std::int32_t>((std::int64_t{power} * 14267572527) >> 32) - 127;
}

namespace powers_of_ten_detail {

// A little-endian unsigned integer of 29 words of 32 bits, room for 2^900
// and for 5^341 (below 2^792). 2^900 / 5^323 still has 150 bits.
inline constexpr int WordCount = 29;
inline constexpr int DividendBits = 900;
struct WideInteger {
  std::uint32_t words[WordCount] = {};
};

constexpr void MultiplyByFive(WideInteger& number) {
  std::uint64_t carry = 0;
  for (std::uint32_t& word : number.words) {
    const std::uint64_t product = std::uint64_t{word} * 5 + carry;
    word = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
}

constexpr void DivideByFive(WideInteger& number) {
  std::uint64_t remainder = 0;
  for (int index = WordCount - 1; index >= 0; --index) {
    const std::uint64_t dividend = (remainder << 32) | number.words[index];
    number.words[index] = static_cast<std::uint32_t>(dividend / 5);
    remainder = dividend % 5;
  }
}

constexpr int BitLength(const WideInteger& number) {
  for (int index = WordCount - 1; index >= 0; --index) {
    if (number.words[index] != 0) return index * 32 + 32 - std::countl_zero(number.words[index]);
  }
  return 0;
}

// The bit of `number` at `position`; bits below 0 read as 0.
constexpr std::uint64_t BitAt(const WideInteger& number, int position) {
  return position < 0 ? 0 : (number.words[position / 32] >> (position % 32)) & 1;
}

// The 32 bits of `number` from bit `position` up; bits below 0 read as 0.
constexpr std::uint32_t WordAt(const WideInteger& number, int position) {
  if (position % 32 == 0 && position >= 0) return number.words[position / 32];
  std::uint64_t word = 0;
  for (int bit = 0; bit < 32; ++bit) word |= BitAt(number, position + bit) << bit;
  return static_cast<std::uint32_t>(word);
}

constexpr bool AnyBitBelow(const WideInteger& number, int position) {
  for (int index = 0; index < position / 32; ++index) {
    if (number.words[index] != 0) return true;
  }
  for (int source = position / 32 * 32; source < position; ++source) {
    if (BitAt(number, source) != 0) return true;
  }
  return false;
}

// The first 128 bits of `number`, which has `bitLength` bits.
constexpr PowerOfTen FirstBits(const WideInteger& number, int bitLength) {
  const int lowest = bitLength - 128;
  auto word = [&](int index) { return std::uint64_t{WordAt(number, lowest + 32 * index)}; };
  return {(word(3) << 32) | word(2), (word(1) << 32) | word(0)};
}

// Stops the build (a throw is not a constant expression) when a claim made
// above about the table is false.
constexpr void Check(bool claim) {
  if (!claim) throw "powers_of_ten.h: the table is not what its contract says";
}

constexpr std::array<PowerOfTen, MaxTabulatedPower - MinTabulatedPower + 1> BuildTable() {
  std::array<PowerOfTen, MaxTabulatedPower - MinTabulatedPower + 1> table{};

  WideInteger powerOfFive;  // 5^p
  powerOfFive.words[0] = 1;
  for (std::int32_t power = 0; power <= MaxTabulatedPower; ++power) {
    const int bitLength = BitLength(powerOfFive);
    // 10^p = 5^p x 2^p = mantissa x 2^(bitLength - 128) x 2^p.
    Check(power + bitLength - 128 == PowerOfTenBinaryExponent(power));
    Check(AnyBitBelow(powerOfFive, bitLength - 128) == (power > MaxExactPower));
    table[static_cast<std::size_t>(power - MinTabulatedPower)] = FirstBits(powerOfFive, bitLength);
    MultiplyByFive(powerOfFive);
  }

  WideInteger quotient;  // floor(2^DividendBits / 5^-p): cutting a floor again is the floor
  quotient.words[DividendBits / 32] = std::uint32_t{1} << (DividendBits % 32);
  for (std::int32_t power = -1; power >= MinTabulatedPower; --power) {
    DivideByFive(quotient);
    const int bitLength = BitLength(quotient);
    // 10^p = 2^p / 5^-p = mantissa x 2^(bitLength - 128) x 2^(p - DividendBits).
    Check(bitLength >= 128);
    Check(bitLength - 128 + power - DividendBits == PowerOfTenBinaryExponent(power));
    table[static_cast<std::size_t>(power - MinTabulatedPower)] = FirstBits(quotient, bitLength);
  }
  return table;
}

inline constexpr std::array<PowerOfTen, MaxTabulatedPower - MinTabulatedPower + 1> Table = BuildTable();

}  // namespace powers_of_ten_detail

// `power` must lie from MinTabulatedPower to MaxTabulatedPower.
constexpr const PowerOfTen& TabulatedPowerOfTen(std::int32_t power) {
  return powers_of_ten_detail::Table[static_cast<std::size_t>(power - MinTabulatedPower)];
}
