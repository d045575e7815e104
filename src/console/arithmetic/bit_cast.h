// The bits of a value read as another type of the same size, as
// std::bit_cast does; emscripten's libc++ (3.1.6) has no std::bit_cast, and
// g++ and clang both build it on this same builtin. Example:
// BitCast<std::uint64_t>(1.0) == 0x3FF0000000000000, and
// BitCast<double>(std::uint64_t{0x8000000000000000}) is -0.0.
#pragma once

#include <type_traits>

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "the two types must have the same size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}
