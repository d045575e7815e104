// The first half of each cycle: asks how many equations the next system
// has, then reads and echoes the system, or, for the special answers,
// reads nothing.
//
//    Quantas Equacoes ? 2
//   (empty line)
//    Equacao  1
//     1: 4   2: 1  C: 9
//   ...
//    4.0000   1.0000   :  9.0000
//
// A count of 8 or more in magnitude is asked again. 2 to 7 read a system;
// 0 and 1 end the program; -2 to -7 become positive and keep the stored
// system, to be solved again as it stands. Only rows and columns 1 to the
// count are written; all other entries keep what they held.
#pragma once

#include <cstdint>

#include "model/equation_system.h"

void ReadSystem(CoefficientMatrix& matrix, ConstantVector& constants, std::int32_t& equationCount,
                std::int32_t& reportCount);
