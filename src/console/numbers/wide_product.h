/*
 * Multiplies two 64-bit integers without overflow, into two 64-bit halves.
 */
#pragma once
#include <cstdint>
struct WideProduct {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};
__extension__ typedef unsigned __int128 U128;
constexpr WideProduct MultiplyWide(std::uint64_t a, std::uint64_t b) {
  /* Without the cast the product would wrap at 2^64. */
  const U128 p = static_cast<U128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}
