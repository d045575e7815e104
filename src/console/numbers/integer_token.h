// The syntax of integer tokens, as a pure function over the token's text.
//
//   ParseIntegerToken("$FFFFFFFF")   -1
//   ParseIntegerToken("-$10")        -16
//   ParseIntegerToken("0x3")         3
//   ParseIntegerToken("2147483648")  invalid
//   ParseIntegerToken("3.0")         invalid
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The most characters an integer token may have: ReadInteger takes no more.
inline constexpr std::size_t IntegerTokenLimit = 32;

// [+-] then decimal digits with a value from -2147483648 to 2147483647, or
// one of the prefixes $ x X 0x 0X and hexadecimal digits, at most 8 of them
// significant, standing for the 32-bit two's-complement pattern; a leading
// "-" negates the pattern. Anything else is invalid (nullopt).
std::optional<std::int32_t> ParseIntegerToken(std::string_view token);
