#include "solver/solve_system.h"

#include <string_view>

#include "console/console.h"
#include "console/dialogue_teller.h"
#include "solver/relaxed_gauss_seidel.h"
#include "solver/trace_line.h"

namespace {

template <typename Teller>
double AskRelaxationFactor(const Teller& teller) {
  double relaxationFactor = 0.0;
  do {
    WriteText(" Qual o fator de relaxacao ");
    FlushOutput();
    WriteText(" Fator de Relaxacao entre 0 e 2 ");
    FlushOutput();
    teller.Asked({Question::RelaxationFactor});
    relaxationFactor = ReadReal().ToDouble();
    // Asking again after the input has ended would never stop.
    const bool inputEnded = LastReadMetEndOfInput();
    ReadLineEnd();
    if (inputEnded) RecordIoError(ReadBeyondEndOfFile);
    CheckIo();
    teller.Answered(relaxationFactor);
  } while (!IsAcceptedFactor(relaxationFactor));
  return relaxationFactor;
}

// Writes each relaxed value as its trace line the moment it is stored, so
// the trace is out line by line before any later fault: one write
// statement, whose text is made whole where it goes (trace_line.h).
class TraceWriter : public SweepObserver {
 public:
  void Relaxed(std::int32_t sweepCount, std::int32_t unknown, double value) override {
    static_assert(TraceLineCapacity <= MadeTextRoom);
    WriteMadeText([&](char* out) { return lines_.Put(out, sweepCount, unknown, value); });
    FlushOutput();
  }

 private:
  TraceLineMaker lines_;
};

// Tells `inner` each step of a solve, each followed by where standard
// output stands; as the sweeps' observer it writes the trace, and an
// unknown's step is followed by that once its trace line is written.
class OutputPlacingWitness : public SolveWitness, public SweepObserver {
 public:
  explicit OutputPlacingWitness(SolveWitness& inner) : inner_(inner) {}

  void SystemExchanged(const WitnessedSystem& system) override {
    inner_.SystemExchanged(system);
    Reached();
  }
  void UnknownSwept(const SweptUnknown& unknown) override { inner_.UnknownSwept(unknown); }
  void UnknownCut(const CutUnknown& cut) override {
    inner_.UnknownCut(cut);
    Reached();
  }
  void Relaxed(std::int32_t sweepCount, std::int32_t unknown, double value) override {
    trace_.Relaxed(sweepCount, unknown, value);
    Reached();
  }
  void SweepEnded(std::int32_t sweep, bool metTolerance) override {
    inner_.SweepEnded(sweep, metTolerance);
    Reached();
  }
  void SolveEnded(SolveEnd end) override {
    inner_.SolveEnded(end);
    Reached();
  }

 private:
  void Reached() { inner_.OutputReached(OutputWritten()); }

  SolveWitness& inner_;
  TraceWriter trace_;
};

// The solve as the program has always made it: the exchange, then the
// sweeps unless the system is singular. True when the sweeps settled.
bool Solved(const CoefficientMatrix& matrix, const ConstantVector& constants, SolutionVector& solution,
            std::int32_t count, double relaxationFactor) {
  const ExchangedSystem system = ExchangeRows(matrix, constants, count);
  if (!CanSweep(system, count)) return false;
  TraceWriter trace;
  return RunSweeps(system.matrix, system.constants, count, relaxationFactor, solution, trace) ==
         SweepOutcome::Converged;
}

// The same solve, with `told` told of each step and where the output stands.
bool SolvedWithWitness(const CoefficientMatrix& matrix, const ConstantVector& constants, SolutionVector& solution,
                       std::int32_t count, double relaxationFactor, SolveWitness& told) {
  OutputPlacingWitness witness(told);
  RowOrder rowOrder;
  const ExchangedSystem system = ExchangeRows(matrix, constants, count, rowOrder);
  const bool lastDiagonalZero = system.matrix(count, count) == 0.0;
  witness.SystemExchanged(
      {system.matrix, system.constants, rowOrder, count, relaxationFactor, system.pivotMissing, lastDiagonalZero});
  if (!CanSweep(system, count)) {
    witness.SolveEnded(SolveEnd::Singular);
    return false;
  }
  const SweepOutcome outcome =
      RunSweeps(system.matrix, system.constants, count, relaxationFactor, solution, witness, witness);
  witness.SolveEnded(outcome == SweepOutcome::Converged ? SolveEnd::Settled : SolveEnd::Unsettled);
  return outcome == SweepOutcome::Converged;
}

}  // namespace

void SolveSystem(CoefficientMatrix matrix, ConstantVector constants, SolutionVector& solution, std::int32_t count,
                 bool& solveFailed) {
  double relaxationFactor = 0.0;
  WithDialogueTeller([&](const auto& teller) { relaxationFactor = AskRelaxationFactor(teller); });
  solveFailed = false;
  // One question per solve: natively there is never a witness, and the
  // solve runs exactly as it would without this seam.
  SolveWitness* const witness = CurrentSolveWitness();
  const bool settled = witness == nullptr
                           ? Solved(matrix, constants, solution, count, relaxationFactor)
                           : SolvedWithWitness(matrix, constants, solution, count, relaxationFactor, *witness);
  solveFailed = !settled;
  if (solveFailed) {
    static constexpr std::string_view FailureMessage = "Erro na  Matriz singular ";
    WriteText(FailureMessage);
    WriteLineEnd();
    if (DialogueWitness* const dialogue = CurrentDialogueWitness()) dialogue->SolveFailureWritten(FailureMessage);
  }
}
