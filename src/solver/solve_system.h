// Solves the first `count` equations of the system by relaxed Gauss-Seidel
// sweeps, writing every unknown after every sweep.
//
// Asks for the relaxation factor (strictly between 0 and 2), moves the
// largest available coefficient of each column onto the diagonal by row
// exchanges on its own copies, then sweeps until every unknown changes by
// at most 1/10000, for at most 101 sweeps. For 4x + y = 9, x + 3y = 5 and
// factor 1 the first trace line is "   1,Coef(1) = 2.25000000000000E+0000"
// and six sweeps reach x = 2, y = 1. A zero pivot or no convergence sets
// solveFailed and writes "Erro na  Matriz singular ".
//
// Every stored value is a double; each expression is evaluated with a
// 64-bit mantissa and rounded once, when it is stored.
#pragma once

#include <cstdint>

#include "model/equation_system.h"

void SolveSystem(CoefficientMatrix matrix, ConstantVector constants, SolutionVector& solution, std::int32_t count,
                 bool& solveFailed);
