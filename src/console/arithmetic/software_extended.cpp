#include "console/arithmetic/software_extended.h"

#include <bit>

#include "console/arithmetic/binary_double.h"
#include "console/arithmetic/bit_cast.h"
#include "console/arithmetic/extended_rounding.h"
#include "console/arithmetic/extended_shared.h"
#include "console/arithmetic/float_fault.h"
#include "console/arithmetic/nearest_even.h"
#include "console/arithmetic/wide_multiply.h"

namespace {

// A finite operand taken apart: value = significand x 2^(exponent - 16383 - 63).
// A subnormal has the exponent of the smallest normal, 1, and a significand
// below 2^63 until Normalized() shifts it up.
struct Operand {
  bool negative;
  std::int32_t exponent;
  std::uint64_t significand;
};

Operand Unpack(ExtendedBits bits) {
  const std::int32_t field = bits.signAndExponent & ExtendedExponentMask;
  return {(bits.signAndExponent & ExtendedSignMask) != 0, field == 0 ? 1 : field, bits.significand};
}

// The same value with bit 63 of the significand set. Precondition: not zero.
Operand Normalized(Operand operand) {
  const int shift = std::countl_zero(operand.significand);
  operand.significand <<= shift;
  operand.exponent -= shift;
  return operand;
}

// The magnitude's order key: the exponent field above the significand.
bool MagnitudeLess(ExtendedBits a, ExtendedBits b) {
  return ExponentField(a) != ExponentField(b) ? ExponentField(a) < ExponentField(b) : a.significand < b.significand;
}

// The rounded result of finite operands; rounding beyond the largest finite
// value is the overflow fault.
ExtendedBits Rounded(const UnroundedExtended& value) {
  const RoundedExtended rounded = RoundToExtended(value);
  if (rounded.overflow) RaiseFloatFault(FloatFault::Overflow);
  return rounded.bits;
}

// The sum of two finite non-zero values, |a| >= |b|: b's significand is
// aligned below a's in two words, the bits beyond them folded into a sticky
// bit, which lies far enough below the rounding place to round correctly.
ExtendedBits AddMagnitudes(Operand a, Operand b) {
  UnroundedExtended value{a.negative, a.exponent, a.significand, 0};
  UnroundedExtended addend{b.negative, b.exponent, b.significand, 0};
  if (a.exponent != b.exponent) ShiftRightSticky(addend, a.exponent - b.exponent);
  if (a.negative == b.negative) {
    value.low += addend.low;
    const std::uint64_t carryIn = value.low < addend.low;
    const std::uint64_t high = value.high + addend.high + carryIn;
    const bool carryOut = high < value.high || (carryIn != 0 && high == value.high);
    value.high = high;
    if (carryOut) {
      ShiftRightSticky(value, 1);
      value.high |= IntegerBit;
      ++value.exponent;
    }
  } else {
    const std::uint64_t borrow = value.low < addend.low;
    value.low -= addend.low;
    value.high -= addend.high + borrow;
    // An exact cancellation is +0 when rounding to nearest.
    if (value.high == 0 && value.low == 0) return ZeroPattern(false);
  }
  return Rounded(value);
}

// The quotient of two finite non-zero values, normalized
// (DivideSignificands in extended_fast_paths.h).
ExtendedBits DivideFinite(bool negative, Operand x, Operand y) {
  const SignificandQuotient division = DivideSignificands(x.significand, y.significand);
  const std::int32_t exponent = x.exponent - y.exponent + ExtendedExponentBias - division.belowOne;
  return Rounded({negative, exponent, division.quotient, division.rest});
}

constexpr std::int32_t DoubleLargestExponent = 2046;

// The extended exponent field of 2^-1022, the smallest normal double, as a
// signed number: a value with biased extended exponent e has its last
// double bit 2^(e - 16383 - 52) while e - 16383 >= -1022.
constexpr auto SmallestDoubleNormalExponent = static_cast<std::int32_t>(SmallestNormalDoubleField);

// A finite non-zero extended value rounded to a double's bits without the
// sign, or DoubleInfinityBits when it rounds beyond the double range.
std::uint64_t RoundToDoubleMagnitude(Operand x) {
  // The 64-bit significand keeps 53 bits, fewer below the double normals;
  // `dropped` counts the bits that go.
  const std::int32_t doubleExponent = x.exponent - SmallestDoubleNormalExponent + 1;  // the double's biased exponent
  if (doubleExponent > DoubleLargestExponent) return DoubleInfinityBits;
  const std::int32_t dropped = 11 + (doubleExponent >= 1 ? 0 : 1 - doubleExponent);
  if (dropped > 64) return 0;  // below half the smallest subnormal
  const std::uint64_t kept = dropped == 64 ? 0 : x.significand >> dropped;
  const std::uint64_t rest = dropped == 64 ? x.significand : x.significand << (64 - dropped);
  const bool up = RoundsUpToEven(kept, DroppedFraction(rest));
  // The integer bit of a normal double lands on the exponent field and adds
  // its one; a carry out of the 53 bits moves on into the exponent, and a
  // subnormal that rounds up to 2^-1022 becomes the smallest normal.
  const std::uint64_t exponentPart =
      doubleExponent >= 1 ? static_cast<std::uint64_t>(doubleExponent - 1) << DoubleFractionBits : 0;
  const std::uint64_t magnitude = exponentPart + kept + up;
  return magnitude >= DoubleInfinityBits ? DoubleInfinityBits : magnitude;
}

}  // namespace

ExtendedBits SoftwareExtended::GeneralSum(ExtendedBits a, ExtendedBits b) {
  const OperandKind aKind = KindOfPattern(a);
  const OperandKind bKind = KindOfPattern(b);
  if (HasSpecialOperand(ExtendedOperation::Sum, aKind, bKind))
    return SpecialOperandResult(ExtendedOperation::Sum, aKind, bKind);
  if (IsZeroPattern(a) || IsZeroPattern(b)) {
    if (IsZeroPattern(a) && IsZeroPattern(b)) return ZeroPattern(IsNegativePattern(a) && IsNegativePattern(b));
    return IsZeroPattern(a) ? b : a;
  }
  if (MagnitudeLess(a, b)) return AddMagnitudes(Unpack(b), Unpack(a));
  return AddMagnitudes(Unpack(a), Unpack(b));
}

ExtendedBits SoftwareExtended::GeneralProduct(ExtendedBits a, ExtendedBits b) {
  const OperandKind aKind = KindOfPattern(a);
  const OperandKind bKind = KindOfPattern(b);
  if (HasSpecialOperand(ExtendedOperation::Product, aKind, bKind))
    return SpecialOperandResult(ExtendedOperation::Product, aKind, bKind);
  const bool negative = IsNegativePattern(a) != IsNegativePattern(b);
  if (IsZeroPattern(a) || IsZeroPattern(b)) return ZeroPattern(negative);
  const Operand x = Normalized(Unpack(a));
  const Operand y = Normalized(Unpack(b));
  // Both significands in [2^63, 2^64): the product in [2^126, 2^128).
  const UInt128Parts product = Multiply64x64(x.significand, y.significand);
  return Rounded({negative, x.exponent + y.exponent - ExtendedExponentBias + 1, product.high, product.low});
}

ExtendedBits SoftwareExtended::GeneralQuotient(ExtendedBits a, ExtendedBits b) {
  const OperandKind aKind = KindOfPattern(a);
  const OperandKind bKind = KindOfPattern(b);
  if (HasSpecialOperand(ExtendedOperation::Quotient, aKind, bKind)) {
    return SpecialOperandResult(ExtendedOperation::Quotient, aKind, bKind);
  }
  const bool negative = IsNegativePattern(a) != IsNegativePattern(b);
  if (IsZeroPattern(a)) return ZeroPattern(negative);
  return DivideFinite(negative, Normalized(Unpack(a)), Normalized(Unpack(b)));
}

double SoftwareExtended::GeneralSubtractProduct(double sum, double a, double b) {
  // A zero factor and a finite one make a zero, which leaves a sum that is
  // not zero as it is (the first sweep's unknowns are all zero).
  const bool zeroProduct = (a == 0.0 && IsFiniteDouble(b)) || (b == 0.0 && IsFiniteDouble(a));
  if (zeroProduct && sum != 0.0) return sum;
  return (SoftwareExtended(sum) - SoftwareExtended(a) * SoftwareExtended(b)).ToDouble();
}

double SoftwareExtended::GeneralRelaxed(double factor, ExtendedBits currentWeight, double estimate, double current) {
  return (SoftwareExtended(factor) * SoftwareExtended(estimate) + FromBits(currentWeight) * SoftwareExtended(current))
      .ToDouble();
}

double SoftwareExtended::GeneralQuotientToDouble(double numerator, double divisor) {
  return (SoftwareExtended(numerator) / SoftwareExtended(divisor)).ToDouble();
}

ExtendedBits SoftwareExtended::GeneralFromDouble(double value) {
  const std::uint64_t bits = BitCast<std::uint64_t>(value);
  const std::uint16_t sign = (bits >> 63) != 0 ? ExtendedSignMask : std::uint16_t{0};
  const std::int32_t exponent = static_cast<std::int32_t>((bits >> DoubleFractionBits) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << DoubleFractionBits) - 1);
  if (exponent == 0x7FF) {
    // An infinity (a NaN, which the program never makes, keeps its payload
    // below the quiet bit, as the x87 unit loads it).
    const std::uint64_t nan = fraction == 0 ? 0 : (std::uint64_t{1} << 62) | (fraction << 11);
    return {IntegerBit | nan, static_cast<std::uint16_t>(sign | ExtendedInfiniteExponent)};
  }
  if (exponent != 0) {
    return {IntegerBit | (fraction << 11),
            static_cast<std::uint16_t>(sign | (exponent - DoubleExponentBias + ExtendedExponentBias))};
  }
  if (fraction == 0) return {0, sign};
  // A double subnormal is a normal extended number.
  const int shift = std::countl_zero(fraction);
  return {fraction << shift, static_cast<std::uint16_t>(sign | (SmallestDoubleNormalExponent + 11 - shift))};
}

double SoftwareExtended::GeneralToDouble(ExtendedBits bits) {
  const std::uint64_t sign = IsNegativePattern(bits) ? std::uint64_t{1} << 63 : 0;
  if (IsInfinitePattern(bits)) return BitCast<double>(sign | DoubleInfinityBits);
  if (IsZeroPattern(bits)) return BitCast<double>(sign);
  const std::uint64_t magnitude = RoundToDoubleMagnitude(Unpack(bits));
  if (magnitude == DoubleInfinityBits) RaiseFloatFault(FloatFault::Overflow);
  return BitCast<double>(sign | magnitude);
}
