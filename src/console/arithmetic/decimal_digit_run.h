// A run of decimal digits read as an integer, eight at a time.
//
// ReadDecimalDigitRun("1234567890123") is 1234567890123. The run holds
// only the characters '0' to '9' and at most 19 of them, so that its value
// stays below 10^19 < 2^64.
#pragma once

#include <cstdint>
#include <string_view>

// Eight digit characters at once: the bytes become digit values, then one
// multiply-add joins neighbours into pairs (10 x d0 + d1 in the low byte of
// each 16-bit lane) and two products join the pairs, 10^6 x p0 + 10^4 x p1 +
// 10^2 x p2 + p3, in the upper half of a word. The bytes are assembled by
// shifts, first digit lowest, whatever the machine's byte order.
inline std::uint64_t ReadEightDigits(const char* digits) {
  std::uint64_t bytes = 0;
  for (int i = 0; i < 8; ++i) bytes |= std::uint64_t{static_cast<unsigned char>(digits[i])} << (8 * i);
  bytes -= 0x3030303030303030;
  bytes = bytes * 10 + (bytes >> 8);
  constexpr std::uint64_t PairMask = 0x000000FF000000FF;
  constexpr std::uint64_t FirstAndThirdPairScale = 100 + (std::uint64_t{1000000} << 32);
  constexpr std::uint64_t SecondAndFourthPairScale = 1 + (std::uint64_t{10000} << 32);
  return ((bytes & PairMask) * FirstAndThirdPairScale + ((bytes >> 16) & PairMask) * SecondAndFourthPairScale) >> 32;
}

inline std::uint64_t ReadDecimalDigitRun(std::string_view digits) {
  std::uint64_t value = 0;
  std::size_t at = 0;
  for (; at + 8 <= digits.size(); at += 8) value = value * 100000000 + ReadEightDigits(digits.data() + at);
  for (; at < digits.size(); ++at) value = value * 10 + static_cast<std::uint64_t>(digits[at] - '0');
  return value;
}
