#include "dialogue/run_dialogue.h"

#include <cstdint>

#include "console/console.h"
#include "dialogue/read_system.h"
#include "model/equation_system.h"
#include "solver/solve_system.h"

namespace {

// The dialogue's state for one run of the program.
struct DialogueState {
  CoefficientMatrix matrix;
  ConstantVector constants;
  SolutionVector solution;
  std::int32_t equationCount = 0;
  std::int32_t reportCount = 0;
  bool solveFailed = false;
};

DialogueState state;

}  // namespace

void WriteSolution() {
  for (std::int32_t i = 1; i <= state.reportCount; ++i) {
    WriteFixed(state.solution[i], 9, 5);
    FlushOutput();
  }
  WriteLineEnd();
}

void RunDialogue() {
  state = DialogueState{};
  WriteLineEnd();
  WriteText(" Solucao Simultanea por Gauss-Seidel");
  WriteLineEnd();
  do {
    ReadSystem(state.matrix, state.constants, state.equationCount, state.reportCount);
    if (state.equationCount > 1) {
      SolveSystem(state.matrix, state.constants, state.solution, state.equationCount, state.solveFailed);
      if (!state.solveFailed) WriteSolution();
    }
  } while (state.equationCount >= 2);
}
