// What a solve shows, beyond the text it writes, to a witness that asks:
// the page in a browser, which plots what the sweeps tested and explains
// how a solve ended. The platform's seam hands the console a witness or
// none (ConsoleDevices::solveWitness); the native programs and node have
// none, and their solves run without one.
//
// For 4x + y = 9, x + 3y = 5 with factor 1 a witness is told: the system as
// typed (no row moves: rowOrder 1, 2), then for sweep 1 unknown 1 the value
// 2.25 and the tested difference 2.25, beyond the tolerance, not averaged,
// with the sum 9 and the estimate 2.25 it was worked out from, ..., at the
// end of sweep 6 that it met the tolerance, then Settled.
#pragma once

#include <cstdint>

#include "model/equation_system.h"

// Entry i is the typed equation that stands in place i after the row
// exchange: for typed rows 1x + 2y = 5, 3x + 4y = 11, the order is 2, 1.
struct RowOrder {
  std::int32_t typedRows[MatrixOrder] = {};

  std::int32_t& operator[](std::int32_t place) { return typedRows[place - 1]; }
  std::int32_t operator[](std::int32_t place) const { return typedRows[place - 1]; }
};

// The system the sweeps run on (or would, when it is singular).
struct WitnessedSystem {
  const CoefficientMatrix& matrix;  // after the row exchange
  const ConstantVector& constants;  // after the row exchange
  const RowOrder& rowOrder;
  std::int32_t count;
  double relaxationFactor;  // as the program read it
  bool pivotMissing;        // some column had only zeros from the diagonal down
  bool lastDiagonalZero;    // the last diagonal entry is 0 after the exchange
};

// One unknown of one sweep, as the sweep tested and stored it.
struct SweptUnknown {
  std::int32_t sweep;
  std::int32_t unknown;
  double value;  // the relaxed value stored, the one the trace line shows
  // |estimate - current value|, compared with the tolerance with a 64-bit
  // mantissa, here rounded to double (infinite beyond the double range).
  double testedDifference;
  bool withinTolerance;  // the comparison itself, whatever the rounding shows
  bool averaged;         // the estimate was replaced by its mean with the current value
  // The doubles the unknown was worked out through, each as stored: the
  // constant less every term a(i, j) x[j] of the other unknowns; that sum
  // divided by a(i, i); and, when `averaged`, the mean of the estimate and
  // the current value that the relaxation took instead (else the estimate).
  double sum;
  double estimate;
  double averagedEstimate;
};

// The steps of one unknown's work, in order, numbered as the web host is
// told them: which was under way when a floating-point fault cut a sweep.
enum class UnknownStep {
  Sum = 0,         // the constant less each term, each difference stored
  Estimate = 1,    // the sum divided by the diagonal entry
  Difference = 2,  // |estimate - current value|, compared with the tolerance
  SignTest = 3,    // estimate x current value, compared with 0
  Averaging = 4,   // (current value + estimate) x 0.5
  Relaxation = 5,  // factor x estimate + (1 - factor) x current value
};

// The unknown whose work a floating-point fault cut short, and the doubles
// it had stored before: `sum` once past UnknownStep::Sum, `estimate` once
// past UnknownStep::Estimate (the averaged one once past Averaging).
struct CutUnknown {
  std::int32_t sweep;
  std::int32_t unknown;
  UnknownStep step;
  double sum;
  double estimate;
};

// Numbered as the web host is told them (web_host_imports.js).
enum class SolveEnd { Settled = 0, Unsettled = 1, Singular = 2 };

class SolveWitness {
 public:
  virtual ~SolveWitness() = default;
  // After the row exchange, before any sweep.
  virtual void SystemExchanged(const WitnessedSystem& system) = 0;
  // After each unknown of each sweep is stored.
  virtual void UnknownSwept(const SweptUnknown& unknown) = 0;
  // While a floating-point fault ends the program from within a sweep, after
  // the unknowns already told: where it struck. Nothing else of that solve
  // follows.
  virtual void UnknownCut(const CutUnknown& /*cut*/) {}
  // After each sweep: whether every unknown of it met the tolerance.
  virtual void SweepEnded(std::int32_t sweep, bool metTolerance) = 0;
  // Once the solve's outcome is known, before its failure message. A
  // floating-point fault during the sweeps ends the program instead
  // (UnknownCut), and this is never called for that solve.
  virtual void SolveEnded(SolveEnd end) = 0;
  // Where standard output stands: `written` bytes since the run began, sent
  // or still in the program's buffer. Told after each call above, and after
  // UnknownSwept once the unknown's trace line is written, so that a host
  // that receives the output in blocks knows which steps the bytes it has
  // show. For the example above, after sweep 1 unknown 1 it is told the
  // bytes up to the end of the line "   1,Coef(1) = ...".
  virtual void OutputReached(std::uint64_t /*written*/) {}
};
