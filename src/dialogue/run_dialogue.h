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

// The program's entry. The equation system it holds lives for the whole
// run, starts at zero and is never cleared between cycles, which is what
// lets a negative count solve the stored system again.
void RunDialogue();

// Writes the solution line: each of the first reportCount unknowns in
// width 9 with 5 decimals, nothing between them but the field width.
void WriteSolution();
