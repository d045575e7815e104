#include "support/session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// SplitMix64: the same numbers on every platform and compiler, unlike the
// standard library's distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // From `low` to `high`, both included.
  int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1)); }

 private:
  std::uint64_t state_;
};

// A number of tenths as a short decimal: 37 is "3.7", -40 is "-4", 5 is "0.5".
std::string TenthsText(int tenths) {
  const int magnitude = std::abs(tenths);
  char text[16];
  const int length =
      magnitude % 10 == 0
          ? std::snprintf(text, sizeof text, "%s%d", tenths < 0 ? "-" : "", magnitude / 10)
          : std::snprintf(text, sizeof text, "%s%d.%d", tenths < 0 ? "-" : "", magnitude / 10, magnitude % 10);
  return std::string(text, static_cast<std::size_t>(length));
}

// One system as its answers, in tenths: the coefficients row by row, each
// row followed by its constant.
struct System {
  int count = 0;
  std::vector<int> rows[7];
  std::string factor;
};

// Off-diagonal coefficients up to 4 in magnitude, each diagonal entry
// larger than the rest of its row together and than 4, so the sweeps
// settle and, whatever the order of the rows, the row exchange puts every
// diagonal entry back in its place.
System MakeSystem(Random& random) {
  static const char* const Factors[] = {"1", "0.9", "1.1", "0.8", "0.6", "0.5", "0.4", "0.3"};
  System system;
  system.count = random.Between(2, 7);
  for (int i = 0; i < system.count; ++i) {
    std::vector<int>& row = system.rows[i];
    int offDiagonal = 0;
    for (int j = 0; j < system.count; ++j) {
      row.push_back(j == i ? 0 : random.Between(-40, 40));
      offDiagonal += std::abs(row.back());
    }
    const int diagonal = std::max(41, offDiagonal + random.Between(1, 2 + offDiagonal / 10));
    row[static_cast<std::size_t>(i)] = random.Between(0, 3) == 0 ? -diagonal : diagonal;
    row.push_back(random.Between(-300, 300));
  }
  if (random.Between(0, 9) == 0) {
    // Any order other than the original one.
    std::rotate(system.rows, system.rows + random.Between(1, system.count - 1), system.rows + system.count);
  }
  system.factor = Factors[random.Between(0, 7)];
  return system;
}

enum class Layout { NumberPerLine, RowPerLine, AllOnOneLine, BlankLinesAndCrLf };

void AppendSystem(std::string& input, const System& system, Layout layout) {
  const bool crLf = layout == Layout::BlankLinesAndCrLf;
  const std::string lineEnd = crLf ? "\r\n" : "\n";
  if (crLf) input += "\r\n\t\r\n";
  input += std::to_string(system.count) + lineEnd;
  for (int i = 0; i < system.count; ++i) {
    for (const int tenths : system.rows[i]) {
      input += TenthsText(tenths);
      switch (layout) {
        case Layout::NumberPerLine: input += "\n"; break;
        case Layout::RowPerLine:
        case Layout::AllOnOneLine: input += " "; break;
        case Layout::BlankLinesAndCrLf: input += "\r\n\r\n  "; break;
      }
    }
    if (layout == Layout::RowPerLine) input.back() = '\n';
  }
  // All on one line, the factor follows the last constant on its line.
  input += system.factor + lineEnd;
}

}  // namespace

std::string SessionAnswers(int systems, std::uint64_t seed) {
  Random random(seed);
  std::string input;
  for (int n = 0; n < systems; ++n) {
    const System system = MakeSystem(random);
    AppendSystem(input, system, static_cast<Layout>(random.Between(0, 3)));
  }
  return input + "0\n";
}
