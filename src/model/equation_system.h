// The equation system the dialogue holds and the solver works on.
//
// Storage is MatrixOrder x MatrixOrder doubles, indexed from 1 the way the
// dialogue numbers equations and unknowns: matrix(i, j) is the coefficient
// of unknown j in equation i, rows stored one after the other. At most
// MaxEquations (7, one less than the storage) equations are accepted.
// Everything starts at zero; entries outside the current count keep what
// an earlier, larger system left there.
#pragma once

#include <cstdint>

inline constexpr std::int32_t MatrixOrder = 8;
inline constexpr std::int32_t MaxEquations = 7;

struct CoefficientMatrix {
  double cells[MatrixOrder][MatrixOrder] = {};

  double& operator()(std::int32_t row, std::int32_t column) { return cells[row - 1][column - 1]; }
  double operator()(std::int32_t row, std::int32_t column) const { return cells[row - 1][column - 1]; }
};

// A column of MatrixOrder doubles indexed from 1.
struct IndexedVector {
  double entries[MatrixOrder] = {};

  double& operator[](std::int32_t index) { return entries[index - 1]; }
  double operator[](std::int32_t index) const { return entries[index - 1]; }
};

// Entry i is the right-hand side of equation i (the dialogue's "C").
struct ConstantVector : IndexedVector {};

// Entry j is the value of unknown j.
struct SolutionVector : IndexedVector {};
