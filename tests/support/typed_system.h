// Systems for the solver's tests: from rows of doubles, or as a user types
// them, with the doubles the program stores for what was typed.
//
//   MatrixOf({{4, 1}, {1, 3}})(2, 1) == 1.0, ConstantsOf({9, 5})[2] == 5.0
//   TypedSystem example{"4 1 9\n1 3 5\n"};   // 4x + y = 9, x + 3y = 5
//   example.count == 2, example.Matrix()(1, 2) == 1.0, example.Constants()[2] == 5.0
//   example.Answers("1") == "2\n4 1 9\n1 3 5\n1\n"   // then the count prompt again
//
// A typed system's lines each hold an equation's coefficients and its
// constant, as tokens separated by blanks. Every token is read as the
// program's ReadReal reads it: converted with a 64-bit mantissa and stored
// as a double, so "0.1" is the program's double for 0.1, whatever C++'s
// literal would give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/numbers/real_token.h"
#include "model/equation_system.h"

// Entries [i, j] from row i - 1, entry j - 1 of `rows`; every other entry 0.
inline CoefficientMatrix MatrixOf(const std::vector<std::vector<double>>& rows) {
  CoefficientMatrix matrix;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = 0; j < rows[i].size(); ++j) matrix.cells[i][j] = rows[i][j];
  }
  return matrix;
}

// Entries i from `values`[i - 1]; every other entry 0.
inline ConstantVector ConstantsOf(const std::vector<double>& values) {
  ConstantVector constants;
  for (std::size_t i = 0; i < values.size(); ++i) constants.entries[i] = values[i];
  return constants;
}

struct TypedSystem {
  explicit TypedSystem(std::string typedRows) : rows(std::move(typedRows)) {
    std::istringstream lines(rows);
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream tokens(line);
      std::vector<double> row;
      for (std::string token; tokens >> token;) row.push_back(StoredValue(token));
      if (row.empty()) continue;
      constants.push_back(row.back());
      row.pop_back();
      coefficients.push_back(row);
    }
    count = static_cast<std::int32_t>(coefficients.size());
    for (const std::vector<double>& row : coefficients) {
      if (row.size() != coefficients.size()) throw std::invalid_argument("each row needs count + 1 numbers: " + rows);
    }
  }

  // The double ReadReal's caller stores for a token.
  static double StoredValue(const std::string& token) {
    const auto parsed = ParseRealToken(token);
    if (!parsed) throw std::invalid_argument("not a real token: " + token);
    return RealTokenToExtended(*parsed).ToDouble();
  }

  CoefficientMatrix Matrix() const { return MatrixOf(coefficients); }
  ConstantVector Constants() const { return ConstantsOf(constants); }

  // The answers that enter the system and solve it with `factor`, up to the
  // next count prompt.
  std::string Answers(const std::string& factor) const {
    return std::to_string(count) + "\n" + rows + (rows.ends_with('\n') ? "" : "\n") + factor + "\n";
  }

  std::string rows;
  std::vector<std::vector<double>> coefficients;
  std::vector<double> constants;
  std::int32_t count = 0;
};
