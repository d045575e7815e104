#include "solver/relaxed_gauss_seidel.h"

#include <utility>

#include "console/arithmetic/extended.h"

namespace {

// What every sweep uses, each taken once for all of them: the relaxation
// factor, the weight of the current value (1 - factor, with a 64-bit
// mantissa) and the tolerance, the nearest 64-bit-mantissa value to 1/10000
// (not the nearest double).
struct SweepConstants {
  explicit SweepConstants(double relaxationFactor)
      : factor(relaxationFactor), keep(Extended(1.0) - factor),
        convergenceTolerance(Extended(1.0) / Extended(10000.0)) {}

  Extended factor;
  Extended keep;
  Extended convergenceTolerance;
};

// Subtracts a(i, j) x[j] for j from `first` to `last` from the sum, rounding
// to double after each term.
double SubtractTerms(double sum, const CoefficientMatrix& a, const SolutionVector& x, std::int32_t i,
                     std::int32_t first, std::int32_t last) {
  for (std::int32_t j = first; j <= last; ++j) sum = (Extended(sum) - Extended(a(i, j)) * Extended(x[j])).ToDouble();
  return sum;
}

// One sweep; returns true when every unknown met the tolerance.
bool Sweep(const CoefficientMatrix& a, const ConstantVector& b, std::int32_t n, const SweepConstants& sweep,
           std::int32_t sweepCount, SolutionVector& x, SweepObserver& observer) {
  bool converged = true;
  for (std::int32_t i = 1; i <= n; ++i) {
    // The values already renewed in this sweep (j < i), then those of the
    // sweep before (j > i): this is Gauss-Seidel, not Jacobi.
    double sum = SubtractTerms(b[i], a, x, i, 1, i - 1);
    sum = SubtractTerms(sum, a, x, i, i + 1, n);
    double estimate = (Extended(sum) / Extended(a(i, i))).ToDouble();
    if (Abs(Extended(estimate) - Extended(x[i])) > sweep.convergenceTolerance) {
      converged = false;
      // Opposite signs: the estimate overshot; take the mean instead.
      if (Extended(estimate) * Extended(x[i]) < Extended(0.0)) {
        estimate = ((Extended(x[i]) + Extended(estimate)) * Extended(0.5)).ToDouble();
      }
    }
    x[i] = (sweep.factor * Extended(estimate) + sweep.keep * Extended(x[i])).ToDouble();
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

bool CanSweep(const ExchangedSystem& system, std::int32_t count) {
  return !system.pivotMissing && system.matrix(count, count) != 0.0;
}

SweepOutcome RunSweeps(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count,
                       double relaxationFactor, SolutionVector& solution, SweepObserver& observer) {
  for (std::int32_t i = 1; i <= count; ++i) solution[i] = 0.0;
  const SweepConstants sweep(relaxationFactor);
  std::int32_t sweepCount = 0;
  bool converged = false;
  do {
    ++sweepCount;
    converged = Sweep(matrix, constants, count, sweep, sweepCount, solution, observer);
  } while (!converged && sweepCount <= SweepLimit);
  return sweepCount > SweepLimit ? SweepOutcome::Unsettled : SweepOutcome::Converged;
}
