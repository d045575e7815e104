// What a solve shows, beyond the text it writes, to a witness that asks:
// the page in a browser, which plots what the sweeps tested and explains
// how a solve ended. The platform's seam hands the console a witness or
// none (ConsoleDevices::solveWitness); the native programs and node have
// none, and their solves run without one.
//
// For 4x + y = 9, x + 3y = 5 with factor 1 a witness is told: the system as
// typed (no row moves: rowOrder 1, 2), then for sweep 1 unknown 1 the value
// 2.25 and the tested difference 2.25, beyond the tolerance, not averaged,
// ..., at the end of sweep 6 that it met the tolerance, then Settled.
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
  // After each sweep: whether every unknown of it met the tolerance.
  virtual void SweepEnded(std::int32_t sweep, bool metTolerance) = 0;
  // Once the solve's outcome is known, before its failure message. A
  // floating-point fault during the sweeps ends the program instead, and
  // this is never called for that solve.
  virtual void SolveEnded(SolveEnd end) = 0;
  // Where standard output stands: `written` bytes since the run began, sent
  // or still in the program's buffer. Told after each call above, and after
  // UnknownSwept once the unknown's trace line is written, so that a host
  // that receives the output in blocks knows which steps the bytes it has
  // show. For the example above, after sweep 1 unknown 1 it is told the
  // bytes up to the end of the line "   1,Coef(1) = ...".
  virtual void OutputReached(std::uint64_t /*written*/) {}
};
