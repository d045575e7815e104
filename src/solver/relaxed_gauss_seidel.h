// The numerical core of the solver, as pure functions: the row exchange
// and the relaxed Gauss-Seidel sweeps. No console: the sweeps hand every
// relaxed value to an observer, which SolveSystem uses to write the trace
// line at once, and, where the page asks, what each sweep tested to a
// witness (model/solve_witness.h). Without a witness the sweeps run as if
// there were none to tell.
//
// For 4x + y = 9, x + 3y = 5 with factor 1, RunSweeps hands over
// 2.25, 0.91666..., 2.0208..., ... and after six sweeps (x = 2.000001,
// y = 0.9999997) returns SweepOutcome::Converged.
//
// Every stored quantity is a double; each expression is evaluated with a
// 64-bit mantissa (Extended) and rounded once, when it is stored. A value
// that leaves the double range, and 0 x inf or inf - inf, raise the
// floating-point fault.
#pragma once

#include <cstdint>

#include "model/equation_system.h"
#include "model/solve_witness.h"

inline constexpr std::int32_t SweepLimit = 100;

// The system after the row exchange, and whether some column had no
// non-zero entry from the diagonal down.
struct ExchangedSystem {
  CoefficientMatrix matrix;
  ConstantVector constants;
  bool pivotMissing = false;
};

// For each column k = 1 .. count-1 in turn, moves the row holding the
// largest magnitude from the diagonal down onto the diagonal (on equal
// magnitudes the upper row stays), exchanging whole rows of the matrix
// (columns 1 to count) and the constants with them. No elimination:
// 1x + 2y = 5, 3x + 4y = 11 becomes 3x + 4y = 11, 1x + 2y = 5.
ExchangedSystem ExchangeRows(CoefficientMatrix matrix, ConstantVector constants, std::int32_t count);
// The same, and which typed row ends in each place: 2, 1 in the example.
ExchangedSystem ExchangeRows(CoefficientMatrix matrix, ConstantVector constants, std::int32_t count,
                             RowOrder& rowOrder);

// True when the exchanged system can be swept: every column had a pivot and
// the last diagonal entry, which the exchange never looks at, is not zero.
// Otherwise the system is singular and no sweep is made.
bool CanSweep(const ExchangedSystem& system, std::int32_t count);

// True when the relaxation prompt accepts `factor`: strictly between 0 and
// 2 (a NaN is not); otherwise the prompt asks again.
constexpr bool IsAcceptedFactor(double factor) { return factor < 2.0 && factor > 0.0; }

// Receives each relaxed value as it is stored.
class SweepObserver {
 public:
  virtual ~SweepObserver() = default;
  virtual void Relaxed(std::int32_t sweepCount, std::int32_t unknown, double value) = 0;
};

enum class SweepOutcome { Converged, Unsettled };

// Sets unknowns 1 to count to 0, then sweeps: each unknown i in turn is
// estimated from equation i with the values already renewed, averaged with
// its current value when it changes by more than 1/10000 and the two have
// strictly opposite signs, relaxed by `relaxationFactor`, stored and handed
// to the observer. Converged after a sweep in which every unknown changed
// by at most 1/10000; Unsettled when more than SweepLimit sweeps were made
// (101), even if the last one met the tolerance. The diagonal entries must
// be non-zero.
SweepOutcome RunSweeps(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count,
                       double relaxationFactor, SolutionVector& solution, SweepObserver& observer);
// The same sweeps, telling `witness` of each unknown (its sum, estimate,
// averaged estimate and value as stored), before the observer gets its
// value, of each sweep's end, and of the unknown a floating-point fault
// cuts short, as the fault leaves.
SweepOutcome RunSweeps(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count,
                       double relaxationFactor, SolutionVector& solution, SweepObserver& observer,
                       SolveWitness& witness);
