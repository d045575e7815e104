#include "console/numbers/integer_token.h"

#include <limits>

#include "console/numbers/digit_chars.h"

namespace {

constexpr std::size_t MaxSignificantHexDigits = 8;
// The magnitude of the most negative value; anything above it cannot be a
// valid decimal token with either sign.
constexpr std::int64_t LargestDecimalMagnitude = 2147483648;

// The value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The length of the hexadecimal prefix at the start of `text`: 1 for $ x X,
// 2 for 0x 0X, 0 when there is none.
std::size_t HexPrefixLength(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') return 1;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 2;
  return 0;
}

// At least one hexadecimal digit, at most 8 of them after leading zeros:
// the 32-bit pattern they spell.
std::optional<std::uint32_t> ParseHexPattern(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t pattern = 0;
  std::size_t significant = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    if (pattern == 0 && digit == 0) continue;  // a leading zero
    if (++significant > MaxSignificantHexDigits) return std::nullopt;
    pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
  }
  return pattern;
}

// At least one decimal digit; the magnitude, or nullopt once it exceeds
// LargestDecimalMagnitude, however many digits follow.
std::optional<std::int64_t> ParseDecimalMagnitude(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (const char c : digits) {
    if (!IsDecimalDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > LargestDecimalMagnitude) return std::nullopt;
  }
  return magnitude;
}

std::optional<std::int32_t> ParseHexToken(bool negative, std::string_view digits) {
  const std::optional<std::uint32_t> pattern = ParseHexPattern(digits);
  if (!pattern) return std::nullopt;
  // Negation wraps around 32 bits, so "-$80000000" is -2147483648 again.
  const std::uint32_t signedPattern = negative ? 0U - *pattern : *pattern;
  return static_cast<std::int32_t>(signedPattern);
}

std::optional<std::int32_t> ParseDecimalToken(bool negative, std::string_view digits) {
  const std::optional<std::int64_t> magnitude = ParseDecimalMagnitude(digits);
  if (!magnitude) return std::nullopt;
  const std::int64_t value = negative ? -*magnitude : *magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> ParseIntegerToken(std::string_view token) {
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) token.remove_prefix(1);
  const std::size_t prefix = HexPrefixLength(token);
  if (prefix > 0) return ParseHexToken(negative, token.substr(prefix));
  return ParseDecimalToken(negative, token);
}
