// The program: the banner, then the cycle of entering a system, solving it
// and writing its solution, until the count prompt is answered with 0 or 1
// (or the input ends there).
//
//   (empty line)
//    Solucao Simultanea por Gauss-Seidel
//   (empty line)
//    Quantas Equacoes ? 2
//   ... the entry and echo, the relaxation prompt and the trace ...
//     2.00000  1.00000
#pragma once

#include <cstdint>

#include "model/equation_system.h"

// The program's entry: runs a Dialogue of its own from start to end.
void RunDialogue();

// One run of the dialogue and the equation system it holds, which lives as
// long as the run, starts at zero and is never cleared between cycles: that
// is what lets a negative count solve the stored system again.
class Dialogue {
 public:
  // The banner and the cycles, until a count of 0 or 1.
  void Run();

  // Writes the solution line: each of the first reportCount unknowns in
  // width 9 with 5 decimals, nothing between them but the field width.
  void WriteSolution();

 private:
  CoefficientMatrix matrix_;
  ConstantVector constants_;
  SolutionVector solution_;
  std::int32_t equationCount_ = 0;
  std::int32_t reportCount_ = 0;
  bool solveFailed_ = false;
};
