// DecimalToExtended against strtold on seeded streams of decimal cases
// (support/decimal_cases.h): every result bit for bit, and the overflow.
//
//   decimal_cross_check [count [seed]] [--threads=N]   1000000 cases by default
//
// The cases come in blocks of 10000, each from its own stream (the seed and
// the block's number), so that the same cases are checked whatever the
// number of threads sharing the blocks. Prints the first mismatches and the
// count, and fails if there is any.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "console/arithmetic/decimal_to_extended.h"
#include "cross_check/cross_check_arguments.h"
#include "support/decimal_cases.h"

namespace {

constexpr std::uint64_t DefaultCount = 1000000;
constexpr std::uint64_t DefaultSeed = 20261222;
constexpr std::uint64_t BlockSize = 10000;
constexpr std::uint64_t ReportedMismatches = 10;

bool Agrees(const DecimalConversion& ours, const ReferenceConversion& reference) {
  return ours.bits == reference.bits && ours.overflow == reference.overflow;
}

class CrossCheck {
 public:
  CrossCheck(std::uint64_t count, std::uint64_t seed) : blocks_(count, BlockSize), seed_(seed) {}

  void Run(unsigned threads) {
    RunOnThreads(threads, [this] { Work(); });
  }
  std::uint64_t Mismatches() const { return mismatches_; }

 private:
  void Work() {
    while (const std::optional<SharedBlocks::Block> block = blocks_.Next()) {
      CheckBlock(block->number, block->last - block->first);
    }
  }

  void CheckBlock(std::uint64_t block, std::uint64_t cases) {
    SeededWords words(seed_ ^ (block * 0xD1B54A32D192ED03));
    const WordSource nextWord = [&words] { return words(); };
    for (std::uint64_t i = 0; i < cases; ++i) {
      const DecimalCase decimal = MakeDecimalCase(nextWord);
      const DecimalConversion ours = DecimalToExtended(decimal.negative, decimal.digits, decimal.exponent);
      const ReferenceConversion reference = ConvertWithStrtold(decimal);
      if (!Agrees(ours, reference)) Report(decimal, ours, reference);
    }
  }

  void Report(const DecimalCase& decimal, const DecimalConversion& ours, const ReferenceConversion& reference) {
    const std::lock_guard<std::mutex> lock(reportMutex_);
    if (++mismatches_ > ReportedMismatches) return;
    std::printf("mismatch: %s\n  ours    %04X %016llX%s\n  strtold %04X %016llX%s\n",
                DescribeDecimalCase(decimal).c_str(), ours.bits.signAndExponent,
                static_cast<unsigned long long>(ours.bits.significand), ours.overflow ? " overflow" : "",
                reference.bits.signAndExponent, static_cast<unsigned long long>(reference.bits.significand),
                reference.overflow ? " overflow" : "");
  }

  SharedBlocks blocks_;
  const std::uint64_t seed_;
  std::mutex reportMutex_;
  std::uint64_t mismatches_ = 0;  // guarded by reportMutex_
};

}  // namespace

int main(int argc, char** argv) {
  const CrossCheckArguments arguments = ReadCrossCheckArguments(argc, argv, DefaultCount, DefaultSeed);
  const std::uint64_t count = arguments.count;
  const std::uint64_t seed = arguments.seed;
  const auto start = std::chrono::steady_clock::now();
  CrossCheck check(count, seed);
  check.Run(arguments.threads);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("decimal cross-check, seed %llu: %llu cases, %llu mismatches, %.2f s\n",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(check.Mismatches()), elapsed.count());
  return check.Mismatches() == 0 ? 0 : 1;
}
