// Benchmarks of the number forms, token conversion and whole dialogues.
// Each checks its result against a known text before it times anything.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/numbers/number_text.h"
#include "console/numbers/real_token.h"
#include "dialogue/run_dialogue.h"
#include "support/example_session.h"
#include "support/golden_files.h"
#include "support/memory_devices.h"

namespace {

// Exits the whole process with status 1 on the first mismatch, so a wrong result is never timed
// and the benchmarks after it do not run either.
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
    // A new value each time round keeps the work from being the formatting of one constant; the
    // sum drifts by rounding, which does not matter because only the first value's text is
    // checked.
    value += 1e-3;
  }
}
BENCHMARK(BM_FormatReal);

void BM_FormatFixed(benchmark::State& state) {
  // 0.03125 is exactly 1/32, so four places is a true tie: 0.0312|5 must go up to 0.0313, where
  // rounding half to even would give 0.0312.
  Expect(FormatFixed(0.03125, 4).View() == "0.0313", "fixed form of 0.03125");
  double value = 0.03125;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFixed(value, 4));
    // Steps of 1.25 are exact in binary, so the fraction cycles through .03125, .28125, .53125 and
    // .78125: each value is again a tie at the fourth place, while the integer part grows.
    value += 1.25;
  }
}
BENCHMARK(BM_FormatFixed);

void BM_ReadRealToken(benchmark::State& state) {
  const std::string_view token = "-12.345678901234567e-3";
  // The text shows 15 significant digits, so 1.2345678901234567 appears as 1.23456789012346; a
  // difference beyond them would pass this check.
  Expect(FormatReal(RealTokenToExtended(*ParseRealToken(token)).ToDouble()).View() == "-1.23456789012346E-0002",
         "the token reads as -0.012345678901234567");
  for (auto _ : state) benchmark::DoNotOptimize(RealTokenToExtended(*ParseRealToken(token)));
}
BENCHMARK(BM_ReadRealToken);

// A whole run of the program in-process; returns what it wrote.
std::string RunDialogueOn(const std::string& input) {
  // The devices are made anew for each run, so every run reads the input from its start and
  // returns only its own output.
  MemoryInput source(input);
  MemorySink output;
  MemorySink error;
  const int status = RunConsoleProgram({source, output, error, "gauss-seidel"}, RunDialogue);
  Expect(status == 0 && error.bytes == 0, "the dialogue ends normally");
  return output.Text();
}

void BM_DialogueExample(benchmark::State& state) {
  const std::string input = ExampleSession(1);
  Expect(RunDialogueOn(input) == ExampleTranscript(1), "the example session writes its transcript");
  for (auto _ : state) benchmark::DoNotOptimize(RunDialogueOn(input));
}
BENCHMARK(BM_DialogueExample);

// A system that never settles: 101 sweeps of two trace lines.
void BM_DialogueUnsettled(benchmark::State& state) {
  const std::string input = ReadGolden("solver_unsettled.in");
  const std::string output = RunDialogueOn(input);
  Expect(output == WithCrLf(ReadGolden("solver_unsettled.out")), "the unsettled system writes its transcript");
  for (auto _ : state) benchmark::DoNotOptimize(RunDialogueOn(input));
  // Counts output bytes only; the checked run's length stands for every iteration, since each one
  // replays the same input.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * output.size()));
}
BENCHMARK(BM_DialogueUnsettled);

}  // namespace
