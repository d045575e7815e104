// What the two backends of Extended (extended.h) share, so that it is
// written once: the results where an operand is an infinity or the divisor
// is zero, with their faults, and, through ExtendedShared<Backend>, the
// members of the contract that follow from a backend's bits and its `<`.
//
// Where an operand is special there is nothing to round: the result is an
// infinity or a zero with the IEEE sign, or a fault. inf - inf, 0 x inf,
// inf / inf and 0 / 0 are the invalid operation, and a finite non-zero
// number over zero is the division by zero (float_fault.h). Examples:
// inf + 1 is inf, -inf x 2 is -inf, inf / -0 is -inf, 3 / -inf is -0.
#pragma once

#include "console/arithmetic/extended_bits.h"
#include "console/arithmetic/float_fault.h"

// Subtraction's special cases are those of the sum with the second
// operand's sign changed.
enum class ExtendedOperation { Sum, Difference, Product, Quotient };

// An operand as the special cases see it. The software backend reads it
// from the bits (KindOfPattern), the x87 unit from its register.
struct OperandKind {
  bool infinite = false;
  bool zero = false;
  bool negative = false;
};

constexpr OperandKind KindOfPattern(ExtendedBits bits) {
  return {IsInfinitePattern(bits), IsZeroPattern(bits), IsNegativePattern(bits)};
}

// True when `a op b` has an infinite operand or divides by zero.
constexpr bool HasSpecialOperand(ExtendedOperation operation, OperandKind a, OperandKind b) {
  return a.infinite || b.infinite || (operation == ExtendedOperation::Quotient && b.zero);
}

// The result of `a op b` where HasSpecialOperand holds, or its fault.
inline ExtendedBits SpecialOperandResult(ExtendedOperation operation, OperandKind a, OperandKind b) {
  if (operation == ExtendedOperation::Difference) b.negative = !b.negative;
  const bool signsDiffer = a.negative != b.negative;
  switch (operation) {
    case ExtendedOperation::Sum:
    case ExtendedOperation::Difference:
      if (a.infinite && b.infinite && signsDiffer) RaiseFloatFault(FloatFault::InvalidOperation);
      return InfinityPattern(a.infinite ? a.negative : b.negative);
    case ExtendedOperation::Product:
      if (a.zero || b.zero) RaiseFloatFault(FloatFault::InvalidOperation);
      return InfinityPattern(signsDiffer);
    case ExtendedOperation::Quotient:
      if (b.zero) {
        if (a.zero) RaiseFloatFault(FloatFault::InvalidOperation);
        if (!a.infinite) RaiseFloatFault(FloatFault::ZeroDivide);
        return InfinityPattern(signsDiffer);
      }
      if (a.infinite) {
        if (b.infinite) RaiseFloatFault(FloatFault::InvalidOperation);
        return InfinityPattern(signsDiffer);
      }
      return ZeroPattern(signsDiffer);
  }
  return ZeroPattern(false);
}

// The members of the contract that each backend has from its Bits(),
// FromBits() and `<`, as a base class (Backend : ExtendedShared<Backend>).
// With no NaN, a <= b is !(b < a).
template <class Backend>
class ExtendedShared {
 public:
  bool IsInfinite() const { return IsInfinitePattern(Self().Bits()); }
  bool IsFinite() const { return !IsInfinitePattern(Self().Bits()); }
  bool SignBit() const { return IsNegativePattern(Self().Bits()); }

  static Backend Infinity(bool negative) { return Backend::FromBits(InfinityPattern(negative)); }
  static Backend Zero(bool negative) { return Backend::FromBits(ZeroPattern(negative)); }

  // The step of a sweep's sum, operation by operation; a backend with a
  // faster way to the same bits declares its own.
  static double SubtractProduct(double sum, double a, double b) {
    return (Backend(sum) - Backend(a) * Backend(b)).ToDouble();
  }

  // A double for many terms, and the term with it: the double itself; a
  // backend that can take it apart beforehand declares its own.
  using Factor = double;
  static Factor FactorOf(double value) { return value; }

  // The relaxation's constants and factor x estimate + (1 - factor) x
  // current stored, operation by operation; a backend with a faster way to
  // the same bits declares its own.
  struct Relaxation {
    Backend factor;
    Backend currentWeight;
  };
  static Relaxation RelaxationOf(double factor) { return {Backend(factor), Backend(1.0) - Backend(factor)}; }
  static double Relaxed(const Relaxation& relaxation, double estimate, double current) {
    return (relaxation.factor * Backend(estimate) + relaxation.currentWeight * Backend(current)).ToDouble();
  }

  // Abs(Number(a) - Number(b)), operation by operation.
  static Backend AbsoluteDifference(double a, double b) { return Abs(Backend(a) - Backend(b)); }

  // Number(a) x Number(b) < 0, with the product's faults; a backend with a
  // faster way to the same answer declares its own.
  static bool ProductIsNegative(double a, double b) { return Backend(a) * Backend(b) < Backend(0.0); }

  // A divisor for many divisions and (numerator / divisor).ToDouble() by
  // it, operation by operation; a backend that can prepare a divisor
  // declares its own.
  using Divisor = double;
  static Divisor DivisorOf(double value) { return value; }
  static double QuotientToDouble(double numerator, Divisor divisor) {
    return (Backend(numerator) / Backend(divisor)).ToDouble();
  }

  friend bool operator>(Backend a, Backend b) { return b < a; }
  friend bool operator<=(Backend a, Backend b) { return !(b < a); }
  friend bool operator>=(Backend a, Backend b) { return !(a < b); }

 private:
  const Backend& Self() const { return static_cast<const Backend&>(*this); }
};
