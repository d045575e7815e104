// The factor explorer against the real binary: for 20 systems of 2 to 7
// equations (diagonally dominant, symmetric positive definite, and neither)
// at 10 factors each, RunFactor ends as the program's own run does, with
// the sweep number of its last trace line. The program solves each system
// with every factor in one run, the stored system again for each after the
// first (a negative count); a fault ends the run, and the factors after it
// are solved in a run of their own.
#include "solver/factor_explorer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "harness/run_binary.h"
#include "support/dialogue_texts.h"
#include "support/typed_system.h"

namespace {

const char* const Factors[] = {"0.1", "0.35", "0.5", "0.75", "1", "1.15", "1.3", "1.5", "1.75", "1.95"};

// Knuth's 64-bit linear congruential generator: the same numbers on every
// platform, unlike the standard library's distributions.
class Numbers {
 public:
  explicit Numbers(std::uint64_t seed) : state_(seed) {}
  // From `low` to `high`, both included.
  int Between(int low, int high) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return low + static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_;
};

// A number of hundredths as a decimal token: -125 is "-1.25".
std::string HundredthsText(int hundredths) {
  const int magnitude = std::abs(hundredths);
  std::string text = hundredths < 0 ? "-" : "";
  text += std::to_string(magnitude / 100) + (magnitude % 100 < 10 ? ".0" : ".");
  return text + std::to_string(magnitude % 100);
}

enum class Kind { DiagonallyDominant, SymmetricPositiveDefinite, Neither };

using Rows = std::vector<std::vector<int>>;

// Coefficients in hundredths, row by row.
Rows Coefficients(Kind kind, std::size_t count, Numbers& numbers) {
  Rows a(count, std::vector<int>(count, 0));
  if (kind == Kind::SymmetricPositiveDefinite) {
    // B^T B plus the identity, B of small whole numbers.
    Rows b(count, std::vector<int>(count, 0));
    for (auto& row : b)
      for (int& entry : row) entry = numbers.Between(-3, 3);
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t j = 0; j < count; ++j) {
        int sum = i == j ? 1 : 0;
        for (std::size_t k = 0; k < count; ++k) sum += b[k][i] * b[k][j];
        a[i][j] = 100 * sum;
      }
    }
    return a;
  }
  for (std::size_t i = 0; i < count; ++i) {
    int offDiagonal = 0;
    for (std::size_t j = 0; j < count; ++j) {
      if (j == i) continue;
      a[i][j] = numbers.Between(-500, 500);
      offDiagonal += std::abs(a[i][j]);
    }
    const int diagonal = kind == Kind::DiagonallyDominant ? offDiagonal + numbers.Between(1, 300)
                                                          : numbers.Between(1, offDiagonal / 2 + 1);
    a[i][i] = numbers.Between(0, 3) == 0 ? -diagonal : diagonal;
  }
  return a;
}

// A badly scaled system has its coefficients above the diagonal 10^30
// times larger (typed with an exponent): its sweeps diverge far enough to
// overflow. Each row ends with its constant.
TypedSystem MakeSystem(Kind kind, std::size_t count, bool badlyScaled, Numbers& numbers) {
  std::string rows;
  const Rows a = Coefficients(kind, count, numbers);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < count; ++j) rows += HundredthsText(a[i][j]) + (badlyScaled && j > i ? "e30 " : " ");
    rows += HundredthsText(numbers.Between(-2000, 2000)) + "\n";
  }
  return TypedSystem{rows};
}

std::vector<TypedSystem> CrossCheckSystems() {
  std::vector<TypedSystem> systems;
  Numbers numbers(20250117);
  const Kind kinds[] = {Kind::DiagonallyDominant, Kind::SymmetricPositiveDefinite, Kind::Neither};
  for (std::size_t index = 0; index < 20; ++index) {
    const Kind kind = kinds[index % 3];
    systems.push_back(MakeSystem(kind, 2 + index % 6, kind == Kind::Neither && index % 2 == 1, numbers));
  }
  return systems;
}

// How one solve of the program's run ended.
struct Ending {
  FactorOutcome outcome;
  std::int32_t sweeps;
  std::string faultClass;  // for FactorOutcome::Fault
};

std::string_view FaultClassOf(const FactorRun& run) {
  return run.outcome == FactorOutcome::Fault ? FloatFaultClass(run.fault) : "";
}

// The endings of the solves in the program's output, one for each
// relaxation prompt answered.
std::vector<Ending> EndingsOf(const RunResult& result) {
  static const std::regex TraceLine(R"(^ *(\d+),Coef\(\d+\) =)");
  static const std::regex Report(R"(^Exception (\w+) in module )");
  std::vector<Ending> endings;
  const std::string& out = result.out;
  for (std::size_t at = out.find(FactorPrompt); at != std::string::npos;) {
    const std::size_t start = at + FactorPrompt.size();
    const std::size_t next = out.find(FactorPrompt, start);
    const std::string solve = out.substr(start, next == std::string::npos ? std::string::npos : next - start);
    Ending ending{FactorOutcome::Settled, 0, ""};
    bool ended = false;
    std::size_t lineStart = 0;
    for (std::size_t lineEnd; !ended && (lineEnd = solve.find("\r\n", lineStart)) != std::string::npos;
         lineStart = lineEnd + 2) {
      const std::string line = solve.substr(lineStart, lineEnd - lineStart);
      std::smatch match;
      if (std::regex_search(line, match, TraceLine)) {
        ending.sweeps = std::stoi(match[1]);
      } else if (line == "Erro na  Matriz singular ") {
        ending.outcome = ending.sweeps == 0 ? FactorOutcome::Singular : FactorOutcome::Unsettled;
        ended = true;
      } else {
        ended = true;  // the solution line
      }
    }
    std::smatch match;
    if (!ended && next == std::string::npos && std::regex_search(result.err, match, Report)) {
      ending.outcome = FactorOutcome::Fault;
      ending.faultClass = match[1];
    }
    endings.push_back(ending);
    at = next;
  }
  return endings;
}

// The program's endings for the system with each factor, in order.
std::vector<Ending> ProgramEndings(const TypedSystem& system) {
  std::vector<Ending> endings;
  const std::size_t factorCount = std::size(Factors);
  while (endings.size() < factorCount) {
    RunOptions options;
    options.input = system.Answers(Factors[endings.size()]);
    for (std::size_t f = endings.size() + 1; f < factorCount; ++f) {
      options.input += '-';
      options.input += std::to_string(system.count) + "\n" + Factors[f] + "\n";
    }
    options.input += "0\n";
    const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);
    const std::vector<Ending> run = EndingsOf(result);
    if (run.empty() || !result.exited) {
      ADD_FAILURE() << "the run on " << options.input << " wrote no solve: " << result.out << result.err;
      break;
    }
    endings.insert(endings.end(), run.begin(), run.end());
  }
  return endings;
}

TEST(FactorExplorerCrossCheck, EndsEverySolveAsTheProgramDoes) {
  std::map<FactorOutcome, int> seen;
  int compared = 0;
  for (const TypedSystem& system : CrossCheckSystems()) {
    const std::vector<Ending> program = ProgramEndings(system);
    for (std::size_t f = 0; f < program.size() && f < std::size(Factors); ++f) {
      const FactorRun core = RunFactor(system.Matrix(), system.Constants(), system.count, Factors[f]);
      EXPECT_EQ(core.outcome, program[f].outcome) << system.rows << "factor " << Factors[f];
      EXPECT_EQ(core.sweeps, program[f].sweeps) << system.rows << "factor " << Factors[f];
      EXPECT_EQ(FaultClassOf(core), program[f].faultClass) << system.rows << "factor " << Factors[f];
      ++seen[program[f].outcome];
      ++compared;
    }
  }
  EXPECT_EQ(compared, 200);
  // Each end a chart shows: the counts, and the factors drawn apart.
  EXPECT_GT(seen[FactorOutcome::Settled], 0);
  EXPECT_GT(seen[FactorOutcome::Unsettled], 0);
  EXPECT_GT(seen[FactorOutcome::Fault], 0);
  RecordProperty("settled", seen[FactorOutcome::Settled]);
  RecordProperty("unsettled", seen[FactorOutcome::Unsettled]);
  RecordProperty("faults", seen[FactorOutcome::Fault]);
}

}  // namespace
