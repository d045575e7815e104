/*
 * Prompts for a system's size and then its numbers row by row, storing them in the caller's matrix
 * and vector and writing them back as a table. Each question is flushed before the teller hears of
 * it, and its answer is passed on only after CheckIo. A negative count skips both entry and echo.
 */
#include "dialogue/read_system.h"

#include "console/console.h"
#include "console/dialogue_teller.h"

namespace {

// Repeats the whole prompt while the magnitude exceeds MaxEquations, so the teller hears of
// rejected answers too. The sign is kept for ReadSystem to interpret.
template <typename Teller>
std::int32_t AskEquationCount(const Teller& teller) {
  std::int32_t count = 0;
  do {
    WriteText(" Quantas Equacoes ? ");
    FlushOutput();
    teller.Asked({Question::EquationCount});
    count = ReadInteger();
    ReadLineEnd();
    CheckIo();
    teller.Answered(count);
    // The magnitude of -2147483648 does not fit in 32 bits.
  } while ((count < 0 ? -static_cast<std::int64_t>(count) : count) > MaxEquations);
  return count;
}

// Each value is simply the next number in the input, one per line or
// several on a line; every prompt is written before its read all the same.
template <typename Teller>
double ReadStoredReal(const Teller& teller, const AskedQuestion& asked) {
  teller.Asked(asked);
  const double value = ReadReal().ToDouble();
  CheckIo();
  teller.Answered(value);
  return value;
}

template <typename Teller>
void ReadEquations(CoefficientMatrix& matrix, ConstantVector& constants, std::int32_t count, const Teller& teller) {
  for (std::int32_t i = 1; i <= count; ++i) {
    WriteLineEnd();
    WriteText(" Equacao");
    WriteInteger(i, 3);
    WriteLineEnd();
    for (std::int32_t j = 1; j <= count; ++j) {
      WriteInteger(j, 3);
      WriteText(": ");
      FlushOutput();
      matrix(i, j) = ReadStoredReal(teller, {Question::Coefficient, i, j});
    }
    WriteText(" C: ");
    FlushOutput();
    constants[i] = ReadStoredReal(teller, {Question::Constant, i});
  }
}

void EchoSystem(const CoefficientMatrix& matrix, const ConstantVector& constants, std::int32_t equationCount,
                std::int32_t reportCount) {
  for (std::int32_t i = 1; i <= equationCount; ++i) {
    for (std::int32_t j = 1; j <= reportCount; ++j) {
      WriteFixed(matrix(i, j), 7, 4);
      WriteText("  ");
      FlushOutput();
    }
    WriteText(" : ");
    WriteFixed(constants[i], 7, 4);
    WriteLineEnd();
  }
}

}  // namespace

void ReadSystem(CoefficientMatrix& matrix, ConstantVector& constants, std::int32_t& equationCount,
                std::int32_t& reportCount) {
  WriteLineEnd();
  WithDialogueTeller([&](const auto& teller) { equationCount = AskEquationCount(teller); });
  reportCount = equationCount;
  if (equationCount > 1) {
    WithDialogueTeller([&](const auto& teller) { ReadEquations(matrix, constants, equationCount, teller); });
    WriteLineEnd();
    EchoSystem(matrix, constants, equationCount, reportCount);
    WriteLineEnd();
  } else if (equationCount < 0) {
    // A count of -3 becomes 3 and leaves the stored numbers untouched; -1 becomes 1, which ends
    // the caller's loop just as a typed 1 does.
    equationCount = -equationCount;
  }
  // Needed again after the sign change: for -3 the earlier assignment left -3 here, and the
  // solution line would then hold no values.
  reportCount = equationCount;
}
