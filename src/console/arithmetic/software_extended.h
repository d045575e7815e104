// The software backend of Extended (extended.h): the 80-bit format
// computed with integers, bit for bit what the x87 unit gives at 64-bit
// precision control, rounding to nearest and every exception masked, for
// targets without that unit.
//
// Each of + - * / is exact and then rounded once (extended_rounding.h): to
// nearest, ties to even, into the subnormals of the format below its normal
// range (the smallest is 2^-16445); a finite result rounding beyond the
// largest finite value is the overflow fault. An infinite operand or a zero
// divisor gives the results and faults both backends share
// (extended_shared.h). Exact zeros follow the IEEE sign rules: x + (-x) is
// +0, and -0 + -0 is -0.
//
// Values are kept canonical, as every operation here makes them: a normal
// number has its integer bit set and the exponent field 0 holds only zeros
// and subnormals. FromBits expects such a pattern (no NaN, no pseudo-
// denormal or unnormal), and no NaN is ever converted from a double.
//
// The common case, normal operands and a normal result, is done inline
// (extended_fast_paths.h); every other case by the general code in
// software_extended.cpp.
//
// Example: SoftwareExtended(1.0) / SoftwareExtended(3.0) has the bits
// {0xAAAAAAAAAAAAAAAB, 0x3FFD}: the significands give 2^63 x 2^64 /
// (3 x 2^62) = 2^65 / 3 = 0xAAAAAAAAAAAAAAAA with 2/3 left over, more than
// half, so the last digit rounds up; its ToDouble() is 0x3FD5555555555555.
#pragma once

#include <cstdint>

#include "console/arithmetic/bit_cast.h"
#include "console/arithmetic/extended_bits.h"
#include "console/arithmetic/extended_fast_paths.h"
#include "console/arithmetic/extended_shared.h"

class SoftwareExtended : public ExtendedShared<SoftwareExtended> {
 public:
  constexpr SoftwareExtended() = default;
  // The members the sweeps use are always inlined, so that their fast
  // paths meet their operands in registers.
  [[gnu::always_inline]] explicit SoftwareExtended(double value) {
    if (!FastFromDouble(value, bits_)) bits_ = GeneralFromDouble(value);
  }

  // Rounds once to 53 bits, to nearest-even, into the double subnormals
  // below the normal range; a finite value beyond the double range is the
  // overflow fault.
  [[gnu::always_inline]] double ToDouble() const {
    double stored = 0;
    if (FastToDouble(bits_, stored)) return stored;
    return GeneralToDouble(bits_);
  }

  [[gnu::always_inline]] friend SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b) {
    ExtendedBits sum;
    if (FastAdd(a.bits_, b.bits_, sum)) return FromBits(sum);
    return FromBits(GeneralSum(a.bits_, b.bits_));
  }
  friend SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b) { return a + -b; }
  [[gnu::always_inline]] friend SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b) {
    ExtendedBits product;
    if (FastMultiply(a.bits_, b.bits_, product)) return FromBits(product);
    return FromBits(GeneralProduct(a.bits_, b.bits_));
  }
  [[gnu::always_inline]] friend SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b) {
    ExtendedBits quotient;
    if (FastDivide(a.bits_, b.bits_, quotient)) return FromBits(quotient);
    return FromBits(GeneralQuotient(a.bits_, b.bits_));
  }
  // (sum - a x b).ToDouble() at once where its fast path can
  // (extended_fast_paths.h), operation by operation where it declines.
  static double SubtractProduct(double sum, double a, double b) {
    double stored = 0;
    if (FastSubtractProduct(sum, a, b, stored)) return stored;
    return GeneralSubtractProduct(sum, a, b);
  }

  // A double taken apart once for the many terms it takes part in (an
  // entry of the matrix, the value of an unknown), and the term with it:
  // the same as SubtractProduct on the doubles.
  using Factor = FastOperand;
  static Factor FactorOf(double value) { return PreparedOperand(value); }
  [[gnu::always_inline]] static double SubtractProduct(double sum, const Factor& a, const Factor& b) {
    double stored = 0;
    if (FastSubtractProduct(sum, a, b, stored)) return stored;
    return GeneralSubtractProduct(sum, a.value, b.value);
  }

  // The relaxation's constants, the factor and the weight of the current
  // value, 1 - factor, taken apart once; and (factor x estimate + weight x
  // current).ToDouble() with them, at once where the fast path can
  // (FastRelaxed), operation by operation where it declines.
  struct Relaxation {
    double factor = 0;
    ExtendedBits currentWeight;
    FastRelaxation prepared;
  };
  static Relaxation RelaxationOf(double factor) {
    const SoftwareExtended weight = SoftwareExtended(1.0) - SoftwareExtended(factor);
    return {factor, weight.bits_, PreparedRelaxation(factor, weight.bits_)};
  }
  [[gnu::always_inline]] static double Relaxed(const Relaxation& relaxation, double estimate, const Factor& current) {
    double stored = 0;
    if (FastRelaxed(relaxation.prepared, estimate, current, stored)) return stored;
    return GeneralRelaxed(relaxation.factor, relaxation.currentWeight, estimate, current.value);
  }

  // Abs(SoftwareExtended(a) - SoftwareExtended(b)), at once where the fast
  // path can (FastAbsoluteDifference).
  [[gnu::always_inline]] static SoftwareExtended AbsoluteDifference(double a, double b) {
    ExtendedBits difference;
    if (FastAbsoluteDifference(a, b, difference)) return FromBits(difference);
    return Abs(SoftwareExtended(a) - SoftwareExtended(b));
  }

  // The product of two finite doubles is never rounded to zero nor beyond
  // the format's range (its magnitude lies from 2^-2148 to 2^2048), so it
  // is negative exactly when the doubles are non-zero with opposite signs;
  // with an infinity the product itself is taken, for 0 x inf is the
  // invalid operation.
  [[gnu::always_inline]] static bool ProductIsNegative(double a, double b) {
    if (!IsFiniteDouble(a) || !IsFiniteDouble(b))
      return SoftwareExtended(a) * SoftwareExtended(b) < SoftwareExtended(0.0);
    // The signs and the zeros combined bit by bit: one branch, the caller's.
    const std::uint64_t signsDiffer = (BitCast<std::uint64_t>(a) ^ BitCast<std::uint64_t>(b)) >> 63;
    return (signsDiffer & static_cast<std::uint64_t>(a != 0.0) & static_cast<std::uint64_t>(b != 0.0)) != 0;
  }

  // A divisor for many divisions, taken apart once with its significand's
  // reciprocal, and (numerator / divisor).ToDouble() by it: at once where
  // the fast path can, by the general division where it declines.
  struct Divisor {
    double value = 0;
    FastDivisor prepared;
  };
  static Divisor DivisorOf(double value) { return {value, PreparedDivisor(value)}; }
  [[gnu::always_inline]] static double QuotientToDouble(double numerator, const Divisor& divisor) {
    double stored = 0;
    if (FastQuotientToDouble(numerator, divisor.prepared, stored)) return stored;
    return GeneralQuotientToDouble(numerator, divisor.value);
  }

  friend SoftwareExtended Abs(SoftwareExtended a) {
    return FromBits({a.bits_.significand, static_cast<std::uint16_t>(a.bits_.signAndExponent & ~ExtendedSignMask)});
  }
  SoftwareExtended operator-() const {
    return FromBits({bits_.significand, static_cast<std::uint16_t>(bits_.signAndExponent ^ ExtendedSignMask)});
  }

  // With no NaN, the canonical patterns order like sign and magnitude, and
  // a magnitude like its exponent field above its significand.
  friend bool operator<(SoftwareExtended a, SoftwareExtended b) {
    const bool aNegative = IsNegativePattern(a.bits_);
    if (aNegative != IsNegativePattern(b.bits_))
      return aNegative && !(IsZeroPattern(a.bits_) && IsZeroPattern(b.bits_));
    const ExtendedBits lower = aNegative ? b.bits_ : a.bits_;
    const ExtendedBits upper = aNegative ? a.bits_ : b.bits_;
    return ExponentField(lower) != ExponentField(upper) ? ExponentField(lower) < ExponentField(upper)
                                                        : lower.significand < upper.significand;
  }
  friend bool operator==(SoftwareExtended a, SoftwareExtended b) {
    return a.bits_ == b.bits_ || (IsZeroPattern(a.bits_) && IsZeroPattern(b.bits_));
  }

  ExtendedBits Bits() const { return bits_; }
  static SoftwareExtended FromBits(ExtendedBits bits) {
    SoftwareExtended value;
    value.bits_ = bits;
    return value;
  }

  // There is no unit to set up.
  static void SetUpUnit() {}

 private:
  // Every case, the rare ones included, where a fast path declines
  // (extended_fast_paths.h); in software_extended.cpp. Never inlined, even
  // across files: inline, the general code would take the registers the
  // fast paths keep their values in.
  [[gnu::noinline]] static ExtendedBits GeneralFromDouble(double value);
  [[gnu::noinline]] static double GeneralToDouble(ExtendedBits bits);
  [[gnu::noinline]] static ExtendedBits GeneralSum(ExtendedBits a, ExtendedBits b);
  [[gnu::noinline]] static ExtendedBits GeneralProduct(ExtendedBits a, ExtendedBits b);
  [[gnu::noinline]] static ExtendedBits GeneralQuotient(ExtendedBits a, ExtendedBits b);
  [[gnu::noinline]] static double GeneralSubtractProduct(double sum, double a, double b);
  [[gnu::noinline]] static double GeneralQuotientToDouble(double numerator, double divisor);
  [[gnu::noinline]] static double GeneralRelaxed(double factor, ExtendedBits currentWeight, double estimate,
                                                 double current);

  ExtendedBits bits_;
};
