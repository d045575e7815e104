#include "console/arithmetic/big_integer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>

#include "console/arithmetic/decimal_digit_run.h"
#include "console/arithmetic/integer_powers.h"

namespace {

constexpr std::uint64_t LowLimbMask = 0xFFFFFFFF;

// 10^19, the largest power of ten in 64 bits: decimal digits are read 19
// at a time.
constexpr int DigitsPerChunk = LargestPowerOfTenIn64Bits;
constexpr std::uint64_t DigitChunkScale = IntegerPowersOfTen[DigitsPerChunk];

}  // namespace

void BigInteger::Reserve(int count) {
  if (count > LimbCapacity) std::abort();  // the capacity is fixed (see the header)
  for (int index = used_; index < count; ++index) limbs_[index] = 0;
}

void BigInteger::Clamp() {
  while (used_ > 0 && limbs_[used_ - 1] == 0) --used_;
}

void BigInteger::AssignUInt64(std::uint64_t value) {
  used_ = 0;
  while (value != 0) {
    limbs_[used_++] = static_cast<std::uint32_t>(value);
    value >>= LimbBits;
  }
}

void BigInteger::AssignBigInteger(const BigInteger& other) {
  if (this == &other) return;
  used_ = other.used_;
  std::copy(other.limbs_, other.limbs_ + other.used_, limbs_);
}

void BigInteger::AssignDecimalDigits(std::string_view digits) {
  AssignUInt64(0);
  const std::size_t head = digits.size() % DigitsPerChunk;
  AddUInt64(ReadDecimalDigitRun(digits.substr(0, head)));
  for (std::size_t at = head; at < digits.size(); at += DigitsPerChunk) {
    MultiplyByUInt64(DigitChunkScale);
    AddUInt64(ReadDecimalDigitRun(digits.substr(at, DigitsPerChunk)));
  }
}

void BigInteger::AddUInt64(std::uint64_t value) {
  BigInteger addend;
  addend.AssignUInt64(value);
  AddBigInteger(addend);
}

void BigInteger::AddBigInteger(const BigInteger& other) {
  const int longer = std::max(used_, other.used_);
  Reserve(longer + 1);
  std::uint64_t carry = 0;
  for (int index = 0; index < longer; ++index) {
    const std::uint64_t sum = std::uint64_t{limbs_[index]} + other.LimbAt(index) + carry;
    limbs_[index] = static_cast<std::uint32_t>(sum);
    carry = sum >> LimbBits;
  }
  limbs_[longer] = static_cast<std::uint32_t>(carry);
  used_ = longer + 1;
  Clamp();
}

void BigInteger::SubtractBigInteger(const BigInteger& other) { SubtractTimes(other, 1); }

void BigInteger::SubtractTimes(const BigInteger& other, std::uint32_t factor) {
  assert(other.used_ <= used_ || factor == 0);
  // carry: what is still to be taken from the next limb, the product's high
  // part plus the borrow; it stays below 2^32.
  std::uint64_t carry = 0;
  int index = 0;
  for (; index < other.used_; ++index) {
    const std::uint64_t product = std::uint64_t{other.limbs_[index]} * factor + carry;
    const auto low = static_cast<std::uint32_t>(product);
    carry = (product >> LimbBits) + (limbs_[index] < low ? 1 : 0);
    limbs_[index] -= low;
  }
  for (; carry != 0; ++index) {
    assert(index < used_);  // the result would be negative
    const auto low = static_cast<std::uint32_t>(carry);
    carry = (carry >> LimbBits) + (limbs_[index] < low ? 1 : 0);
    limbs_[index] -= low;
  }
  Clamp();
}

void BigInteger::MultiplyByUInt64(std::uint64_t factor) {
  if (factor == 0) {
    used_ = 0;
    return;
  }
  // Each limb times the factor's two halves, with a carry of up to 64 bits:
  // limb x low + (carry mod 2^32) and limb x high + carry / 2^32 + the
  // first sum's high half both stay below 2^64.
  const std::uint64_t factorLow = factor & LowLimbMask;
  const std::uint64_t factorHigh = factor >> LimbBits;
  std::uint64_t carry = 0;
  for (int index = 0; index < used_; ++index) {
    const std::uint64_t limb = limbs_[index];
    const std::uint64_t low = limb * factorLow + (carry & LowLimbMask);
    const std::uint64_t high = limb * factorHigh + (carry >> LimbBits) + (low >> LimbBits);
    limbs_[index] = static_cast<std::uint32_t>(low);
    carry = high;
  }
  while (carry != 0) {
    Reserve(used_ + 1);
    limbs_[used_++] = static_cast<std::uint32_t>(carry);
    carry >>= LimbBits;
  }
}

void BigInteger::MultiplyByPowerOfFive(int exponent) {
  assert(exponent >= 0);
  for (; exponent > LargestPowerOfFiveIn64Bits; exponent -= LargestPowerOfFiveIn64Bits) {
    MultiplyByUInt64(IntegerPowersOfFive[LargestPowerOfFiveIn64Bits]);
  }
  MultiplyByUInt64(IntegerPowersOfFive[exponent]);
}

void BigInteger::MultiplyByPowerOfTen(int exponent) {
  MultiplyByPowerOfFive(exponent);
  ShiftLeft(exponent);
}

void BigInteger::ShiftLeft(int bits) {
  assert(bits >= 0);
  if (used_ == 0 || bits == 0) return;
  const int limbShift = bits / LimbBits;
  const int bitShift = bits % LimbBits;
  const int oldUsed = used_;
  Reserve(oldUsed + limbShift + 1);
  limbs_[oldUsed + limbShift] = 0;
  for (int index = oldUsed - 1; index >= 0; --index) {
    const std::uint64_t moved = std::uint64_t{limbs_[index]} << bitShift;
    limbs_[index + limbShift + 1] |= static_cast<std::uint32_t>(moved >> LimbBits);
    limbs_[index + limbShift] = static_cast<std::uint32_t>(moved);
  }
  std::fill(limbs_, limbs_ + limbShift, 0);
  used_ = oldUsed + limbShift + 1;
  Clamp();
}

std::uint32_t BigInteger::DivideKeepingRemainder(const BigInteger& divisor) {
  assert(!divisor.IsZero());
  if (Compare(*this, divisor) < 0) return 0;
  // The quotient is estimated from the divisor's top 32 bits and as many of
  // ours, from the same position: with the divisor's top part at least
  // 2^31, top / (divisorTop + 1) is never above the quotient and at most a
  // few below it; the rest is subtracted one divisor at a time.
  const int shift = std::max(0, divisor.BitLength() - LimbBits);
  assert(BitLength() <= shift + 64);  // the quotient is below 2^32
  const std::uint64_t top = Bits64(shift);
  const std::uint64_t divisorTop = divisor.Bits64(shift);
  if (shift == 0) {  // both fit in 64 bits
    const std::uint64_t quotient = top / divisorTop;
    AssignUInt64(top - quotient * divisorTop);
    return static_cast<std::uint32_t>(quotient);
  }
  std::uint64_t quotient = top / (divisorTop + 1);
  SubtractTimes(divisor, static_cast<std::uint32_t>(quotient));
  while (Compare(*this, divisor) >= 0) {
    SubtractBigInteger(divisor);
    ++quotient;
  }
  assert(quotient <= LowLimbMask);
  return static_cast<std::uint32_t>(quotient);
}

int BigInteger::BitLength() const {
  if (used_ == 0) return 0;
  return (used_ - 1) * LimbBits + static_cast<int>(std::bit_width(limbs_[used_ - 1]));
}

std::uint64_t BigInteger::Bits64(int lowest) const {
  assert(lowest >= 0);
  const int index = lowest / LimbBits;
  const int shift = lowest % LimbBits;
  std::uint64_t bits = std::uint64_t{LimbAt(index)} >> shift;
  bits |= std::uint64_t{LimbAt(index + 1)} << (LimbBits - shift);
  if (shift > 0) bits |= std::uint64_t{LimbAt(index + 2)} << (2 * LimbBits - shift);
  return bits;
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b) {
  if (a.used_ != b.used_) return a.used_ < b.used_ ? -1 : 1;
  for (int index = a.used_ - 1; index >= 0; --index) {
    if (a.limbs_[index] != b.limbs_[index]) return a.limbs_[index] < b.limbs_[index] ? -1 : 1;
  }
  return 0;
}

int BigInteger::PlusCompare(const BigInteger& a, const BigInteger& b, const BigInteger& c) {
  BigInteger sum(a);
  sum.AddBigInteger(b);
  return Compare(sum, c);
}
