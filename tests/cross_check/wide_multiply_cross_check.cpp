// Cross-check of the wide product and quotient from 64-bit halves
// (wide_multiply_halves.h), and of the quotient the build chose
// (wide_multiply.h: on x86-64 the processor's own division), against the
// compiler's 128-bit integer (wide_multiply_int128.h), on a host that has
// both.
//
//   wide_multiply_cross_check [count [seed]] [--threads=N]
//
// compares the two on every product of two edge operands (0, 2^k - 1, 2^k,
// 2^k + 1, 2^64 - 1 - 2^k and the half-word patterns), on every quotient of
// q x d + r for edge operands q and d and the edge remainders r (0, 1,
// d / 2, d - 1), then on `count` random products and `count` random
// quotients (default 10000000 each). The random operands have random bit
// lengths, and a quarter of the divisors a high half just above 2^31 once
// shifted to the top, where the quotient digits' first estimates are most
// often too large. Each quotient is also checked against the q and r it was
// made from. The random cases come in blocks of 65536, each from its own
// stream (the seed and the block's number), so that the same cases are
// checked whatever the number of threads sharing the blocks. Prints the
// counts, the first mismatches and the time taken; exits 1 if there were
// any, or if fewer random cases than asked for were checked.
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "console/arithmetic/wide_multiply.h"
#include "console/arithmetic/wide_multiply_halves.h"
#include "console/arithmetic/wide_multiply_int128.h"
#include "cross_check/cross_check_arguments.h"

namespace {

constexpr std::uint64_t MaxReportedMismatches = 20;  // by each thread
constexpr std::uint64_t BlockSize = 65536;
constexpr std::uint64_t AllOnes = ~std::uint64_t{0};

class CrossCheck {
 public:
  void Product(std::uint64_t a, std::uint64_t b) {
    ++products_;
    const UInt128Parts got = wide_multiply_halves::Multiply64x64(a, b);
    const UInt128Parts expected = wide_multiply_int128::Multiply64x64(a, b);
    if (got == expected) return;
    Report("%016" PRIx64 " x %016" PRIx64 ": %016" PRIx64 ":%016" PRIx64 ", 128-bit %016" PRIx64 ":%016" PRIx64, a, b,
           got.high, got.low, expected.high, expected.low);
  }

  // The quotient of q x d + r (r < d) by d, which is q with r left over.
  void Quotient(std::uint64_t q, std::uint64_t d, std::uint64_t r) {
    ++quotients_;
    const UInt128Parts product = wide_multiply_int128::Multiply64x64(q, d);
    const UInt128Parts numerator{product.high + (product.low + r < r ? 1 : 0), product.low + r};
    const WideQuotient got = wide_multiply_halves::Divide128By64(numerator, d);
    const WideQuotient expected = wide_multiply_int128::Divide128By64(numerator, d);
    const WideQuotient chosen = Divide128By64(numerator, d);
    if (got == expected && got == WideQuotient{q, r} && chosen == expected) return;
    Report("%016" PRIx64 ":%016" PRIx64 " / %016" PRIx64 ": %016" PRIx64 " r %016" PRIx64 ", 128-bit %016" PRIx64
           " r %016" PRIx64 ", chosen %016" PRIx64 " r %016" PRIx64 ", made as %016" PRIx64 " r %016" PRIx64,
           numerator.high, numerator.low, d, got.quotient, got.remainder, expected.quotient, expected.remainder,
           chosen.quotient, chosen.remainder, q, r);
  }

  // Adds another's counts to these.
  void Add(const CrossCheck& other) {
    products_ += other.products_;
    quotients_ += other.quotients_;
    mismatches_ += other.mismatches_;
  }

  std::uint64_t Products() const { return products_; }
  std::uint64_t Quotients() const { return quotients_; }
  std::uint64_t Mismatches() const { return mismatches_; }

 private:
  template <typename... Values>
  void Report(const char* format, Values... values) {
    if (++mismatches_ <= MaxReportedMismatches) {
      std::printf(format, values...);
      std::printf("\n");
    }
  }

  std::uint64_t products_ = 0;
  std::uint64_t quotients_ = 0;
  std::uint64_t mismatches_ = 0;
};

// All ones, halves of all ones or zeros, and each half's top or bottom bit
// alone.
constexpr std::uint64_t HalfWordPatterns[] = {AllOnes,
                                              0xFFFFFFFF00000000,
                                              0x80000000FFFFFFFF,
                                              0x8000000080000000,
                                              0x7FFFFFFF80000000,
                                              0x00000001FFFFFFFF,
                                              0xFFFFFFFE00000001};

std::vector<std::uint64_t> EdgeOperands() {
  std::vector<std::uint64_t> edges(std::begin(HalfWordPatterns), std::end(HalfWordPatterns));
  for (int bit = 0; bit < 64; ++bit) {
    const std::uint64_t power = std::uint64_t{1} << bit;
    for (const std::uint64_t edge : {power - 1, power, power + 1, AllOnes - power}) edges.push_back(edge);
  }
  return edges;
}

void CheckEdges(CrossCheck& check) {
  const std::vector<std::uint64_t> edges = EdgeOperands();
  for (const std::uint64_t a : edges) {
    for (const std::uint64_t b : edges) check.Product(a, b);
  }
  for (const std::uint64_t d : edges) {
    if (d == 0) continue;
    for (const std::uint64_t q : edges) {
      for (const std::uint64_t r : {std::uint64_t{0}, std::uint64_t{1} % d, d / 2, d - 1}) check.Quotient(q, d, r);
    }
  }
}

// Uniform bits, cut to a random length half the time.
std::uint64_t RandomOperand(std::mt19937_64& random) {
  const std::uint64_t bits = random();
  const std::uint64_t choice = random();
  return (choice & 1) ? bits : bits >> (choice >> 1) % 64;
}

// A divisor whose top 32 bits, once shifted to the top, are just above
// 2^31: the divisor's high half is then smallest against its low half.
std::uint64_t RandomSmallHighHalfDivisor(std::mt19937_64& random) {
  const std::uint64_t bits = random();
  const std::uint64_t top = (std::uint64_t{0x80000000} | (bits & 0xFF)) << 32 | (random() & 0xFFFFFFFF);
  return top >> (bits >> 8) % 64;
}

// The random product and quotient numbered `index`.
void CheckRandomCase(CrossCheck& check, std::mt19937_64& random, std::uint64_t index) {
  check.Product(RandomOperand(random), RandomOperand(random));
  std::uint64_t d = index % 4 == 0 ? RandomSmallHighHalfDivisor(random) : RandomOperand(random);
  if (d == 0) d = 1;
  const std::uint64_t q = RandomOperand(random);
  const std::uint64_t r = index % 8 == 1 ? d - 1 : random() % d;
  check.Quotient(q, d, r);
}

// `count` random cases in blocks shared by the threads, their counts added
// to `total`.
void CheckRandom(std::uint64_t count, std::uint64_t seed, unsigned threads, CrossCheck& total) {
  SharedBlocks blocks(count, BlockSize);
  std::mutex totalMutex;
  RunOnThreads(threads, [&] {
    CrossCheck check;
    while (const std::optional<SharedBlocks::Block> block = blocks.Next()) {
      std::mt19937_64 random(seed ^ (block->number * 0x9E3779B97F4A7C15));
      for (std::uint64_t index = block->first; index < block->last; ++index) CheckRandomCase(check, random, index);
    }
    const std::lock_guard<std::mutex> lock(totalMutex);
    total.Add(check);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const CrossCheckArguments arguments = ReadCrossCheckArguments(argc, argv, 10000000, 20240601);
  const auto start = std::chrono::steady_clock::now();

  CrossCheck edges;
  CheckEdges(edges);
  CrossCheck random;
  CheckRandom(arguments.count, arguments.seed, arguments.threads, random);

  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const std::uint64_t mismatches = edges.Mismatches() + random.Mismatches();
  std::printf("%" PRIu64 " edge and %" PRIu64 " random products, %" PRIu64 " edge and %" PRIu64
              " random quotients (seed %" PRIu64 "), %" PRIu64 " mismatches, %.1f s\n",
              edges.Products(), random.Products(), edges.Quotients(), random.Quotients(), arguments.seed, mismatches,
              elapsed.count());
  // Every random case handed out to the threads was checked.
  const bool allChecked = random.Products() == arguments.count && random.Quotients() == arguments.count;
  if (!allChecked) std::printf("only some of the %" PRIu64 " random cases were checked\n", arguments.count);
  return mismatches == 0 && allChecked ? 0 : 1;
}
