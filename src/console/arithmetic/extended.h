// Extended: arithmetic with a 64-bit mantissa, rounded to double once,
// when a value is stored.
//
// Every real expression of the program is evaluated in Extended and stored
// with ToDouble():
//
//   double sum = (Extended(b) - Extended(a) * Extended(x)).ToDouble();
//
// rounds the product and the difference to 64 bits of mantissa, to nearest
// with ties to even, and the result once more, to 53 bits, at the store.
// Each operation raises the floating-point fault (float_fault.h) instead of
// producing a NaN or an overflow: no NaN can be read, so a NaN result
// always means an invalid operation (0/0, inf/inf, inf - inf, 0 x inf), and
// an infinite result from finite operands always means an overflow; a
// finite non-zero number divided by zero is the division fault. Infinities
// that came from the input take part freely. Underflow gives subnormals of
// the 80-bit format (and of double, at the store) without notice.
//
// The build chooses one backend (GAUSS_SEIDEL_ARITHMETIC): the x87 unit's
// 80-bit long double, or an exact software implementation of the same
// format. Both give the same bits for every operation; the code that uses
// Extended sees only the interface below.
#pragma once

#include <concepts>
#include <cstdint>

#include "console/arithmetic/chosen_arithmetic.h"
#include "console/arithmetic/extended_bits.h"

// (clang-format 14 cannot lay out a requires-expression.)
// clang-format off
template <class Number>
concept ExtendedArithmetic = requires(Number a, Number b, double d, bool negative, ExtendedBits bits) {
  Number(d);  // exact
  { a.ToDouble() } -> std::same_as<double>;  // to nearest-even; beyond the double range the overflow fault
  { a + b } -> std::same_as<Number>;
  { a - b } -> std::same_as<Number>;
  { a * b } -> std::same_as<Number>;
  { a / b } -> std::same_as<Number>;
  { -a } -> std::same_as<Number>;
  { Abs(a) } -> std::same_as<Number>;
  // (Number(d) - Number(d) * Number(d)).ToDouble(), the step of a sweep's
  // sum: the same bits and faults, in one call that a backend may make at
  // once.
  { Number::SubtractProduct(d, d, d) } -> std::same_as<double>;
  // The same step with its factors prepared once (FactorOf) for the many
  // terms they take part in: the same bits and faults.
  { Number::SubtractProduct(d, Number::FactorOf(d), Number::FactorOf(d)) } -> std::same_as<double>;
  // (Number(f) x Number(e) + (Number(1.0) - Number(f)) x Number(x)).ToDouble(),
  // the relaxation of a sweep, with its constants for the factor f made once
  // (RelaxationOf) and x prepared: the same bits and faults.
  { Number::Relaxed(Number::RelaxationOf(d), d, Number::FactorOf(d)) } -> std::same_as<double>;
  // Abs(Number(d) - Number(e)), the change of an unknown: the same bits.
  { Number::AbsoluteDifference(d, d) } -> std::same_as<Number>;
  // Number(d) x Number(d) < Number(0.0), with the product's faults.
  { Number::ProductIsNegative(d, d) } -> std::same_as<bool>;
  // (Number(d) / Number(e)).ToDouble() for a divisor e of many divisions,
  // made once with DivisorOf: the same bits and faults.
  { Number::QuotientToDouble(d, Number::DivisorOf(d)) } -> std::same_as<double>;
  { a < b } -> std::same_as<bool>;
  { a > b } -> std::same_as<bool>;
  { a <= b } -> std::same_as<bool>;
  { a >= b } -> std::same_as<bool>;
  { a == b } -> std::same_as<bool>;
  { a.IsInfinite() } -> std::same_as<bool>;
  { a.IsFinite() } -> std::same_as<bool>;
  { a.SignBit() } -> std::same_as<bool>;
  { a.Bits() } -> std::same_as<ExtendedBits>;
  { Number::FromBits(bits) } -> std::same_as<Number>;
  { Number::Infinity(negative) } -> std::same_as<Number>;
  { Number::Zero(negative) } -> std::same_as<Number>;
  // Puts the arithmetic unit into the state the rules above need, once at
  // the start of a run: the x87 unit's precision and rounding control.
  Number::SetUpUnit();
};
// clang-format on

static_assert(ExtendedArithmetic<Extended>, "the chosen arithmetic backend must implement the Extended interface");
