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

// The trace of a solve with no witness. Where the output leaves only in
// whole blocks, each line waits for the next value to be stored and is made
// then: by that time its own value has long been ready, and its digits are
// worked out beside the next unknown's sums rather than after them. No byte
// and no write changes: the line still precedes every later line, read and
// failure report, the last one written when the sweeps end or a fault leaves
// them. To a terminal, where every write statement leaves at once, each line
// is written as its value is stored, so that a run stopped there (Ctrl-C)
// has shown every value it stored.
class SolveTrace : public SweepObserver {
 public:
  SolveTrace() = default;
  SolveTrace(const SolveTrace&) = delete;
  SolveTrace& operator=(const SolveTrace&) = delete;
  // A fault that leaves the sweeps finds a line still waiting: it goes out
  // before the failure report, with no check (the report follows, and names
  // a failed write of a block if one came first).
  ~SolveTrace() { PutWaitingLine(); }

  void Relaxed(std::int32_t sweepCount, std::int32_t unknown, double value) override {
    PutWaitingLine();
    if (!OutputSendsWholeBlocksOnly()) {
      immediate_.Relaxed(sweepCount, unknown, value);
      return;
    }
    FlushOutput();
    waiting_ = {sweepCount, unknown, value};
    lineWaiting_ = true;
  }

  // The sweeps have ended: the last line, and the statement's check.
  void Finish() {
    PutWaitingLine();
    FlushOutput();
  }

 private:
  struct Line {
    std::int32_t sweepCount = 0;
    std::int32_t unknown = 0;
    double value = 0;
  };

  void PutWaitingLine() {
    if (!lineWaiting_) return;
    lineWaiting_ = false;
    WriteMadeText([&](char* out) { return lines_.Put(out, waiting_.sweepCount, waiting_.unknown, waiting_.value); });
  }

  TraceLineMaker lines_;
  TraceWriter immediate_;
  Line waiting_;
  bool lineWaiting_ = false;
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
  SolveTrace trace;
  const SweepOutcome outcome = RunSweeps(system.matrix, system.constants, count, relaxationFactor, solution, trace);
  trace.Finish();
  return outcome == SweepOutcome::Converged;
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
