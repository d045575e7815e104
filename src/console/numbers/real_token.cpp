#include "console/numbers/real_token.h"

#include <algorithm>

#include "console/arithmetic/decimal_to_extended.h"
#include "console/arithmetic/float_fault.h"
#include "console/arithmetic/integer_powers.h"
#include "console/numbers/digit_chars.h"

namespace {

// Far beyond any power of ten that can matter (+-5120), and far from the
// limits of int32 and int64, so that neither an exponent of any length
// nor the adjustment for the mantissa's digits can overflow.
constexpr std::int64_t ExponentSaturation = 100000000;

// A written power of ten from which on the mantissa no longer matters.
constexpr std::int32_t PowerOfTenLimit = 5120;

std::int32_t Saturate(std::int64_t exponent) {
  return static_cast<std::int32_t>(std::clamp(exponent, -ExponentSaturation, ExponentSaturation));
}

// Walks a token from left to right; every step consumes what it matches.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : next_(text.data()), end_(text.data() + text.size()) {}

  bool AtEnd() const { return next_ == end_; }

  bool Take(char wanted) {
    if (AtEnd() || *next_ != wanted) return false;
    ++next_;
    return true;
  }
  // Consumes an optional sign and tells whether it was "-".
  bool TakeSign() {
    if (Take('-')) return true;
    Take('+');
    return false;
  }
  // Consumes one decimal digit, if one stands next.
  bool TakeDigit(char& digit) {
    if (AtEnd() || !IsDecimalDigit(*next_)) return false;
    digit = *next_++;
    return true;
  }

 private:
  const char* next_;
  const char* end_;
};

// Consumes a run of mantissa digits, none or more, into value.digits, all
// but the zeros before the mantissa's first non-zero digit; returns how
// many it consumed.
std::int64_t TakeMantissaDigits(Cursor& cursor, RealTokenValue& value) {
  std::int64_t count = 0;
  if (value.digitCount == 0) {
    while (cursor.Take('0')) ++count;
  }
  // Counted in a local: a store through the char array could otherwise
  // change digitCount, as far as the compiler knows.
  std::size_t kept = value.digitCount;
  char digit;
  while (cursor.TakeDigit(digit)) {
    value.digits[kept++] = digit;
    ++count;
  }
  value.digitCount = static_cast<std::uint8_t>(kept);
  return count;
}

// The digits after E, with their sign, saturated however long they are;
// nullopt where there is no digit.
std::optional<std::int64_t> TakeExponent(Cursor& cursor) {
  const bool negative = cursor.TakeSign();
  std::int64_t magnitude = 0;
  bool any = false;
  char digit;
  while (cursor.TakeDigit(digit)) {
    magnitude = std::min(magnitude * 10 + (digit - '0'), ExponentSaturation);
    any = true;
  }
  if (!any) return std::nullopt;
  return negative ? -magnitude : magnitude;
}

// One pass: the mantissa's significant digits are gathered as they come,
// the digits after the point and the trailing zeros move the power of ten.
// Fills `value` and tells whether the token is valid.
bool ReadRealToken(std::string_view token, RealTokenValue& value) {
  if (token.size() > RealTokenLimit) return false;
  Cursor cursor(token);
  value.negative = cursor.TakeSign();
  if (cursor.AtEnd()) return false;
  TakeMantissaDigits(cursor, value);
  const std::int64_t fractionDigits = cursor.Take('.') ? TakeMantissaDigits(cursor, value) : 0;
  std::int64_t writtenExponent = 0;
  if (cursor.Take('E') || cursor.Take('e')) {
    const std::optional<std::int64_t> exponent = TakeExponent(cursor);
    if (!exponent) return false;
    writtenExponent = *exponent;
  }
  if (!cursor.AtEnd()) return false;

  value.writtenExponent = Saturate(writtenExponent);
  std::int64_t trailingZeros = 0;
  while (value.digitCount > 0 && value.digits[value.digitCount - 1] == '0') {
    --value.digitCount;
    ++trailingZeros;
  }
  if (value.digitCount > 0) value.exponent = Saturate(writtenExponent - fractionDigits + trailingZeros);
  return true;
}

}  // namespace

std::optional<RealTokenValue> ParseRealToken(std::string_view token) {
  // Filled in place: the value is returned without a copy.
  std::optional<RealTokenValue> result(std::in_place);
  if (!ReadRealToken(token, *result)) result.reset();
  return result;
}

Extended RealTokenToExtended(const RealTokenValue& token) {
  if (token.digitCount == 0) return Extended::Zero(token.negative);
  if (token.writtenExponent >= PowerOfTenLimit) return Extended::Infinity(token.negative);
  if (token.writtenExponent <= -PowerOfTenLimit) return Extended::Zero(token.negative);
  // Both backends share the exact decimal reading.
  const DecimalConversion conversion = DecimalToExtended(token.negative, token.Digits(), token.exponent);
  if (conversion.overflow) RaiseFloatFault(FloatFault::Overflow);
  return Extended::FromBits(conversion.bits);
}

std::optional<Extended> ShortRealTokenValue(std::string_view token) {
  constexpr std::size_t MostDigits = LargestPowerOfTenIn64Bits;
  const char* next = token.data();
  const char* const end = next + token.size();
  const bool negative = next != end && *next == '-';
  if (next != end && (*next == '-' || *next == '+')) ++next;
  if (static_cast<std::size_t>(end - next) > MostDigits + 1) return std::nullopt;
  std::uint64_t value = 0;
  std::size_t digits = 0;
  std::int32_t fractionDigits = 0;
  bool afterPoint = false;
  for (; next != end; ++next) {
    const char c = *next;
    if (IsDecimalDigit(c)) {
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      ++digits;
      fractionDigits += afterPoint ? 1 : 0;
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || digits > MostDigits) return std::nullopt;
  const DecimalConversion conversion = ShortDecimalToExtended(negative, value, -fractionDigits);
  return Extended::FromBits(conversion.bits);
}
