#include "support/decimal_cases.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the cross-check needs long double to be the 80-bit extended format");

namespace {

constexpr std::size_t MaxDigits = 64;

std::int64_t Between(const WordSource& nextWord, std::int64_t low, std::int64_t high) {
  return low + static_cast<std::int64_t>(nextWord() % static_cast<std::uint64_t>(high - low + 1));
}

// `count` random digits; the first one is non-zero but now and then.
std::string RandomDigits(const WordSource& nextWord, std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + nextWord() % 10);
  if (digits[0] == '0' && nextWord() % 8 != 0) digits[0] = static_cast<char>('1' + nextWord() % 9);
  return digits;
}

// A decimal of up to 12 limbs of nine digits, the lower ones cut off as it
// grows: limbs x 10^exponent, least significant limb first. The cut limbs
// make it a truncation, correct to about 100 digits.
struct DecimalApproximation {
  static constexpr std::uint64_t LimbBase = 1000000000;
  static constexpr std::size_t KeptLimbs = 12;

  std::vector<std::uint64_t> limbs;
  std::int64_t exponent = 0;

  void Multiply(std::uint64_t factor) {  // factor < 2^32
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs) {
      const std::uint64_t product = limb * factor + carry;
      limb = product % LimbBase;
      carry = product / LimbBase;
    }
    for (; carry != 0; carry /= LimbBase) limbs.push_back(carry % LimbBase);
    while (limbs.size() > KeptLimbs) {
      limbs.erase(limbs.begin());
      exponent += 9;
    }
  }

  std::string Digits() const {
    std::string digits = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      digits += std::string(9 - part.size(), '0') + part;
    }
    return digits;
  }
};

void AddOneToLastDigit(DecimalCase& decimal) {
  std::string& digits = decimal.digits;
  std::size_t at = digits.size();
  while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
  if (at > 0) {
    ++digits[at - 1];
    return;
  }
  digits.insert(digits.begin(), '1');  // all nines: one digit more, maybe one too many
  if (digits.size() > MaxDigits) {
    digits.pop_back();
    ++decimal.exponent;
  }
}

void SubtractOneFromLastDigit(DecimalCase& decimal) {
  std::string& digits = decimal.digits;
  std::size_t at = digits.size();
  while (at > 0 && digits[at - 1] == '0') digits[--at] = '9';
  if (at > 0) --digits[at - 1];  // may leave a leading zero, which is allowed
}

// (2 x significand + 1) x 2^power, the point halfway between two
// neighbours with the unit 2^(power + 1), as a decimal of at most 64
// digits: exact where it fits, else truncated (then below the point by
// less than 10^-63 of it); then, by `variant`, one unit of the last digit
// up or down.
DecimalCase NearHalfway(bool negative, std::uint64_t significand, int power, std::uint64_t variant) {
  DecimalApproximation value;
  for (std::uint64_t rest = significand; rest != 0; rest /= DecimalApproximation::LimbBase) {
    value.limbs.push_back(rest % DecimalApproximation::LimbBase);
  }
  if (value.limbs.empty()) value.limbs.push_back(0);
  value.Multiply(2);
  value.limbs[0] += 1;  // the lowest limb of an even number is at most 999999998
  if (power >= 0) {
    for (int left = power; left > 0; left -= 31) value.Multiply(std::uint64_t{1} << std::min(left, 31));
  } else {
    // 2^-k = 5^k x 10^-k
    value.exponent = power;
    for (int left = -power; left > 0; left -= 13) {
      std::uint64_t factor = 1;
      for (int i = 0; i < std::min(left, 13); ++i) factor *= 5;
      value.Multiply(factor);
    }
  }
  DecimalCase decimal{negative, value.Digits(), static_cast<std::int32_t>(value.exponent)};
  if (decimal.digits.size() > MaxDigits) {
    decimal.exponent += static_cast<std::int32_t>(decimal.digits.size() - MaxDigits);
    decimal.digits.resize(MaxDigits);
  }
  if (variant % 3 == 1) AddOneToLastDigit(decimal);
  if (variant % 3 == 2) SubtractOneFromLastDigit(decimal);
  return decimal;
}

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
// The halfway points of the unit 2^q are (2S + 1) x 2^(q - 1), q from the
// subnormal unit 2^-16445 to that of the largest binade, 2^16320.
constexpr int LowestHalfwayPower = -16446;
constexpr int HighestHalfwayPower = 16319;

DecimalCase HalfwayAnywhere(const WordSource& nextWord, bool negative) {
  switch (nextWord() % 4) {
    case 0:  // the overflow threshold, (2^65 - 1) x 2^16319
      return NearHalfway(negative, ~std::uint64_t{0}, HighestHalfwayPower, nextWord());
    case 1: {  // between small subnormals
      const std::uint64_t bits = nextWord();
      const std::uint64_t significand = bits >> (nextWord() % 64);
      return NearHalfway(negative, significand, LowestHalfwayPower, nextWord());
    }
    default: {
      const int power = static_cast<int>(Between(nextWord, LowestHalfwayPower, HighestHalfwayPower));
      const std::uint64_t significand = nextWord() | TopBit;
      return NearHalfway(negative, significand, power, nextWord());
    }
  }
}

// n digits whose value lies in [10^(magnitude - 1), 10^magnitude).
DecimalCase WithMagnitude(const WordSource& nextWord, bool negative, std::int64_t magnitude) {
  const auto count = static_cast<std::size_t>(Between(nextWord, 1, MaxDigits));
  return {negative, RandomDigits(nextWord, count),
          static_cast<std::int32_t>(magnitude - static_cast<std::int64_t>(count))};
}

}  // namespace

// (Every word is drawn in a statement of its own or in a braced list, so
// that the cases do not depend on the compiler's order of evaluation.)
DecimalCase MakeDecimalCase(const WordSource& nextWord) {
  const bool negative = (nextWord() & 1) != 0;
  const std::uint64_t kind = nextWord() % 256;
  if (kind < 2) return HalfwayAnywhere(nextWord, negative);
  if (kind < 34) {  // exact halfway points: 64 digits hold them for these powers
    const int power = static_cast<int>(Between(nextWord, -63, 147));
    const std::uint64_t significand = nextWord() | TopBit;
    return NearHalfway(negative, significand, power, nextWord());
  }
  if (kind < 66) return WithMagnitude(nextWord, negative, Between(nextWord, 4929, 4934));    // about 1.19e4932
  if (kind < 98) return WithMagnitude(nextWord, negative, Between(nextWord, -4955, -4929));  // the subnormals
  if (kind < 130) {  // at and beyond the fast path's edges
    const auto count = static_cast<std::size_t>(Between(nextWord, 1, 21));
    return {negative, RandomDigits(nextWord, count), static_cast<std::int32_t>(Between(nextWord, -30, 30))};
  }
  const auto count = static_cast<std::size_t>(Between(nextWord, 1, MaxDigits));
  if (kind < 146) return {negative, RandomDigits(nextWord, count), static_cast<std::int32_t>(nextWord())};
  // What a token can carry: a written power within +-5120, moved by up to
  // 63 places for the point.
  return {negative, RandomDigits(nextWord, count), static_cast<std::int32_t>(Between(nextWord, -5200, 5200))};
}

ReferenceConversion ConvertWithStrtold(const DecimalCase& decimal) {
  const std::string text =
      std::string(decimal.negative ? "-" : "") + decimal.digits + "e" + std::to_string(decimal.exponent);
  const long double value = std::strtold(text.c_str(), nullptr);
  ReferenceConversion reference;
  std::memcpy(&reference.bits.significand, &value, sizeof reference.bits.significand);
  std::memcpy(&reference.bits.signAndExponent,
              reinterpret_cast<const char*>(&value) + sizeof reference.bits.significand,
              sizeof reference.bits.signAndExponent);
  reference.overflow = std::isinf(value);
  return reference;
}

std::string DescribeDecimalCase(const DecimalCase& decimal) {
  return std::string(decimal.negative ? "-" : "") + decimal.digits + "e" + std::to_string(decimal.exponent);
}
