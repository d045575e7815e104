// The x87 backend of Extended (extended.h): the 80-bit long double of the
// x87 unit, at 64-bit precision control and rounding to nearest.
//
// Each operation is the unit's own, checked afterwards with one comparison:
// a result that is not finite came from a special operand, whose result and
// fault are those both backends share (extended_shared.h), or else is the
// overflow fault. X87Extended(1.0) / X87Extended(3.0) is 0x3FFD AAAAAAAAAAAAAAAB,
// the nearest 64-bit-mantissa value to 1/3; its ToDouble() is the double
// nearest to that, 0x3FD5555555555555.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "console/arithmetic/binary_double.h"
#include "console/arithmetic/extended_bits.h"
#include "console/arithmetic/extended_shared.h"
#include "console/arithmetic/float_fault.h"

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::is_iec559,
              "the x87 backend needs long double to be the 80-bit extended format with a 64-bit mantissa; "
              "choose GAUSS_SEIDEL_ARITHMETIC=software for this target");

class X87Extended : public ExtendedShared<X87Extended> {
 public:
  constexpr X87Extended() = default;
  constexpr explicit X87Extended(double value) : value_(value) {}

  // Rounds to double; a finite value beyond the double range is the
  // overflow fault, a value below it becomes a subnormal or zero.
  double ToDouble() const {
    const double stored = static_cast<double>(value_);
    if (!(std::fabs(stored) <= std::numeric_limits<double>::max())) [[unlikely]] {
      if (!std::isinf(value_)) RaiseFloatFault(FloatFault::Overflow);  // read from the register, as in Checked
    }
    return stored;
  }

  friend X87Extended operator+(X87Extended a, X87Extended b) {
    return Checked(a.value_ + b.value_, ExtendedOperation::Sum, a, b);
  }
  friend X87Extended operator-(X87Extended a, X87Extended b) {
    return Checked(a.value_ - b.value_, ExtendedOperation::Difference, a, b);
  }
  friend X87Extended operator*(X87Extended a, X87Extended b) {
    return Checked(a.value_ * b.value_, ExtendedOperation::Product, a, b);
  }
  friend X87Extended operator/(X87Extended a, X87Extended b) {
    return Checked(a.value_ / b.value_, ExtendedOperation::Quotient, a, b);
  }
  // The step of a sweep's sum. Of finite doubles, the product (below 2^2048
  // in magnitude) and the difference (below 2^2049) lie far within the
  // 80-bit range and are never a NaN: the unit's two roundings with no check
  // between give the same bits, and only the store to double can fault. A
  // non-finite operand takes the operations one by one, with their special
  // results and faults.
  static double SubtractProduct(double sum, double a, double b) {
    if (IsFiniteDouble(sum) && IsFiniteDouble(a) && IsFiniteDouble(b)) [[likely]] {
      return X87Extended(static_cast<long double>(sum) - static_cast<long double>(a) * static_cast<long double>(b))
          .ToDouble();
    }
    return (X87Extended(sum) - X87Extended(a) * X87Extended(b)).ToDouble();
  }

  friend X87Extended Abs(X87Extended a) { return X87Extended(std::fabs(a.value_)); }
  X87Extended operator-() const { return X87Extended(-value_); }

  friend bool operator<(X87Extended a, X87Extended b) { return a.value_ < b.value_; }
  friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }

  ExtendedBits Bits() const {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &value_, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value_) + sizeof bits.significand,
                sizeof bits.signAndExponent);
    return bits;
  }
  static X87Extended FromBits(ExtendedBits bits) {
    long double value = 0;
    std::memcpy(&value, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof bits.significand, &bits.signAndExponent,
                sizeof bits.signAndExponent);
    return X87Extended(value);
  }

  // Sets 64-bit precision control and rounding to nearest, all exceptions
  // masked (control word 0x037F): a program need not start that way (the
  // Windows x64 convention starts at 53-bit precision).
  static void SetUpUnit();
  // The control word as it stands, for the test of SetUpUnit.
  static std::uint16_t ControlWord();

 private:
  constexpr explicit X87Extended(long double value) : value_(value) {}

  // One comparison in the common case: only a NaN or an infinity is not
  // within the largest finite magnitude. Finite operands make no NaN here,
  // and an infinity only by overflowing. The operands' kinds are read from
  // the registers: their Bits() would have to be stored first, on every
  // operation.
  static X87Extended Checked(long double result, ExtendedOperation operation, X87Extended a, X87Extended b) {
    if (!(std::fabs(result) <= std::numeric_limits<long double>::max())) [[unlikely]] {
      return NotFinite(operation, KindOf(a.value_), KindOf(b.value_));
    }
    return X87Extended(result);
  }

  // Out of line, so that each operation stays small where it is used.
  [[gnu::noinline, gnu::cold]] static X87Extended NotFinite(ExtendedOperation operation, OperandKind a, OperandKind b) {
    if (!HasSpecialOperand(operation, a, b)) RaiseFloatFault(FloatFault::Overflow);
    return FromBits(SpecialOperandResult(operation, a, b));
  }

  static OperandKind KindOf(long double value) { return {std::isinf(value), value == 0, std::signbit(value)}; }

  long double value_ = 0;
};
