// Extended: arithmetic with a 64-bit mantissa, rounded to double once,
// when a value is stored.
//
// Every real expression of the program is evaluated in Extended and
// stored with ToDouble():
//
//   double sum = (Extended(b) - Extended(a) * Extended(x)).ToDouble();
//
// rounds the product and the difference to 64 bits of mantissa and the
// result once more, to 53 bits, at the store. Each operation checks its
// operands and its result explicitly and raises the floating-point fault
// (float_fault.h) instead of producing a NaN or an overflow: no NaN can be
// read, so a NaN result always means an invalid operation, and an infinite
// result from finite operands always means an overflow. Infinities that
// came from the input take part freely.
//
// This header and extended.cpp are the only places that know the backend,
// the x87 80-bit long double of x86-64; another backend replaces these two
// files and nothing else.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "console/float_fault.h"

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::is_iec559,
              "gauss-seidel needs long double to be the 80-bit extended format with a 64-bit mantissa "
              "(x86-64 with the x87 unit); port console/extended.h to another backend for this target");

class Extended {
 public:
  constexpr Extended() = default;
  constexpr explicit Extended(double value) : value_(value) {}

  // Rounds to double; a finite value beyond the double range is the
  // overflow fault, a value below it becomes a subnormal or zero.
  double ToDouble() const {
    const double stored = static_cast<double>(value_);
    if (std::isinf(stored) && std::isfinite(value_)) RaiseFloatFault(FloatFault::Overflow);
    return stored;
  }

  friend Extended operator+(Extended a, Extended b) { return Checked(a.value_ + b.value_, a, b); }
  friend Extended operator-(Extended a, Extended b) { return Checked(a.value_ - b.value_, a, b); }
  friend Extended operator*(Extended a, Extended b) { return Checked(a.value_ * b.value_, a, b); }
  friend Extended operator/(Extended a, Extended b) {
    if (b.value_ == 0) {
      if (a.value_ == 0) RaiseFloatFault(FloatFault::InvalidOperation);
      if (std::isfinite(a.value_)) RaiseFloatFault(FloatFault::ZeroDivide);
    }
    return Checked(a.value_ / b.value_, a, b);
  }
  friend Extended Abs(Extended a) { return Extended(std::fabs(a.value_)); }
  Extended operator-() const { return Extended(-value_); }

  friend bool operator<(Extended a, Extended b) { return a.value_ < b.value_; }
  friend bool operator>(Extended a, Extended b) { return a.value_ > b.value_; }
  friend bool operator<=(Extended a, Extended b) { return a.value_ <= b.value_; }
  friend bool operator>=(Extended a, Extended b) { return a.value_ >= b.value_; }
  friend bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }

  bool IsInfinite() const { return std::isinf(value_); }
  bool IsFinite() const { return std::isfinite(value_); }
  bool SignBit() const { return std::signbit(value_); }

  // The nearest Extended to digits x 10^exponent, where digits is a string
  // of decimal digits (at most a few dozen) read as an integer; negative
  // gives the negated value. A value beyond the extended range is the
  // overflow fault; one below it becomes a subnormal or zero.
  static Extended FromDecimal(bool negative, std::string_view digits, std::int32_t exponent);

  // Signed infinity and signed zero, for the token rules that bypass the
  // conversion.
  static Extended Infinity(bool negative);
  static Extended Zero(bool negative);

 private:
  constexpr explicit Extended(long double value) : value_(value) {}

  static Extended Checked(long double result, Extended a, Extended b) {
    if (std::isnan(result)) RaiseFloatFault(FloatFault::InvalidOperation);
    if (std::isinf(result) && std::isfinite(a.value_) && std::isfinite(b.value_)) {
      RaiseFloatFault(FloatFault::Overflow);
    }
    return Extended(result);
  }

  long double value_ = 0;
};
