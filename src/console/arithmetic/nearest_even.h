// Rounding to nearest, ties to even: the one rule by which every operation,
// every store to double and every conversion between decimal and binary
// rounds (all but the final digits of the number forms, which round half
// away from zero).
//
// A value is cut to an integer `kept` of its last place, and what was cut
// off, measured against half a unit of that place, decides: more than
// half rounds up, less rounds down, and exactly half goes to the even one
// of the two neighbours. Examples: 2.5 is kept 2 with exactly half dropped,
// and stays 2; 3.5 goes to 4; 2.5000001 goes to 3. In bits, 0b101 with the
// dropped bits 0b1000 of four (half a unit) goes to 0b110.
#pragma once

#include <cstdint>

// What was cut off, against half a unit of the last place kept.
enum class DroppedPart { BelowHalf, Half, AboveHalf };

// `dropped` against `half`, both in the same units.
constexpr DroppedPart CompareWithHalf(std::uint64_t dropped, std::uint64_t half) {
  if (dropped == half) return DroppedPart::Half;
  return dropped > half ? DroppedPart::AboveHalf : DroppedPart::BelowHalf;
}

// What was cut off as a binary fraction of one unit in the 64 bits of
// `fraction`, bit 63 the half; a caller may fold bits cut off further down
// into bit 0 (a sticky bit), which is all the comparison needs of them.
constexpr DroppedPart DroppedFraction(std::uint64_t fraction) {
  return CompareWithHalf(fraction, std::uint64_t{1} << 63);
}

// What was cut off from a three-way comparison with half a unit: negative
// below, 0 equal, positive above (as an exact comparison of big integers
// gives it).
constexpr DroppedPart DroppedByOrder(int orderAgainstHalf) {
  if (orderAgainstHalf == 0) return DroppedPart::Half;
  return orderAgainstHalf > 0 ? DroppedPart::AboveHalf : DroppedPart::BelowHalf;
}

// Whether `kept` goes up by one unit.
constexpr bool RoundsUpToEven(std::uint64_t kept, DroppedPart dropped) {
  return dropped == DroppedPart::AboveHalf || (dropped == DroppedPart::Half && (kept & 1) != 0);
}

// The same for a fraction in 64 bits as DroppedFraction reads it, as the
// 0 or 1 to add to `kept`: made of comparisons combined bit by bit, which
// the compiler keeps free of branches, for the fast paths, where either way
// is as likely as the other. RoundUnit(0b101, 1 << 63) is 1; RoundUnit(0b100,
// 1 << 63) is 0.
constexpr std::uint64_t RoundUnit(std::uint64_t kept, std::uint64_t fraction) {
  constexpr std::uint64_t Half = std::uint64_t{1} << 63;
  return static_cast<std::uint64_t>(fraction > Half) | (static_cast<std::uint64_t>(fraction == Half) & kept & 1);
}
