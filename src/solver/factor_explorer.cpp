#include "solver/factor_explorer.h"

#include <optional>

#include "console/arithmetic/extended.h"
#include "console/input_reader.h"
#include "console/numbers/real_token.h"
#include "model/fault.h"
#include "solver/relaxed_gauss_seidel.h"

namespace {

// The token ReadReal would take from an answer, cut as InputReader::ReadToken
// cuts it (a reader over a stream, with a 64 KiB buffer, for one short
// text): the answer ends at the end-of-input mark, separators are skipped,
// then every character up to the next separator or the end, at most
// RealTokenLimit of them. Empty when the answer holds no token.
std::string_view FirstToken(std::string_view answer) {
  answer = answer.substr(0, answer.find(static_cast<char>(EndOfInputMark)));
  std::size_t start = 0;
  while (start < answer.size() && IsSeparator(static_cast<unsigned char>(answer[start]))) ++start;
  std::size_t end = start;
  while (end < answer.size() && end - start < RealTokenLimit && !IsSeparator(static_cast<unsigned char>(answer[end]))) {
    ++end;
  }
  return answer.substr(start, end - start);
}

// Notes the sweep of each relaxed value, the number its trace line begins
// with.
class SweepCounter : public SweepObserver {
 public:
  void Relaxed(std::int32_t sweepCount, std::int32_t /*unknown*/, double /*value*/) override { lastSweep = sweepCount; }

  std::int32_t lastSweep = 0;
};

FloatFault FloatFaultOf(const Fault& fault) {
  for (const FloatFault candidate : {FloatFault::InvalidOperation, FloatFault::ZeroDivide, FloatFault::Overflow}) {
    if (fault.className == FloatFaultClass(candidate)) return candidate;
  }
  // Nothing here reads or writes the console: a fault of another kind is a
  // fault of the program.
  throw fault;
}

// The factor reads and is accepted: the exchange and the sweeps.
FactorRun Solve(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count, double factor,
                SweepCounter& counter) {
  const ExchangedSystem system = ExchangeRows(matrix, constants, count);
  if (!CanSweep(system, count)) return {FactorOutcome::Singular, 0, {}, factor};
  SolutionVector solution;
  const SweepOutcome outcome = RunSweeps(system.matrix, system.constants, count, factor, solution, counter);
  return {outcome == SweepOutcome::Converged ? FactorOutcome::Settled : FactorOutcome::Unsettled,
          counter.lastSweep,
          {},
          factor};
}

}  // namespace

FactorRun RunFactor(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t count,
                    std::string_view factorText) {
  const std::optional<RealTokenValue> token = ParseRealToken(FirstToken(factorText));
  if (!token) return {};
  // The arithmetic unit as a run of the program has it, whoever calls.
  Extended::SetUpUnit();
  SweepCounter counter;
  double factor = 0.0;
  try {
    factor = RealTokenToExtended(*token).ToDouble();
    if (!IsAcceptedFactor(factor)) return {FactorOutcome::Rejected, 0, {}, factor};
    return Solve(matrix, constants, count, factor, counter);
  } catch (const Fault& fault) {
    return {FactorOutcome::Fault, counter.lastSweep, FloatFaultOf(fault), factor};
  }
}
