// The powers of five and of ten that fit in 64 bits, as constant tables:
// IntegerPowersOfFive[k] is 5^k for k from 0 to LargestPowerOfFiveIn64Bits
// (27), IntegerPowersOfTen[k] is 10^k for k from 0 to
// LargestPowerOfTenIn64Bits (19). Each table ends at the last power below
// 2^64: 5^28 and 10^20 are beyond it, which the checks below the tables
// confirm at compile time.
//
// They serve the exact arithmetic (BigInteger multiplies by 5^27 at a
// time; the decimal reading scales by 5^k in one 64x64-bit product) and
// the number forms (a significand's digits are cut and rounded at 10^k).
//
// Example: IntegerPowersOfFive[3] == 125, IntegerPowersOfTen[19] ==
// 10000000000000000000, the largest power of ten below 2^64 (about 1.8 x
// 10^19).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

inline constexpr int LargestPowerOfFiveIn64Bits = 27;
inline constexpr int LargestPowerOfTenIn64Bits = 19;

// clang-format off
inline constexpr std::uint64_t IntegerPowersOfFive[LargestPowerOfFiveIn64Bits + 1] = {
    1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125,
    6103515625, 30517578125, 152587890625, 762939453125, 3814697265625, 19073486328125, 95367431640625,
    476837158203125, 2384185791015625, 11920928955078125, 59604644775390625, 298023223876953125,
    1490116119384765625, 7450580596923828125U};

inline constexpr std::uint64_t IntegerPowersOfTen[LargestPowerOfTenIn64Bits + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000, 100000000000,
    1000000000000, 10000000000000, 100000000000000, 1000000000000000, 10000000000000000, 100000000000000000,
    1000000000000000000, 10000000000000000000U};
// clang-format on

namespace integer_powers_detail {

// Each entry is `base` times the one before it, from 1, and one more
// factor would not fit in 64 bits.
template <std::size_t Count>
constexpr bool AreAllPowersOf(const std::uint64_t (&powers)[Count], std::uint64_t base) {
  std::uint64_t expected = 1;
  for (const std::uint64_t power : powers) {
    if (power != expected) return false;
    expected *= base;  // past the last entry this wraps, unread
  }
  return powers[Count - 1] > std::numeric_limits<std::uint64_t>::max() / base;
}

static_assert(AreAllPowersOf(IntegerPowersOfFive, 5));
static_assert(AreAllPowersOf(IntegerPowersOfTen, 10));

}  // namespace integer_powers_detail
