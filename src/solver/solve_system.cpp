#include "solver/solve_system.h"

#include <utility>

#include "console/console.h"
#include "console/extended.h"

namespace {

constexpr std::int32_t SweepLimit = 100;

// The nearest 64-bit-mantissa value to 1/10000, not the nearest double.
Extended ConvergenceTolerance() { return Extended(1.0) / Extended(10000.0); }

double AskRelaxationFactor() {
  double relaxationFactor = 0.0;
  do {
    WriteText(" Qual o fator de relaxacao ");
    FlushOutput();
    WriteText(" Fator de Relaxacao entre 0 e 2 ");
    FlushOutput();
    relaxationFactor = ReadReal().ToDouble();
    // Asking again after the input has ended would never stop.
    const bool inputEnded = LastReadMetEndOfInput();
    ReadLineEnd();
    if (inputEnded) RecordIoError(ReadBeyondEndOfFile);
    CheckIo();
  } while (!(relaxationFactor < 2.0 && relaxationFactor > 0.0));
  return relaxationFactor;
}

// Puts the largest magnitude of each column, from the diagonal down, on
// the diagonal; on equal magnitudes the upper row stays. No elimination.
// Returns false when a column has no non-zero entry from the diagonal down.
bool ExchangeRows(CoefficientMatrix& a, ConstantVector& b, std::int32_t n) {
  bool everyColumnHasPivot = true;
  for (std::int32_t k = 1; k <= n - 1; ++k) {
    Extended largest = Abs(Extended(a(k, k)));
    std::int32_t pivotRow = k;
    for (std::int32_t i = k + 1; i <= n; ++i) {
      if (Abs(Extended(a(i, k))) > largest) {
        largest = Abs(Extended(a(i, k)));
        pivotRow = i;
      }
    }
    if (largest == Extended(0.0)) {
      everyColumnHasPivot = false;
    } else if (pivotRow != k) {
      for (std::int32_t j = 1; j <= n; ++j) std::swap(a(k, j), a(pivotRow, j));
      std::swap(b[k], b[pivotRow]);
    }
  }
  return everyColumnHasPivot;
}

void WriteTraceLine(std::int32_t sweepCount, std::int32_t i, double value) {
  WriteInteger(sweepCount, 4);
  WriteText(",Coef(");
  WriteInteger(i, 0);
  WriteText(") =");
  WriteReal(value);
  WriteLineEnd();
}

// One Gauss-Seidel sweep; returns true when every unknown met the tolerance.
bool Sweep(const CoefficientMatrix& a, const ConstantVector& b, SolutionVector& x, std::int32_t n,
           double relaxationFactor, std::int32_t sweepCount) {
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
    WriteTraceLine(sweepCount, i, x[i]);
  }
  return converged;
}

}  // namespace

void SolveSystem(CoefficientMatrix matrix, ConstantVector constants, SolutionVector& solution, std::int32_t count,
                 bool& solveFailed) {
  const double relaxationFactor = AskRelaxationFactor();
  solveFailed = false;
  const bool everyColumnHasPivot = ExchangeRows(matrix, constants, count);
  if (!everyColumnHasPivot || matrix(count, count) == 0.0) {
    solveFailed = true;
  } else {
    for (std::int32_t i = 1; i <= count; ++i) solution[i] = 0.0;
    std::int32_t sweepCount = 0;
    bool converged = false;
    do {
      ++sweepCount;
      converged = Sweep(matrix, constants, solution, count, relaxationFactor, sweepCount);
    } while (!converged && sweepCount <= SweepLimit);
    if (sweepCount > SweepLimit) solveFailed = true;
  }
  if (solveFailed) {
    WriteText("Erro na  Matriz singular ");
    WriteLineEnd();
  }
}
