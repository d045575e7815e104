// The factor explorer's scan: the 199 factors 0.01 to 1.99 for a system of
// 7 unknowns, as the page's chart asks for them, one RunFactor each. Each
// first checks the counts it expects for two factors (where the program's
// trace ends), then times the scan.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "solver/factor_explorer.h"
#include "support/typed_system.h"

namespace {

void Expect(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "benchmark precondition failed: %s\n", what);
    std::exit(1);
  }
}

// "0.01", "0.02", ... "1.99".
std::vector<std::string> FactorTexts() {
  std::vector<std::string> texts;
  for (int hundredths = 1; hundredths <= 199; ++hundredths) {
    char text[8];
    std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    texts.emplace_back(text);
  }
  return texts;
}

bool EndsWith(const TypedSystem& system, const char* factor, FactorOutcome outcome, std::int32_t sweeps) {
  const FactorRun run = RunFactor(system.Matrix(), system.Constants(), system.count, factor);
  return run.outcome == outcome && run.sweeps == sweeps;
}

void Scan(benchmark::State& state, const TypedSystem& system) {
  const std::vector<std::string> factors = FactorTexts();
  const CoefficientMatrix matrix = system.Matrix();
  const ConstantVector constants = system.Constants();
  std::int64_t sweeps = 0;
  for (auto _ : state) {
    for (const std::string& factor : factors) {
      const FactorRun run = RunFactor(matrix, constants, system.count, factor);
      sweeps += run.sweeps;
      benchmark::DoNotOptimize(run);
    }
  }
  state.counters["sweeps_per_scan"] =
      benchmark::Counter(static_cast<double>(sweeps) / static_cast<double>(state.iterations()));
}

// The discrete Poisson problem, 2 on the diagonal and -1 beside it: from 16
// sweeps near the best factor to 101 at the ends.
void BM_FactorScanPoisson(benchmark::State& state) {
  const TypedSystem poisson{
      "2 -1 0 0 0 0 0 1\n-1 2 -1 0 0 0 0 0\n0 -1 2 -1 0 0 0 0\n0 0 -1 2 -1 0 0 0\n"
      "0 0 0 -1 2 -1 0 0\n0 0 0 0 -1 2 -1 0\n0 0 0 0 0 -1 2 1\n"};
  Expect(EndsWith(poisson, "1", FactorOutcome::Settled, 49), "Poisson settles in 49 sweeps with factor 1");
  Expect(EndsWith(poisson, "1.45", FactorOutcome::Settled, 16), "Poisson settles in 16 sweeps with factor 1.45");
  Scan(state, poisson);
}
BENCHMARK(BM_FactorScanPoisson)->Unit(benchmark::kMillisecond);

// The slowest scan there is: no factor settles, every one makes 101 sweeps.
void BM_FactorScanNeverSettles(benchmark::State& state) {
  const TypedSystem never{
      "1 1 0 0 0 0 0 1\n1 1 0 0 0 0 0 0\n0 0 2 0 0 0 0 2\n0 0 0 2 0 0 0 2\n"
      "0 0 0 0 2 0 0 2\n0 0 0 0 0 2 0 2\n0 0 0 0 0 0 2 2\n"};
  Expect(EndsWith(never, "1", FactorOutcome::Unsettled, 101), "x + y = 1, x + y = 0 never settles");
  Expect(EndsWith(never, "0.01", FactorOutcome::Unsettled, 101), "nor with factor 0.01");
  Scan(state, never);
}
BENCHMARK(BM_FactorScanNeverSettles)->Unit(benchmark::kMillisecond);

}  // namespace
