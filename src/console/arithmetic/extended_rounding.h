// The rounding of the software arithmetic's general code: a non-zero binary
// value with more bits than the 80-bit format holds becomes the nearest
// extended value, ties to even (nearest_even.h), with gradual underflow and
// overflow as the x87 unit gives them at 64-bit precision with its
// exceptions masked.
//
// The value is (high x 2^64 + low) x 2^(exponent - 16383 - 127): `exponent`
// is the biased exponent the value has when bit 63 of `high` is its
// integer bit, and `low` holds the bits below the 64th, so that low >= 2^63
// means at least half a unit in the last place. The callers keep every bit
// exactly except that some fold what lies further down into bit 0 of `low`
// (a sticky bit), which is enough to round correctly.
//
// Example: {high 0xFFFFFFFFFFFFFFFF, low 0x8000000000000000, exponent
// 16383} lies halfway between 2 - 2^-63 and 2; the tie goes to the even
// neighbour, 2, so the result is {0x8000000000000000, 0x4000}. The same
// value with exponent 0 lies below the normal range; it is shifted right
// once more, to the subnormal precision, and rounds to 2^-16382, the
// smallest normal, {0x8000000000000000, 0x0001}.
#pragma once

#include <bit>
#include <cstdint>

#include "console/arithmetic/extended_bits.h"
#include "console/arithmetic/nearest_even.h"

struct UnroundedExtended {
  bool negative = false;
  std::int32_t exponent = 0;
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

struct RoundedExtended {
  ExtendedBits bits;
  bool overflow = false;  // beyond the largest finite value: `bits` is the infinity
};

// The value shifted right by `count` bits (count >= 1), with every bit
// shifted out folded into bit 0 of `low`.
inline void ShiftRightSticky(UnroundedExtended& value, std::int32_t count) {
  if (count >= 128) {
    value.low = (value.high | value.low) != 0;
    value.high = 0;
  } else if (count >= 64) {
    const int shift = count - 64;
    const std::uint64_t lost = shift == 0 ? value.low : value.low | (value.high << (64 - shift));
    value.low = (shift == 0 ? value.high : value.high >> shift) | (lost != 0);
    value.high = 0;
  } else {
    const std::uint64_t lost = value.low << (64 - count);
    value.low = (value.low >> count) | (value.high << (64 - count)) | (lost != 0);
    value.high >>= count;
  }
}

// Shifts the value left until bit 63 of `high` is set. Precondition: the
// value is not zero.
inline void Normalize(UnroundedExtended& value) {
  if (value.high == 0) {
    value.high = value.low;
    value.low = 0;
    value.exponent -= 64;
  }
  const int shift = std::countl_zero(value.high);
  if (shift != 0) {
    value.high = (value.high << shift) | (value.low >> (64 - shift));
    value.low <<= shift;
    value.exponent -= shift;
  }
}

// Rounds `high`, with `low` as the fraction of its last unit, to nearest
// even; returns whether `high` carried out.
inline bool RoundHighToNearestEven(UnroundedExtended& value) {
  const bool up = RoundsUpToEven(value.high, DroppedFraction(value.low));
  value.high += up;
  return up && value.high == 0;
}

inline RoundedExtended RoundToExtended(UnroundedExtended value) {
  const std::uint16_t sign = value.negative ? ExtendedSignMask : 0;
  Normalize(value);
  if (value.exponent >= 1) {
    if (RoundHighToNearestEven(value)) {
      value.high = IntegerBit;
      ++value.exponent;
    }
    if (value.exponent >= ExtendedInfiniteExponent) {
      return {{IntegerBit, static_cast<std::uint16_t>(sign | ExtendedInfiniteExponent)}, true};
    }
    return {{value.high, static_cast<std::uint16_t>(sign | value.exponent)}, false};
  }
  // Below the normal range the unit in the last place stays that of
  // exponent 1: the value is rounded once, at the precision that is left.
  // A carry into bit 63 makes it the smallest normal, exponent field 1.
  ShiftRightSticky(value, 1 - value.exponent);
  RoundHighToNearestEven(value);
  return {{value.high, static_cast<std::uint16_t>(sign | (value.high >> 63))}, false};
}
