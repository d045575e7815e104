/*
 * Drives the cycle of entry, solve and solution line, with each pass working on the same member
 * arrays.
 */
#include "dialogue/run_dialogue.h"

#include "console/console.h"
#include "dialogue/read_system.h"
#include "solver/solve_system.h"

void RunDialogue() {
  Dialogue dialogue;
  dialogue.Run();
}

void Dialogue::Run() {
  WriteLineEnd();
  WriteText(" Solucao Simultanea por Gauss-Seidel");
  WriteLineEnd();
  do {
    ReadSystem(matrix_, constants_, equationCount_, reportCount_);
    if (equationCount_ > 1) {
      SolveSystem(matrix_, constants_, solution_, equationCount_, solveFailed_);
      // A failed solve skips only the solution line; the loop condition looks at the count alone,
      // so the dialogue goes on to the next system.
      if (!solveFailed_) WriteSolution();
    }
  } while (equationCount_ >= 2);
}

void Dialogue::WriteSolution() {
  for (std::int32_t i = 1; i <= reportCount_; ++i) {
    WriteFixed(solution_[i], 9, 5);
    FlushOutput();
  }
  WriteLineEnd();
  if (DialogueWitness* const witness = CurrentDialogueWitness()) witness->SolutionWritten(solution_, reportCount_);
}
