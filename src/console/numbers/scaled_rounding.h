// A double times a power of ten, rounded to the nearest integer with ties
// to even, in 64- and 128-bit integer arithmetic: the fast path of the
// digit generator.
//
// The product is taken with the power's 128-bit mantissa (powers_of_ten.h).
// For 10^0 to 10^55 that mantissa is exact, so the product and its fraction
// are exact and every case is decided, ties included. For other powers the
// mantissa is cut off and the computed product falls short of the true one
// by less than 2^-64 (see RoundScaledValue). A computed fraction of one half
// or more then means a true one above the half, and a computed fraction
// more than 2^-64 below the half a true one below it: both decided. Between
// the two, the true product may reach the half or even be a tie (5 x 10^-1
// is one), so the case is left undecided, for the exact slow path; a
// product lands there about once in 2^64.
//
// Example: 0.375 x 10^17 = 37500000000000000 exactly; 2^-26 x 10^25 =
// 149011611938476562.5 is a tie and gives the even 149011611938476562.
#pragma once

#include <cstdint>

#include "console/arithmetic/binary_double.h"
#include "console/arithmetic/nearest_even.h"
#include "console/arithmetic/powers_of_ten.h"
#include "console/arithmetic/wide_multiply.h"

struct ScaledRounding {
  // The nearest integer, ties to even; meaningful when `decided`.
  std::uint64_t nearest = 0;
  bool decided = true;
};

namespace scaled_rounding_detail {

inline constexpr std::uint64_t HalfBit = std::uint64_t{1} << 63;

// The first 128 bits of the 192-bit product m x M of the 64-bit mantissa m
// and the power's 128-bit mantissa M = high x 2^64 + low, and its last 64
// bits.
struct Product192 {
  std::uint64_t high = 0;
  std::uint64_t middle = 0;
  std::uint64_t low = 0;
};

inline Product192 MultiplyByPower(std::uint64_t mantissa, const PowerOfTen& power) {
  const UInt128Parts byLow = Multiply64x64(mantissa, power.low);
  const UInt128Parts byHigh = Multiply64x64(mantissa, power.high);
  const std::uint64_t middle = byHigh.low + byLow.high;
  const std::uint64_t carry = middle < byHigh.low ? 1 : 0;
  return {byHigh.high + carry, middle, byLow.low};
}

}  // namespace scaled_rounding_detail

// `value` must be non-zero, `power` tabulated (powers_of_ten.h), and the
// exact product value x 10^power below 2^60.
//
// Let v = m x 2^e (m from 2^63 up) and 10^p = (M + d) x 2^t, where M is the
// tabulated mantissa, 0 <= d < 1, and d = 0 for the exact powers. Then
// v x 10^p = (m x M + m x d) x 2^(e + t): the computed product m x M falls
// short by m x d < 2^64 units of 2^(e + t). The first 128 bits W of m x M
// hold the product with `fractionBits` = -(e + t + 64) binary places, so the
// shortfall is below one unit of W, 2^-fractionBits, which is at most 2^-67:
// W is at least 2^126 and the product below 2^60.
inline ScaledRounding RoundScaledValue(NormalizedDouble value, std::int32_t power) {
  using scaled_rounding_detail::HalfBit;
  const scaled_rounding_detail::Product192 product =
      scaled_rounding_detail::MultiplyByPower(value.mantissa, TabulatedPowerOfTen(power));
  const std::int32_t fractionBits = -(value.exponent + PowerOfTenBinaryExponent(power) + 64);
  // W is below 2^128, so with more places than that the product is below
  // one half, and so is the true product, less than one unit of W above it.
  if (fractionBits > 128) return {};

  // fractionBits is from 67 to 128: the integer part is in `high` alone.
  const std::int32_t integerShift = fractionBits - 64;
  const std::uint64_t integerPart = integerShift == 64 ? 0 : product.high >> integerShift;
  // The fraction's bits in W, moved to the top of 128 bits: the top bit is
  // the half.
  const std::int32_t fractionShift = 64 - integerShift;
  const std::uint64_t fractionHigh =
      fractionShift == 0 ? product.high : (product.high << fractionShift) | (product.middle >> (64 - fractionShift));
  const std::uint64_t fractionLow = product.middle << fractionShift;

  const bool exact = power >= 0 && power <= MaxExactPower;
  // Within one unit of W below the half, the shortfall may reach it.
  if (!exact && fractionHigh == HalfBit - 1) return {integerPart, false};
  // At the half or above it, the true fraction is above the half, unless
  // the product is exact and nothing follows the half.
  const bool tie = exact && fractionHigh == HalfBit && fractionLow == 0 && product.low == 0;
  const DroppedPart dropped =
      fractionHigh < HalfBit ? DroppedPart::BelowHalf : (tie ? DroppedPart::Half : DroppedPart::AboveHalf);
  return {integerPart + (RoundsUpToEven(integerPart, dropped) ? 1 : 0), true};
}

// The parts of a scaled value that a rounding other than to the nearest
// integer needs: the integer part of the computed product and the first 64
// bits of its fraction.
struct ScaledParts {
  std::uint64_t integerPart = 0;
  // The fraction in units of 2^-64.
  std::uint64_t fraction = 0;
};

// `value` must be non-zero, `power` tabulated, and the exact product
// value x 10^power from 2 up to below 2^60.
//
// The true product is at least the computed one, and less than two units
// of the fraction's last bit (2^-64) above it: below W, whose unit
// 2^-fractionBits is at most 2^-67 (see RoundScaledValue), lie the power's
// shortfall and the product's last 64 bits, each less than one unit of W;
// the fraction's bits past its first 64 make less than one more unit of
// 2^-64. A fraction within 2 units of 2^64 may thus stand for a true product
// at or past the next integer. From 2 up the computed product is at least
// 1, which leaves W at most 127 fraction bits, so the integer part is `high` shifted right by 3 to 63.
// Example: 0.375 x 10^1 is {3, 0x8000000000000000}, 3.75 exactly.
inline ScaledParts SplitScaledValue(NormalizedDouble value, std::int32_t power) {
  const scaled_rounding_detail::Product192 product =
      scaled_rounding_detail::MultiplyByPower(value.mantissa, TabulatedPowerOfTen(power));
  const std::int32_t integerShift = -(value.exponent + PowerOfTenBinaryExponent(power) + 64) - 64;
  return {product.high >> integerShift, (product.high << (64 - integerShift)) | (product.middle >> integerShift)};
}
