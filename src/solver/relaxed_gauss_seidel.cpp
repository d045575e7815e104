#include "solver/relaxed_gauss_seidel.h"

#include <utility>

#include "console/arithmetic/extended.h"

namespace {

// The nearest 64-bit-mantissa value to 1/10000, not the nearest double.
Extended ConvergenceTolerance() { return Extended(1.0) / Extended(10000.0); }

// One sweep; returns true when every unknown met the tolerance.
bool Sweep(const CoefficientMatrix& a, const ConstantVector& b, std::int32_t n, double relaxationFactor,
           std::int32_t sweepCount, SolutionVector& x, SweepObserver& observer) {
  bool converged = true;
  for (std::int32_t i = 1; i <= n; ++i) {
    // Values of x already renewed in this sweep are used (j < i).
    double sum = b[i];
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j != i) sum = (Extended(sum) - Extended(a(i, j)) * Extended(x[j])).ToDouble();
    }
    double estimate = (Extended(sum) / Extended(a(i, i))).ToDouble();
    if (Abs(Extended(estimate) - Extended(x[i])) > ConvergenceTolerance()) {
      converged = false;
      // Opposite signs: the estimate overshot; take the mean instead.
      if (Extended(estimate) * Extended(x[i]) < Extended(0.0)) {
        estimate = ((Extended(x[i]) + Extended(estimate)) * Extended(0.5)).ToDouble();
      }
    }
    x[i] = (Extended(relaxationFactor) * Extended(estimate) +
            (Extended(1.0) - Extended(relaxationFactor)) * Extended(x[i]))
               .ToDouble();
    observer.Relaxed(sweepCount, i, x[i]);
  }
  return converged;
}

}  // namespace

ExchangedSystem ExchangeRows(CoefficientMatrix matrix, ConstantVector constants, std::int32_t count) {
  ExchangedSystem system{matrix, constants, false};
  CoefficientMatrix& a = system.matrix;
  ConstantVector& b = system.constants;
  for (std::int32_t k = 1; k <= count - 1; ++k) {
    Extended largest = Abs(Extended(a(k, k)));
    std::int32_t pivotRow = k;
    for (std::int32_t i = k + 1; i <= count; ++i) {
      if (Abs(Extended(a(i, k))) > largest) {
        largest = Abs(Extended(a(i, k)));
        pivotRow = i;
      }
    }
    if (largest == Extended(0.0)) {
      system.pivotMissing = true;
    } else if (pivotRow != k) {
      for (std::int32_t j = 1; j <= count; ++j) std::swap(a(k, j), a(pivotRow, j));
      std::swap(b[k], b[pivotRow]);
    }
  }
  return system;
}

SweepOutcome RunSweeps(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count,
                       double relaxationFactor, SolutionVector& solution, SweepObserver& observer) {
  for (std::int32_t i = 1; i <= count; ++i) solution[i] = 0.0;
  std::int32_t sweepCount = 0;
  bool converged = false;
  do {
    ++sweepCount;
    converged = Sweep(matrix, constants, count, relaxationFactor, sweepCount, solution, observer);
  } while (!converged && sweepCount <= SweepLimit);
  return sweepCount > SweepLimit ? SweepOutcome::Unsettled : SweepOutcome::Converged;
}
