#include "console/numbers/real_token.h"

#include <algorithm>

#include "console/numbers/digit_chars.h"

namespace {

// Far beyond any power of ten that can matter (+-5120), and far from the
// limits of int32 and int64, so that neither an exponent of any length
// nor the adjustment for the mantissa's digits can overflow.
constexpr std::int64_t ExponentSaturation = 100000000;

// A written power of ten from which on the mantissa no longer matters.
constexpr std::int32_t PowerOfTenLimit = 5120;

// More digits than a token of the reader's 64 characters can hold; longer
// mantissas, which only a direct caller can give, are cut here (the digits
// beyond only nudge the rounding).
constexpr std::size_t ConvertedDigitLimit = 100;

bool IsNonZeroDigit(char c) { return c >= '1' && c <= '9'; }

std::int32_t Saturate(std::int64_t exponent) {
  return static_cast<std::int32_t>(std::clamp(exponent, -ExponentSaturation, ExponentSaturation));
}

// Walks a token from left to right; every step consumes what it matches.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ == text_.size(); }
  std::size_t Position() const { return position_; }

  bool Take(char wanted) {
    if (AtEnd() || text_[position_] != wanted) return false;
    ++position_;
    return true;
  }
  // Consumes an optional sign and tells whether it was "-".
  bool TakeSign() {
    if (Take('-')) return true;
    Take('+');
    return false;
  }
  // Consumes a run of decimal digits, none or more; returns how many.
  std::size_t TakeDigits() {
    const std::size_t start = position_;
    while (!AtEnd() && IsDecimalDigit(text_[position_])) ++position_;
    return position_ - start;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// The digits after E, with their sign; saturated, however long they are.
std::int64_t ExponentValue(std::string_view signedDigits) {
  const bool negative = !signedDigits.empty() && signedDigits[0] == '-';
  std::int64_t value = 0;
  for (const char c : signedDigits) {
    if (!IsDecimalDigit(c)) continue;
    value = std::min(value * 10 + (c - '0'), ExponentSaturation);
  }
  return negative ? -value : value;
}

// Where the parts of a syntactically valid real token stand.
struct RealTokenLayout {
  bool negative = false;
  std::size_t integerBegin = 0;   // the mantissa's integer digits...
  std::size_t integerEnd = 0;     // ...end here, at the point if there is one
  std::size_t fractionBegin = 0;  // the digits after the point
  std::size_t mantissaEnd = 0;    // the end of the fraction digits
  std::int64_t writtenExponent = 0;
};

std::optional<RealTokenLayout> LayOutRealToken(std::string_view token) {
  Cursor cursor(token);
  RealTokenLayout layout;
  layout.negative = cursor.TakeSign();
  if (cursor.AtEnd()) return std::nullopt;
  layout.integerBegin = cursor.Position();
  cursor.TakeDigits();
  layout.integerEnd = cursor.Position();
  layout.fractionBegin = layout.integerEnd;
  if (cursor.Take('.')) {
    layout.fractionBegin = cursor.Position();
    cursor.TakeDigits();
  }
  layout.mantissaEnd = cursor.Position();
  if (cursor.Take('E') || cursor.Take('e')) {
    const std::size_t exponentBegin = cursor.Position();
    cursor.TakeSign();
    if (cursor.TakeDigits() == 0) return std::nullopt;
    layout.writtenExponent = ExponentValue(token.substr(exponentBegin, cursor.Position() - exponentBegin));
  }
  if (!cursor.AtEnd()) return std::nullopt;
  return layout;
}

// The significant digits of the mantissa and the power of ten that goes
// with them: trailing zeros move into the exponent, and the fraction
// digits up to the last significant one move out of it.
RealTokenValue ReduceMantissa(std::string_view token, const RealTokenLayout& layout) {
  RealTokenValue value;
  value.negative = layout.negative;
  value.writtenExponent = Saturate(layout.writtenExponent);
  const std::string_view mantissa = token.substr(layout.integerBegin, layout.mantissaEnd - layout.integerBegin);
  const auto first = std::find_if(mantissa.begin(), mantissa.end(), IsNonZeroDigit);
  if (first == mantissa.end()) return value;  // a zero mantissa
  const auto last = std::find_if(mantissa.rbegin(), mantissa.rend(), IsNonZeroDigit).base() - 1;
  value.digits = std::string_view(&*first, static_cast<std::size_t>(last - first) + 1);

  const std::size_t lastPosition = layout.integerBegin + static_cast<std::size_t>(last - mantissa.begin());
  const std::int64_t shift = lastPosition < layout.integerEnd
                                 ? static_cast<std::int64_t>(layout.integerEnd - 1 - lastPosition)
                                 : -static_cast<std::int64_t>(lastPosition + 1 - layout.fractionBegin);
  value.exponent = Saturate(layout.writtenExponent + shift);
  return value;
}

}  // namespace

std::optional<RealTokenValue> ParseRealToken(std::string_view token) {
  const std::optional<RealTokenLayout> layout = LayOutRealToken(token);
  if (!layout) return std::nullopt;
  return ReduceMantissa(token, *layout);
}

Extended RealTokenToExtended(const RealTokenValue& token) {
  if (token.digits.empty()) return Extended::Zero(token.negative);
  if (token.writtenExponent >= PowerOfTenLimit) return Extended::Infinity(token.negative);
  if (token.writtenExponent <= -PowerOfTenLimit) return Extended::Zero(token.negative);

  // The digits without the point that may stand among them.
  char digits[ConvertedDigitLimit];
  std::size_t count = 0;
  std::int64_t exponent = token.exponent;
  for (const char c : token.digits) {
    if (c == '.') continue;
    if (count < ConvertedDigitLimit) {
      digits[count++] = c;
    } else {
      ++exponent;  // a digit cut off still counts for the magnitude
    }
  }
  return Extended::FromDecimal(token.negative, std::string_view(digits, count), Saturate(exponent));
}
