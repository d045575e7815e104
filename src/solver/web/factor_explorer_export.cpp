// The factor explorer as the page calls it: one function the WebAssembly
// module exports (emcc -sEXPORTED_FUNCTIONS=[..., _gauss_seidel_explore_factor]),
// called once per factor on a module whose main is not running. It reaches
// no host: the module may be created with any host at all.
//
//   gauss_seidel_explore_factor(coefficients, constants, count, factorText)
//
// coefficients: count x count doubles, row after row (entry [i, j] of the
// system at (i - 1) * count + (j - 1)); constants: count doubles; count: 2
// to 7; factorText: the answer to the relaxation prompt, a NUL-terminated
// string. The result is one integer, outcome * 1000 + sweeps, where sweeps
// is the number of the last trace line's sweep (0 for none) and outcome is
//
//   0 settled          1 unsettled (101 sweeps)     2 singular
//   3 rejected factor  4 unreadable factor text
//   5 EInvalidOp       6 EZeroDivide                7 EOverflow
//
// so a factor that settles gives its sweeps alone: for 4x + y = 9,
// x + 3y = 5 the factor "1" gives 6, "2" gives 3000, and the system
// x + 1e100 y = 1, x + y = 0 with "1" gives 7004. A count outside 2 to 7
// gives -1.
#include <cstdint>
#include <cstring>

#include "solver/factor_explorer.h"

namespace {

constexpr int OutcomeScale = 1000;

int OutcomeCode(const FactorRun& run) {
  switch (run.outcome) {
    case FactorOutcome::Settled: return 0;
    case FactorOutcome::Unsettled: return 1;
    case FactorOutcome::Singular: return 2;
    case FactorOutcome::Rejected: return 3;
    case FactorOutcome::Unreadable: return 4;
    case FactorOutcome::Fault: break;
  }
  switch (run.fault) {
    case FloatFault::InvalidOperation: return 5;
    case FloatFault::ZeroDivide: return 6;
    case FloatFault::Overflow: return 7;
  }
  return 5;
}

}  // namespace

extern "C" int gauss_seidel_explore_factor(const double* coefficients, const double* constants, int count,
                                           const char* factorText) {
  if (count < 2 || count > MaxEquations) return -1;
  CoefficientMatrix matrix;
  ConstantVector vector;
  for (std::int32_t i = 1; i <= count; ++i) {
    for (std::int32_t j = 1; j <= count; ++j) matrix(i, j) = coefficients[(i - 1) * count + (j - 1)];
    vector[i] = constants[i - 1];
  }
  const FactorRun run = RunFactor(matrix, vector, count, {factorText, std::strlen(factorText)});
  return OutcomeCode(run) * OutcomeScale + run.sweeps;
}
