// The syntax of real tokens and their value, as pure functions over the
// token's text.
//
//   ParseRealToken("+.5e1")          digits "5", exponent 0 (value 5)
//   ParseRealToken("-12.50")         negative, digits "125", exponent -1
//   ParseRealToken("e5")             zero
//   ParseRealToken("1e")             invalid
//   RealTokenToExtended(*ParseRealToken("1e6000"))  +infinity
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/arithmetic/extended.h"

// The most characters a real token may have: ReadReal takes no more.
inline constexpr std::size_t RealTokenLimit = 64;

// A valid real token reduced to sign, significant digits and power of ten.
struct RealTokenValue {
  bool negative = false;
  // The mantissa's significant digits, from the first non-zero digit to the
  // last one, without the point that may stand among them ("12.5" gives
  // "125"); none for a zero mantissa.
  char digits[RealTokenLimit] = {};
  std::uint8_t digitCount = 0;
  std::string_view Digits() const { return {digits, digitCount}; }
  // The value is digits x 10^exponent ("12.5e3": 125 x 10^2). Saturates at
  // +-100000000, far beyond +-5120, so that exponents of any length cannot
  // overflow.
  std::int32_t exponent = 0;
  // The power of ten written after E (saturated the same way); 0 without E.
  std::int32_t writtenExponent = 0;
};

// [+-] digits* [. digits*] [(E|e) [+-] digits+], with at least one
// character after the sign. A lone ".", "-." and "e5" are valid zeros;
// "", "+", "E", "1e", "1e+", "1,5", a token longer than RealTokenLimit
// and anything else are invalid (nullopt).
std::optional<RealTokenValue> ParseRealToken(std::string_view token);

// The token's value with a 64-bit mantissa. A zero mantissa is a zero of
// the token's sign whatever the power ("-0e6000" is -0); otherwise a
// written power of 5120 or more is an infinity of the token's sign and
// -5120 or less a zero, whatever the mantissa. Between those, a value
// beyond the extended range (1e5000) is the overflow fault.
Extended RealTokenToExtended(const RealTokenValue& token);

// The value of a short plain token, [+-] digits [. digits] with 1 to 19
// digits in all ("-2.5", "12", "0.125", "3."), read as it is scanned, with
// the same bits as RealTokenToExtended(*ParseRealToken(token)); nullopt
// for every other token (an exponent, a 20th digit, a lone ".", anything
// invalid), which the general parse reads. Example: "-2.5" is -25 x 10^-1.
std::optional<Extended> ShortRealTokenValue(std::string_view token);
