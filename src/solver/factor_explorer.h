// The factor explorer's core: how the terminal run of a system ends for one
// relaxation factor, with no console, so that a chart of sweeps against the
// factor shows the program's own counts.
//
//   // 4x + y = 9, x + 3y = 5
//   RunFactor(matrix, constants, 2, "1")     {Settled, 6 sweeps}
//   RunFactor(matrix, constants, 2, "0.35")  the double the prompt stores for "0.35"
//                                            (not 35 x 0.01), then the sweeps
//   RunFactor(matrix, constants, 2, "2")     {Rejected}: the prompt would ask again
//
// The factor text is one answer to the relaxation prompt and is read as the
// prompt reads it: separators skipped, the first token (at most 64
// characters) converted with a 64-bit mantissa and stored as a double, the
// rest of the text discarded. The system then goes through the program's
// own ExchangeRows, CanSweep and RunSweeps (relaxed_gauss_seidel.h), whose
// observer here only notes the sweep of each value. A floating-point fault,
// which would end the program, ends only this solve and is returned.
//
// The system may be given as typed or as already exchanged: exchanging the
// rows of an exchanged system moves none.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/arithmetic/float_fault.h"
#include "model/equation_system.h"

enum class FactorOutcome {
  Settled,     // a sweep met the tolerance within 100 sweeps: the solution line follows
  Unsettled,   // 101 sweeps, the last one meeting the tolerance or not: "Erro na  Matriz singular "
  Singular,    // a column without a pivot, or a zero last diagonal entry: the message, no sweep
  Fault,       // a floating-point fault: the run would end with its report
  Rejected,    // the factor is not strictly between 0 and 2: the prompt would ask again
  Unreadable,  // no number: the run would end with "Invalid numeric input" (or at the end of input)
};

struct FactorRun {
  FactorOutcome outcome = FactorOutcome::Unreadable;
  // The sweep number of the last trace line the run writes; 0 when it writes
  // none (Singular, Rejected, Unreadable, or a fault before the first value).
  std::int32_t sweeps = 0;
  // Which fault, for FactorOutcome::Fault.
  FloatFault fault = FloatFault::InvalidOperation;
  // The factor as the prompt stores it; 0 when it was not read.
  double factor = 0.0;
};

// The run of equations 1 to `count` (2 to MaxEquations) of the system with
// the factor `factorText`, as the terminal would make it.
FactorRun RunFactor(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count,
                    std::string_view factorText);
