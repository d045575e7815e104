// Fuzz target: token reading, number conversion and the number forms.
//
// For every input: tokens never exceed their limit and hold no separator;
// every valid real token converts (or raises the overflow fault), a short
// one read at once to the same bits; the real form of every finite value is
// 23 characters, its digits those of the 18-digit intermediate, and reads
// back within its 15-digit rounding; the fixed forms fill their field.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/arithmetic/bit_cast.h"
#include "console/input_reader.h"
#include "console/numbers/integer_token.h"
#include "console/numbers/number_text.h"
#include "console/numbers/real_form_digits.h"
#include "console/numbers/real_token.h"
#include "model/fault.h"
#include "property.h"
#include "support/memory_devices.h"

namespace {

void Require(bool holds, const char* property) {
  if (!holds) PropertyFailed(property);
}

double ReadBack(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const std::optional<RealTokenValue> token = ParseRealToken(text);
  Require(token.has_value(), "the real form is a valid real token");
  return RealTokenToExtended(*token).ToDouble();
}

void CheckForms(double value) {
  const NumberText real = FormatReal(value);
  if (std::isinf(value)) {
    Require(real.View() == (value > 0 ? "+Inf" : "-Inf"), "an infinity is +Inf or -Inf");
    return;
  }
  Require(real.length == RealTextLength, "the real form is 23 characters");
  Require(RealFormDigits(std::fabs(value)) == RealFormDigitsFromIntermediate(std::fabs(value)),
          "the real form's one-product digits are the intermediate's");
  const double back = ReadBack(real.View());
  // Half a unit of the 15th digit (at most 5e-15 of the value), plus the
  // rounding to the 18-digit intermediate (5e-18) and half an ulp of the
  // double read back (1.1e-16).
  Require(std::fabs(back - value) <= 5.25e-15 * std::fabs(value) + 5e-324, "the real form reads back");
  Require(std::signbit(back) == std::signbit(value), "the real form keeps the sign");

  for (const std::int32_t decimals : {4, 5, 0, 17}) {
    const NumberText fixed = FormatFixed(value, decimals);
    if (fixed.fillsField) {
      Require(fixed.length >= 1 + static_cast<std::size_t>(decimals), "the fixed form has its decimals");
    } else {
      Require(fixed.length == 10 && std::fabs(value) >= 0x1p120, "the exponent form is 10 characters");
    }
    Require((fixed.chars[0] == '-') == std::signbit(value) || !fixed.fillsField, "the fixed form shows the sign bit");
  }
}

void ReadAll(InputSource& source) {
  IoError pending;
  InputReader reader(source, pending);
  char token[RealTokenLimit];
  for (std::size_t round = 0;; ++round) {
    const std::size_t limit = round % 2 == 0 ? IntegerTokenLimit : RealTokenLimit;
    const std::size_t length = reader.ReadToken(limit, token);
    Require(length <= limit, "a token never exceeds its limit");
    if (length == 0) {
      // An empty token only at the end, and the end is sticky.
      reader.SkipLine();
      Require(reader.ReadToken(limit, token) == 0, "nothing is read after the end");
      return;
    }
    for (std::size_t i = 0; i < length; ++i) {
      Require(!IsSeparator(static_cast<unsigned char>(token[i])) && token[i] != 0x1A, "no separator in a token");
    }
    const std::string_view text(token, length);
    ParseIntegerToken(text);
    const std::optional<Extended> shortValue = ShortRealTokenValue(text);
    if (const std::optional<RealTokenValue> real = ParseRealToken(text)) {
      const Extended value = RealTokenToExtended(*real);
      if (shortValue) {
        Require(shortValue->Bits().significand == value.Bits().significand &&
                    shortValue->Bits().signAndExponent == value.Bits().signAndExponent,
                "a short token reads as the general parse reads it");
      }
      // Storing a value beyond the double range would end the run.
      if (value.IsInfinite() || Abs(value) <= Extended(DBL_MAX)) CheckForms(value.ToDouble());
    } else {
      Require(!shortValue, "an invalid token is never read as a short one");
    }
    if (round % 7 == 0) reader.SkipLine();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    // Raw bit patterns as doubles, 8 bytes at a time, the first byte the
    // lowest, so that an input means the same doubles on every machine
    // (NaNs cannot occur in the program and are skipped).
    for (std::size_t at = 0; at + 8 <= size && at < 64; at += 8) {
      std::uint64_t bits = 0;
      for (std::size_t byte = 0; byte < 8; ++byte) bits |= std::uint64_t{data[at + byte]} << (8 * byte);
      const double value = BitCast<double>(bits);
      if (!std::isnan(value)) CheckForms(value);
    }
    MemoryInput input(std::string(reinterpret_cast<const char*>(data), size));
    ReadAll(input);
  } catch (const Fault& fault) {
    // Only a token beyond the extended range may end the run.
    if (fault.className != "EOverflow") PropertyFailed("the only fault is the overflow of a huge token");
  }
  return 0;
}
