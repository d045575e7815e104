#include "solver/relaxed_gauss_seidel.h"

#include <exception>
#include <limits>
#include <utility>

#include "console/arithmetic/extended.h"

namespace {

// What every sweep uses, each taken once for all of them: the relaxation
// factor with the weight of the current value (1 - factor, with a 64-bit
// mantissa), and the tolerance, the nearest 64-bit-mantissa value to
// 1/10000 (not the nearest double).
struct SweepConstants {
  explicit SweepConstants(double relaxationFactor)
      : relaxation(Extended::RelaxationOf(relaxationFactor)), convergenceTolerance(Extended(1.0) / Extended(10000.0)) {}

  Extended::Relaxation relaxation;
  Extended convergenceTolerance;
};

// The entries of the matrix, fixed during a solve, each prepared once for
// the terms of every sweep.
struct PreparedMatrix {
  PreparedMatrix(const CoefficientMatrix& a, std::int32_t count) {
    for (std::int32_t i = 1; i <= count; ++i)
      for (std::int32_t j = 1; j <= count; ++j) cells[i - 1][j - 1] = Extended::FactorOf(a(i, j));
  }
  const Extended::Factor* Row(std::int32_t i) const { return cells[i - 1]; }

  Extended::Factor cells[MatrixOrder][MatrixOrder] = {};
};

// The unknowns' values, each prepared once when it is stored, for the
// terms of the other rows.
struct PreparedUnknowns {
  explicit PreparedUnknowns(std::int32_t count) {
    for (std::int32_t j = 1; j <= count; ++j) Store(j, 0.0);
  }
  void Store(std::int32_t j, double value) { values[j - 1] = Extended::FactorOf(value); }
  const Extended::Factor& operator[](std::int32_t j) const { return values[j - 1]; }

  Extended::Factor values[MatrixOrder] = {};
};

// The diagonal entries, each prepared once for the divisions of every sweep.
struct DiagonalDivisors {
  DiagonalDivisors(const CoefficientMatrix& a, std::int32_t count) {
    for (std::int32_t i = 1; i <= count; ++i) divisors[i - 1] = Extended::DivisorOf(a(i, i));
  }
  const Extended::Divisor& operator[](std::int32_t i) const { return divisors[i - 1]; }

  Extended::Divisor divisors[MatrixOrder] = {};
};

// The row moves of the exchange, for a caller that does not ask for them:
// nothing is kept.
struct UntrackedRows {
  void Exchange(std::int32_t /*k*/, std::int32_t /*pivotRow*/) {}
};

// Keeps which typed row stands in each place.
struct TrackedRows {
  TrackedRows(RowOrder& rowOrder, std::int32_t count) : order(rowOrder) {
    for (std::int32_t place = 1; place <= count; ++place) order[place] = place;
  }
  void Exchange(std::int32_t k, std::int32_t pivotRow) { std::swap(order[k], order[pivotRow]); }

  RowOrder& order;
};

template <class Rows>
ExchangedSystem Exchange(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count,
                         Rows& rows) {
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
      rows.Exchange(k, pivotRow);
    }
  }
  return system;
}

// Nobody to tell what the sweeps tested: every call compiles to nothing.
struct NoWitness {
  void Began(std::int32_t /*sweep*/, std::int32_t /*unknown*/) {}
  void Reached(UnknownStep /*step*/) {}
  void Summed(double /*sum*/) {}
  void Estimated(double /*estimate*/) {}
  void Averaged(double /*estimate*/) {}
  void UnknownSwept(double /*value*/, const Extended& /*difference*/, bool /*withinTolerance*/, bool /*averaged*/) {}
  void SweepEnded(std::int32_t /*sweep*/, bool /*metTolerance*/) {}
};

// The tested difference as a double for the witness: rounded to nearest,
// and infinite where the rounding would leave the double range, where the
// program itself raises no fault.
double DifferenceAsDouble(const Extended& difference) {
  // Halfway between the largest double and the next power of two: from
  // here on (a tie goes to the even side, beyond the range) a double
  // overflows.
  const Extended overflowThreshold = Extended(std::numeric_limits<double>::max()) + Extended(0x1p970);
  if (difference >= overflowThreshold) return std::numeric_limits<double>::infinity();
  return difference.ToDouble();
}

// Tells a SolveWitness, in doubles, keeping what the unknown under way has
// stored so far; when a floating-point fault leaves the sweeps while an
// unknown is under way, tells where it struck as the fault passes.
class TellingWitness {
 public:
  explicit TellingWitness(SolveWitness& witness) : witness_(witness), exceptionsBefore_(std::uncaught_exceptions()) {}
  TellingWitness(const TellingWitness&) = delete;
  TellingWitness& operator=(const TellingWitness&) = delete;
  ~TellingWitness() {
    if (underWay_ && std::uncaught_exceptions() > exceptionsBefore_) {
      witness_.UnknownCut({unknown_.sweep, unknown_.unknown, step_, unknown_.sum, unknown_.averagedEstimate});
    }
  }

  void Began(std::int32_t sweep, std::int32_t unknown) {
    unknown_ = {};
    unknown_.sweep = sweep;
    unknown_.unknown = unknown;
    step_ = UnknownStep::Sum;
    underWay_ = true;
  }
  void Reached(UnknownStep step) { step_ = step; }
  void Summed(double sum) {
    unknown_.sum = sum;
    step_ = UnknownStep::Estimate;
  }
  void Estimated(double estimate) {
    unknown_.estimate = estimate;
    unknown_.averagedEstimate = estimate;
    step_ = UnknownStep::Difference;
  }
  void Averaged(double estimate) { unknown_.averagedEstimate = estimate; }
  void UnknownSwept(double value, const Extended& difference, bool withinTolerance, bool averaged) {
    underWay_ = false;
    unknown_.value = value;
    unknown_.testedDifference = DifferenceAsDouble(difference);
    unknown_.withinTolerance = withinTolerance;
    unknown_.averaged = averaged;
    witness_.UnknownSwept(unknown_);
  }
  void SweepEnded(std::int32_t sweep, bool metTolerance) { witness_.SweepEnded(sweep, metTolerance); }

 private:
  SolveWitness& witness_;
  int exceptionsBefore_;
  SweptUnknown unknown_{};
  UnknownStep step_ = UnknownStep::Sum;
  bool underWay_ = false;
};

// Subtracts a(i, j) x[j] for j from `first` to `last` from the sum, rounding
// to double after each term. Out of line: its loop then has the registers
// to itself.
[[gnu::noinline]] double SubtractTerms(double sum, const Extended::Factor* row, const PreparedUnknowns& x,
                                       std::int32_t first, std::int32_t last) {
  for (std::int32_t j = first; j <= last; ++j) sum = Extended::SubtractProduct(sum, row[j - 1], x[j]);
  return sum;
}

// What a sweep reads and renews: the system, its prepared forms, the
// unknowns.
struct SweptSystem {
  const ConstantVector& b;
  std::int32_t n;
  const PreparedMatrix& a;
  const DiagonalDivisors& diagonal;
  SolutionVector& x;
  PreparedUnknowns& preparedX;
};

// One sweep; returns true when every unknown met the tolerance.
template <class Witness>
bool Sweep(SweptSystem& system, const SweepConstants& sweep, std::int32_t sweepCount, SweepObserver& observer,
           Witness& witness) {
  const ConstantVector& b = system.b;
  SolutionVector& x = system.x;
  bool converged = true;
  for (std::int32_t i = 1; i <= system.n; ++i) {
    witness.Began(sweepCount, i);
    // The values already renewed in this sweep (j < i), then those of the
    // sweep before (j > i): this is Gauss-Seidel, not Jacobi.
    const Extended::Factor* row = system.a.Row(i);
    double sum = SubtractTerms(b[i], row, system.preparedX, 1, i - 1);
    sum = SubtractTerms(sum, row, system.preparedX, i + 1, system.n);
    witness.Summed(sum);
    double estimate = Extended::QuotientToDouble(sum, system.diagonal[i]);
    witness.Estimated(estimate);
    const Extended difference = Extended::AbsoluteDifference(estimate, x[i]);
    const bool withinTolerance = !(difference > sweep.convergenceTolerance);
    bool averaged = false;
    if (!withinTolerance) {
      converged = false;
      witness.Reached(UnknownStep::SignTest);
      // Opposite signs: the estimate overshot; take the mean instead.
      if (Extended::ProductIsNegative(estimate, x[i])) {
        witness.Reached(UnknownStep::Averaging);
        estimate = ((Extended(x[i]) + Extended(estimate)) * Extended(0.5)).ToDouble();
        witness.Averaged(estimate);
        averaged = true;
      }
    }
    witness.Reached(UnknownStep::Relaxation);
    x[i] = Extended::Relaxed(sweep.relaxation, estimate, system.preparedX[i]);
    system.preparedX.Store(i, x[i]);
    witness.UnknownSwept(x[i], difference, withinTolerance, averaged);
    observer.Relaxed(sweepCount, i, x[i]);
  }
  witness.SweepEnded(sweepCount, converged);
  return converged;
}

// Out of line: the telling witness's destructor must run when a fault
// leaves the sweeps, and where exceptions are made of calls through the
// host (emscripten's), every call inside that cleanup's reach would be one.
template <class Witness>
[[gnu::noinline]] SweepOutcome Sweeps(const CoefficientMatrix& matrix, const ConstantVector& constants,
                                      std::int32_t count, double relaxationFactor, SolutionVector& solution,
                                      SweepObserver& observer, Witness& witness) {
  for (std::int32_t i = 1; i <= count; ++i) solution[i] = 0.0;
  const SweepConstants sweep(relaxationFactor);
  const PreparedMatrix prepared(matrix, count);
  const DiagonalDivisors diagonal(matrix, count);
  PreparedUnknowns preparedSolution(count);
  SweptSystem system{constants, count, prepared, diagonal, solution, preparedSolution};
  std::int32_t sweepCount = 0;
  bool converged = false;
  do {
    ++sweepCount;
    converged = Sweep(system, sweep, sweepCount, observer, witness);
  } while (!converged && sweepCount <= SweepLimit);
  return sweepCount > SweepLimit ? SweepOutcome::Unsettled : SweepOutcome::Converged;
}

}  // namespace

ExchangedSystem ExchangeRows(CoefficientMatrix matrix, ConstantVector constants, std::int32_t count) {
  UntrackedRows rows;
  return Exchange(matrix, constants, count, rows);
}

ExchangedSystem ExchangeRows(CoefficientMatrix matrix, ConstantVector constants, std::int32_t count,
                             RowOrder& rowOrder) {
  TrackedRows rows(rowOrder, count);
  return Exchange(matrix, constants, count, rows);
}

bool CanSweep(const ExchangedSystem& system, std::int32_t count) {
  return !system.pivotMissing && system.matrix(count, count) != 0.0;
}

SweepOutcome RunSweeps(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count,
                       double relaxationFactor, SolutionVector& solution, SweepObserver& observer) {
  NoWitness none;
  return Sweeps(matrix, constants, count, relaxationFactor, solution, observer, none);
}

SweepOutcome RunSweeps(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count,
                       double relaxationFactor, SolutionVector& solution, SweepObserver& observer,
                       SolveWitness& witness) {
  TellingWitness telling(witness);
  return Sweeps(matrix, constants, count, relaxationFactor, solution, observer, telling);
}
