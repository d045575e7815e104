// BigInteger: an unsigned integer of up to MaxBits bits held in a fixed
// array (no dynamic memory), for exact conversions between decimal and
// binary: deciding the rounding of a decimal number read into the 80-bit
// format, and generating the exact decimal digits of m x 2^e.
//
// The capacity covers every such use with room to spare: the largest is a
// power of ten up to 10^5300 times a 64-digit integer, below 10^5364 <
// 2^17819 (5364 x log2(10) = 17818.8). An 80-bit subnormal scaled to an
// integer, 2^16445 times 64 digits, needs 16659 bits; the rounding decision
// of a decimal read (decimal_to_extended.h) at most about 11800. MaxBits is
// 18432 (576 limbs of 32 bits, 2.3 KB): every value below 2^MaxBits fits. A
// result that does not fit is a programming error and aborts the program
// rather than computing a wrong value.
//
// Example, the digits of 1/3 after the point, as exact long division:
//
//   BigInteger numerator, denominator;
//   numerator.AssignUInt64(1);
//   denominator.AssignUInt64(3);
//   numerator.MultiplyByUInt64(10);                      // 10
//   numerator.DivideKeepingRemainder(denominator);    // returns 3, numerator is 1
//
// and deciding how 0.1 rounds to a 64-bit mantissa: 0.1 x 2^67 =
// 0xCCCCCCCCCCCCCCCC.CCC..., and it lies above the halfway point
// (0xCCCCCCCCCCCCCCCC + 1/2) x 2^-67 because 2^68 > (2 x 0xCCCCCCCCCCCCCCCC + 1) x 10
// (295147905179352825856 against ...850), so it rounds up, to ...CCCD:
//
//   a.AssignUInt64(1); a.ShiftLeft(68);
//   b.AssignUInt64(0xCCCCCCCCCCCCCCCC); b.ShiftLeft(1); b.AddUInt64(1); b.MultiplyByUInt64(10);
//   BigInteger::Compare(a, b) == 1
#pragma once

#include <cstdint>
#include <string_view>

class BigInteger {
 public:
  static constexpr int MaxBits = 18432;

  BigInteger() = default;  // zero
  BigInteger(const BigInteger& other) { AssignBigInteger(other); }
  BigInteger& operator=(const BigInteger& other) {
    if (this != &other) AssignBigInteger(other);
    return *this;
  }

  void AssignUInt64(std::uint64_t value);
  void AssignBigInteger(const BigInteger& other);
  // The digits '0'-'9' read as an integer, any number of them ("" is 0).
  void AssignDecimalDigits(std::string_view digits);

  void AddUInt64(std::uint64_t value);
  void AddBigInteger(const BigInteger& other);
  // *this -= other; other must not exceed *this.
  void SubtractBigInteger(const BigInteger& other);

  void MultiplyByUInt64(std::uint64_t factor);
  void MultiplyByPowerOfFive(int exponent);  // exponent >= 0
  void MultiplyByPowerOfTen(int exponent);   // exponent >= 0: x 5^exponent, then shifted
  void ShiftLeft(int bits);                  // x 2^bits, bits >= 0

  // Divides by `divisor` (non-zero), keeps the remainder and returns the
  // quotient, which must be below 2^32 (*this < 2^32 x divisor): one digit
  // of a digit generation, where the quotient is below 10.
  std::uint32_t DivideKeepingRemainder(const BigInteger& divisor);

  bool IsZero() const { return used_ == 0; }
  // The position of the highest set bit plus one; 0 for zero.
  int BitLength() const;
  // Bits lowest to lowest + 63 (lowest >= 0); bits beyond the value are 0.
  std::uint64_t Bits64(int lowest) const;

  // -1, 0 or 1 as a < b, a == b, a > b.
  static int Compare(const BigInteger& a, const BigInteger& b);
  // Compare(a + b, c).
  static int PlusCompare(const BigInteger& a, const BigInteger& b, const BigInteger& c);

 private:
  static constexpr int LimbBits = 32;
  // One limb beyond MaxBits for the carry out of the top limb.
  static constexpr int LimbCapacity = MaxBits / LimbBits + 1;

  std::uint32_t LimbAt(int index) const { return index < used_ ? limbs_[index] : 0; }
  // Makes room for `count` limbs, or aborts beyond the capacity.
  void Reserve(int count);
  void Clamp();
  // *this -= other x factor; the result must not be negative.
  void SubtractTimes(const BigInteger& other, std::uint32_t factor);

  int used_ = 0;  // limbs in use, least significant first; the top one is non-zero
  // Only limbs_[0, used_) hold the value; the rest are never read.
  std::uint32_t limbs_[LimbCapacity];
};
