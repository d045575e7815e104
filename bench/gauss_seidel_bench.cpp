// Benchmarks of the number forms, token conversion and whole dialogues.
// Each checks its result against a known text before it times anything.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/number_text.h"
#include "console/number_tokens.h"
#include "counting_sink.h"
#include "dialogue/run_dialogue.h"

namespace {

void Expect(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "benchmark precondition failed: %s\n", what);
    std::exit(1);
  }
}

void BM_FormatReal(benchmark::State& state) {
  Expect(FormatReal(1.0 / 3).View() == " 3.33333333333333E-0001", "real form of 1/3");
  double value = 1.0 / 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatReal(value));
    value += 1e-3;
  }
}
BENCHMARK(BM_FormatReal);

void BM_FormatFixed(benchmark::State& state) {
  Expect(FormatFixed(0.03125, 4).View() == "0.0313", "fixed form of 0.03125");
  double value = 0.03125;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFixed(value, 4));
    value += 1.25;
  }
}
BENCHMARK(BM_FormatFixed);

void BM_ReadRealToken(benchmark::State& state) {
  const std::string_view token = "-12.345678901234567e-3";
  Expect(ParseRealToken(token).has_value(), "token parses");
  for (auto _ : state) benchmark::DoNotOptimize(RealTokenToExtended(*ParseRealToken(token)));
}
BENCHMARK(BM_ReadRealToken);

// A whole run of the program in-process; the output only counted.
std::size_t RunDialogueOn(const std::string& input) {
  BytesInput source(input.data(), input.size());
  CountingSink output;
  CountingSink error;
  const int status = RunConsoleProgram({source, output, error, "gauss-seidel"}, RunDialogue);
  Expect(status == 0 && error.bytes == 0, "the dialogue ends normally");
  return output.bytes;
}

void BM_DialogueRoad(benchmark::State& state) {
  const std::string input = "2\n4 1 9\n1 3 5\n1\n0\n";
  Expect(RunDialogueOn(input) == 753, "the road writes 753 bytes");
  for (auto _ : state) benchmark::DoNotOptimize(RunDialogueOn(input));
}
BENCHMARK(BM_DialogueRoad);

// Seven equations that never settle with factor 1: 101 sweeps of 7 lines.
void BM_DialogueSevenUnsettled(benchmark::State& state) {
  std::string input = "7\n";
  for (int i = 1; i <= 7; ++i) input += "1 1 1 1 1 1 1 " + std::to_string(i) + "\n";
  input += "1\n0\n";
  const std::size_t bytes = RunDialogueOn(input);
  Expect(bytes > 101 * 7 * 37, "101 sweeps are written");
  for (auto _ : state) benchmark::DoNotOptimize(RunDialogueOn(input));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_DialogueSevenUnsettled);

}  // namespace
