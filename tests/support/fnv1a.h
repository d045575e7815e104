// The 64-bit FNV-1a hash, the fingerprint a long output is recorded by. It
// can be taken in parts: Fnv1a("ab") == Fnv1a("b", Fnv1a("a")).
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr std::uint64_t Fnv1aStart = 0xCBF29CE484222325u;

constexpr std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = Fnv1aStart) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  return hash;
}
