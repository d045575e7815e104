// The two arithmetic backends side by side: each of + - * /, ToDouble and
// the solver's inner step (sum - a x x, stored), on the same operands,
// first on the x87 unit, then in software. Both must give the same bits on
// every operand before anything is timed.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/arithmetic/software_extended.h"
#include "console/arithmetic/x87_extended.h"
#include "support/extended_operation.h"

namespace {

constexpr std::size_t OperandCount = 1024;

// Normal values of mixed signs and magnitudes, as the solver meets them: a
// fixed pseudo-random sequence of doubles, stored after one division so
// that their last bits are as busy as a result's.
const std::array<double, OperandCount>& Operands() {
  static const std::array<double, OperandCount> operands = [] {
    std::array<double, OperandCount> values{};
    std::uint64_t state = 0x9E3779B97F4A7C15;
    for (double& value : values) {
      state = state * 6364136223846793005 + 1442695040888963407;
      const double numerator = static_cast<double>(static_cast<std::int64_t>(state >> 11) - (std::int64_t{1} << 52));
      value = numerator / (static_cast<double>(state >> 40) + 3.0);
    }
    return values;
  }();
  return operands;
}

void ExpectTheSameBits() {
  const auto& operands = Operands();
  for (std::size_t i = 0; i + 1 < OperandCount; ++i) {
    const double a = operands[i];
    const double b = operands[i + 1];
    for (const char operation : {'+', '-', '*', '/'}) {
      const ExtendedBits x87 = ApplyOperation(operation, X87Extended(a), X87Extended(b)).Bits();
      const ExtendedBits software = ApplyOperation(operation, SoftwareExtended(a), SoftwareExtended(b)).Bits();
      const double x87Stored = ApplyOperation(operation, X87Extended(a), X87Extended(b)).ToDouble();
      const double softwareStored = ApplyOperation(operation, SoftwareExtended(a), SoftwareExtended(b)).ToDouble();
      if (!(x87 == software) || x87Stored != softwareStored) {
        std::fprintf(stderr, "benchmark precondition failed: the backends differ on %a %c %a\n", a, operation, b);
        std::exit(1);
      }
    }
  }
}

template <class Extended, char Operation>
void BM_Operation(benchmark::State& state) {
  ExpectTheSameBits();
  const auto& operands = Operands();
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < OperandCount; ++i) {
      benchmark::DoNotOptimize(ApplyOperation(Operation, Extended(operands[i]), Extended(operands[i + 1])));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(OperandCount - 1));
}

template <class Extended>
void BM_ToDouble(benchmark::State& state) {
  ExpectTheSameBits();
  std::array<Extended, OperandCount> values;
  for (std::size_t i = 0; i < OperandCount; ++i) values[i] = Extended(Operands()[i]) / Extended(3.0);
  for (auto _ : state) {
    for (const Extended& value : values) benchmark::DoNotOptimize(value.ToDouble());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(OperandCount));
}

// sum = (sum - a x x) stored, over the operands: the solver's inner loop.
template <class Extended>
void BM_SolverStep(benchmark::State& state) {
  ExpectTheSameBits();
  const auto& operands = Operands();
  for (auto _ : state) {
    double sum = 1.0;
    for (std::size_t i = 0; i + 1 < OperandCount; i += 2) {
      sum = (Extended(sum) - Extended(operands[i]) * Extended(operands[i + 1] * 0x1p-40)).ToDouble();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(OperandCount / 2));
}

BENCHMARK(BM_Operation<X87Extended, '+'>);
BENCHMARK(BM_Operation<SoftwareExtended, '+'>);
BENCHMARK(BM_Operation<X87Extended, '-'>);
BENCHMARK(BM_Operation<SoftwareExtended, '-'>);
BENCHMARK(BM_Operation<X87Extended, '*'>);
BENCHMARK(BM_Operation<SoftwareExtended, '*'>);
BENCHMARK(BM_Operation<X87Extended, '/'>);
BENCHMARK(BM_Operation<SoftwareExtended, '/'>);
BENCHMARK(BM_ToDouble<X87Extended>);
BENCHMARK(BM_ToDouble<SoftwareExtended>);
BENCHMARK(BM_SolverStep<X87Extended>);
BENCHMARK(BM_SolverStep<SoftwareExtended>);

}  // namespace
