#include "solver/solve_system.h"

#include "console/console.h"
#include "solver/relaxed_gauss_seidel.h"

namespace {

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

// Writes each relaxed value as its trace line the moment it is stored, so
// the trace is out line by line before any later fault.
class TraceWriter : public SweepObserver {
 public:
  void Relaxed(std::int32_t sweepCount, std::int32_t unknown, double value) override {
    WriteInteger(sweepCount, 4);
    WriteText(",Coef(");
    WriteInteger(unknown, 0);
    WriteText(") =");
    WriteReal(value);
    WriteLineEnd();
  }
};

}  // namespace

void SolveSystem(CoefficientMatrix matrix, ConstantVector constants, SolutionVector& solution, std::int32_t count,
                 bool& solveFailed) {
  const double relaxationFactor = AskRelaxationFactor();
  solveFailed = false;
  const ExchangedSystem system = ExchangeRows(matrix, constants, count);
  if (!CanSweep(system, count)) {
    solveFailed = true;
  } else {
    TraceWriter trace;
    const SweepOutcome outcome = RunSweeps(system.matrix, system.constants, count, relaxationFactor, solution, trace);
    solveFailed = outcome == SweepOutcome::Unsettled;
  }
  if (solveFailed) {
    WriteText("Erro na  Matriz singular ");
    WriteLineEnd();
  }
}
