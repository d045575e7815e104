// Fuzz target: DecimalToExtended against strtold (the x86-64 long double is
// the same 80-bit format).
//
// The input's bytes are the words from which support/decimal_cases.h makes
// up to eight decimal cases (mantissas of 1 to 64 digits, powers over the
// whole range, leaning towards halfway points, the overflow threshold and
// the subnormals); each must convert to the same bits as strtold gives, and
// overflow exactly where strtold gives an infinity.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "console/arithmetic/decimal_to_extended.h"
#include "property.h"
#include "support/decimal_cases.h"

namespace {

constexpr int CasesPerInput = 8;

// The input eight bytes at a time; past its end, a seeded continuation of
// the last word, so that a short input still makes whole cases.
class InputWords {
 public:
  InputWords(const std::uint8_t* data, std::size_t size) : data_(data), size_(size), tail_(0) {}

  bool Exhausted() const { return at_ >= size_; }
  std::uint64_t Next() {
    if (Exhausted()) return tail_();
    std::uint64_t word = 0;
    for (int i = 0; i < 8 && at_ < size_; ++i) word = (word << 8) | data_[at_++];
    tail_ = SeededWords(word);
    return word;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  SeededWords tail_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputWords words(data, size);
  const WordSource nextWord = [&words] { return words.Next(); };
  for (int i = 0; i < CasesPerInput && (i == 0 || !words.Exhausted()); ++i) {
    const DecimalCase decimal = MakeDecimalCase(nextWord);
    const DecimalConversion ours = DecimalToExtended(decimal.negative, decimal.digits, decimal.exponent);
    const ReferenceConversion reference = ConvertWithStrtold(decimal);
    if (ours.bits == reference.bits && ours.overflow == reference.overflow) continue;
    std::fprintf(stderr, "%s: ours %04X %016llX%s, strtold %04X %016llX%s\n", DescribeDecimalCase(decimal).c_str(),
                 ours.bits.signAndExponent, static_cast<unsigned long long>(ours.bits.significand),
                 ours.overflow ? " overflow" : "", reference.bits.signAndExponent,
                 static_cast<unsigned long long>(reference.bits.significand), reference.overflow ? " overflow" : "");
    PropertyFailed("DecimalToExtended gives strtold's bits and overflow");
  }
  return 0;
}
