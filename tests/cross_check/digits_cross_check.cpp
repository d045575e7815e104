// Cross-check of the digit generator and the number forms against a
// reference built on std::to_chars (cross_check/reference_number_forms.h).
//
//   digits_cross_check [count [seed]] [--threads=N]
//
// checks, for a fixed set of boundary values and then `count` random ones
// (default 1000000), that SignificantDigits, FixedPointDigits (below 10),
// the exact slow path, FormatReal and FormatFixed give what the reference
// gives. The random values are, in turn: uniform random bit patterns (every
// exponent equally likely), doubles from 2^-20 to 2^20 (about 1e-6 to 1e6,
// what the program typically writes), short decimals i / 10^d, and exact
// ties at the 19th significant digit or the 18th decimal. They come in
// blocks of 65536, each from its own stream (the seed and the block's
// number), so that the same values are checked whatever the number of
// threads sharing the blocks. Prints the counts and the time taken; exits 1
// after the first mismatches.
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/arithmetic/bit_cast.h"
#include "console/arithmetic/integer_powers.h"
#include "console/numbers/digit_generator.h"
#include "console/numbers/exact_significant_digits.h"
#include "console/numbers/number_text.h"
#include "cross_check/cross_check_arguments.h"
#include "cross_check/reference_number_forms.h"

namespace {

constexpr std::uint64_t MaxReportedMismatches = 20;
constexpr std::uint64_t BlockSize = 65536;
// The slow path is checked on one value in this many (it is the slowest).
constexpr std::uint64_t ExactPathStride = 16;

// The mismatches of every thread, counted and the first ones printed.
class MismatchReport {
 public:
  void Add(const std::string& line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (++count_ <= MaxReportedMismatches) std::printf("%s\n", line.c_str());
  }
  std::uint64_t Count() const { return count_; }

 private:
  std::mutex mutex_;
  std::atomic<std::uint64_t> count_{0};
};

class CrossCheck {
 public:
  explicit CrossCheck(MismatchReport& report) : report_(report) {}

  // `index` numbers the value among those checked, and chooses the extra
  // checks it gets, the same whichever thread checks it.
  void Check(double value, std::uint64_t index) {
    if (!std::isfinite(value)) return;
    ++values_;
    const double magnitude = std::fabs(value);
    Compare(SignificantDigits(magnitude), reference::SignificantDigits(magnitude), "SignificantDigits", value);
    if (magnitude < 10) {
      Compare(FixedPointDigits(magnitude), reference::FixedPointDigits(magnitude), "FixedPointDigits", value);
    }
    if (index % ExactPathStride == 0) {
      Compare(ExactSignificantDigits(magnitude), reference::SignificantDigits(magnitude), "ExactSignificantDigits",
              value);
    }
    Compare(std::string(FormatReal(value).View()), reference::FormatReal(value), "FormatReal", value);
    // The program's two fixed forms, and one other count of decimals.
    const auto otherDecimals = static_cast<std::int32_t>(index % 69) - 2;  // -2 to 66: clamped at both ends
    for (const std::int32_t decimals : {4, 5, otherDecimals}) {
      Compare(std::string(FormatFixed(value, decimals).View()), reference::FormatFixed(value, decimals), "FormatFixed",
              value);
    }
  }

  // Numbered by the count checked so far: for one thread's fixed sequence.
  void Check(double value) { Check(value, values_); }

  std::uint64_t Values() const { return values_; }

 private:
  void Compare(const DecimalDigits& got, const DecimalDigits& expected, const char* what, double value) {
    if (got == expected) return;
    char line[160];
    std::snprintf(line, sizeof line, "%s(%a): %" PRIu64 "e%d, reference %" PRIu64 "e%d", what, value, got.significand,
                  got.exponent, expected.significand, expected.exponent);
    report_.Add(line);
  }

  void Compare(const std::string& got, const std::string& expected, const char* what, double value) {
    if (got == expected) return;
    report_.Add(std::string(what) + "(" + std::to_string(value) + "): \"" + got + "\", reference \"" + expected + "\"");
  }

  MismatchReport& report_;
  std::uint64_t values_ = 0;
};

void CheckWithNeighbours(CrossCheck& check, double value, int steps) {
  double below = value;
  double above = value;
  check.Check(value);
  for (int step = 0; step < steps; ++step) {
    below = std::nextafter(below, 0.0);
    above = std::nextafter(above, DBL_MAX);
    check.Check(below);
    check.Check(above);
  }
}

// The ends and the middle of every binade, the smallest subnormals, the
// largest doubles, the doubles nearest every power of ten and their
// neighbours (where the digits carry into a new first digit).
void CheckBoundaries(CrossCheck& check) {
  for (std::uint64_t biased = 0; biased < 0x7FF; ++biased) {
    const std::uint64_t binade = biased << 52;
    for (const std::uint64_t fraction :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1} << 51, (std::uint64_t{1} << 52) - 1}) {
      check.Check(BitCast<double>(binade | fraction));
    }
  }
  for (std::uint64_t units = 1; units <= 1000; ++units) check.Check(BitCast<double>(units));
  CheckWithNeighbours(check, DBL_MAX, 1000);
  CheckWithNeighbours(check, DBL_MIN, 100);
  CheckWithNeighbours(check, 0x1p120, 100);
  for (int power = -323; power <= 308; ++power) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", power);
    CheckWithNeighbours(check, std::strtod(text, nullptr), 3);
  }
}

// An exact tie: odd n x 2^-s has s decimals and ends in 5. With s = 18 and
// n below 10 x 2^18 it is a tie at the 18th decimal, for FixedPointDigits;
// with n x 5^s of 19 digits (from 10^18 to 10^19) a tie at the 19th
// significant digit, for SignificantDigits.
double RandomTie(std::mt19937_64& random) {
  const std::uint64_t bits = random();
  if (bits & 1) return std::ldexp(static_cast<double>(((bits >> 1) % (5 << 18)) | 1), -18);
  const int fractionDigits = 5 + static_cast<int>((bits >> 1) % 23);  // 10^19 / 5^s below 2^53, 5^s below 10^19
  double lowest = 1e18;
  for (int digit = 0; digit < fractionDigits; ++digit) lowest /= 5;
  const auto first = static_cast<std::uint64_t>(std::ceil(lowest));
  const std::uint64_t odd = (first + (bits >> 8) % (9 * first)) | 1;
  return std::ldexp(static_cast<double>(odd), -fractionDigits);
}

double RandomValue(std::mt19937_64& random, std::uint64_t index) {
  const std::uint64_t bits = random();
  switch (index % 4) {
    case 0: return BitCast<double>(bits);
    case 1: {
      const int exponent = static_cast<int>((bits >> 52) % 41) - 20;
      const double mantissa = 1.0 + static_cast<double>(bits & ((std::uint64_t{1} << 52) - 1)) * 0x1p-52;
      return std::ldexp((bits >> 63) ? -mantissa : mantissa, exponent);
    }
    case 2: {
      const double integer = static_cast<double>(bits % 10000000);
      return integer / static_cast<double>(IntegerPowersOfTen[(bits >> 32) % 7]);
    }
    default: return RandomTie(random);
  }
}

// Checks `count` random values in blocks shared by the threads; returns how
// many were finite, and so checked.
std::uint64_t CheckRandomValues(std::uint64_t count, std::uint64_t seed, unsigned threads, MismatchReport& report) {
  SharedBlocks blocks(count, BlockSize);
  std::atomic<std::uint64_t> checked{0};
  auto work = [&] {
    CrossCheck check(report);
    while (report.Count() < MaxReportedMismatches) {
      const std::optional<SharedBlocks::Block> block = blocks.Next();
      if (!block) break;
      std::mt19937_64 random(seed ^ (block->number * 0xD1B54A32D192ED03));
      for (std::uint64_t index = block->first; index < block->last; ++index) {
        check.Check(RandomValue(random, index), index);
      }
    }
    checked += check.Values();
  };
  RunOnThreads(threads, work);
  return checked;
}

}  // namespace

int main(int argc, char** argv) {
  const CrossCheckArguments arguments = ReadCrossCheckArguments(argc, argv, 1000000, 20240601);
  const std::uint64_t count = arguments.count;
  const std::uint64_t seed = arguments.seed;
  const auto start = std::chrono::steady_clock::now();

  MismatchReport report;
  CrossCheck boundaries(report);
  CheckBoundaries(boundaries);
  const std::uint64_t randomValues = CheckRandomValues(count, seed, arguments.threads, report);

  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%" PRIu64 " boundary and %" PRIu64 " random values (seed %" PRIu64 "), %" PRIu64 " mismatches, %.1f s\n",
              boundaries.Values(), randomValues, seed, report.Count(), elapsed.count());
  return report.Count() == 0 ? 0 : 1;
}
