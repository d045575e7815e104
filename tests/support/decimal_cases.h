// Decimal numbers for the cross-checks of DecimalToExtended against the C
// library's strtold (the x86-64 long double is the same 80-bit format), made
// from a stream of random words: the fuzz target draws the words from its
// input, the deterministic cross-check from a seeded generator.
//
// The cases lean towards where conversions go wrong: mantissas of every
// length, exact halfway points between neighbouring 64-bit significands
// and decimals one unit of their last digit off them, decimals within 10^-63
// of a halfway point anywhere in the range (down to the subnormals, up to
// the overflow threshold), magnitudes near 10^4932 and near 10^-4951, and
// any int32 power.
//
//   MakeDecimalCase(words) might give {false, "1844674407370955161", 1}: 2^64
//   rounded down to 19 digits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/arithmetic/extended_bits.h"

struct DecimalCase {
  bool negative = false;
  std::string digits;  // 1 to 64 decimal digits, leading zeros allowed
  std::int32_t exponent = 0;
};

using WordSource = std::function<std::uint64_t()>;

DecimalCase MakeDecimalCase(const WordSource& nextWord);

struct ReferenceConversion {
  ExtendedBits bits;
  bool overflow = false;  // strtold gave an infinity
};

ReferenceConversion ConvertWithStrtold(const DecimalCase& decimal);

// "-123e-45", for messages.
std::string DescribeDecimalCase(const DecimalCase& decimal);

// A seeded generator of words (splitmix64), the same on every platform.
class SeededWords {
 public:
  explicit SeededWords(std::uint64_t seed) : state_(seed) {}
  std::uint64_t operator()() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};
