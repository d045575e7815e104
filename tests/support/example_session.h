// The example session that the tests and the benchmarks share: the system
// 4x + y = 9, x + 3y = 5 with the relaxation factor 1, entered and solved
// any number of times, then the count 0 that ends the program. For one
// system its output is the golden transcript dialogue_one_system, whose
// input is the session with one answer on each line:
//
//   ExampleSession(1)                          "2\n4 1 9\n1 3 5\n1\n0\n"
//   ExampleSession(1, AnswerLayout::OnePerLine) "2\n4\n1\n9\n1\n3\n5\n1\n0\n"
//   ExampleEntry(AnswerLayout::RowPerLine)     "2\n4 1 9\n1 3 5\n" (no factor, no end)
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "model/equation_system.h"
#include "support/dialogue_texts.h"
#include "support/golden_files.h"

// One answer and the prompt the program waits at before it reads it.
struct ExampleStep {
  std::string_view prompt;  // the end of the output when the program waits
  std::string_view answer;  // as typed, without its line end
};

// One system: the count, each equation's coefficients and constant, the
// factor; then the answer that ends the session.
inline constexpr ExampleStep ExampleCountStep = {CountPrompt, "2"};
inline constexpr std::size_t ExampleEquations = 2;
inline constexpr ExampleStep ExampleEquationSteps[ExampleEquations][ExampleEquations + 1] = {
    {{FirstCoefficientPrompt, "4"}, {SecondCoefficientPrompt, "1"}, {ConstantPrompt, "9"}},
    {{FirstCoefficientPrompt, "1"}, {SecondCoefficientPrompt, "3"}, {ConstantPrompt, "5"}},
};
inline constexpr ExampleStep ExampleFactorStep = {FactorPrompt, "1"};
inline constexpr ExampleStep ExampleEndStep = {CountPrompt, "0"};

// The example system as the solver is handed it, read from the answers
// above (small integers and 1, which every reading gives exactly).
struct ExampleNumbers {
  CoefficientMatrix matrix;
  ConstantVector constants;
  std::int32_t count = static_cast<std::int32_t>(ExampleEquations);
  double factor = 0;
};

inline ExampleNumbers ExampleSystem() {
  ExampleNumbers example;
  for (std::int32_t i = 1; i <= example.count; ++i) {
    const auto& equation = ExampleEquationSteps[i - 1];
    for (std::int32_t j = 1; j <= example.count; ++j)
      example.matrix(i, j) = std::stod(std::string(equation[j - 1].answer));
    example.constants[i] = std::stod(std::string(equation[ExampleEquations].answer));
  }
  example.factor = std::stod(std::string(ExampleFactorStep.answer));
  return example;
}

// Every step of a session of one system, in order.
inline std::vector<ExampleStep> ExampleSteps() {
  std::vector<ExampleStep> steps{ExampleCountStep};
  for (const auto& equation : ExampleEquationSteps) steps.insert(steps.end(), std::begin(equation), std::end(equation));
  steps.push_back(ExampleFactorStep);
  steps.push_back(ExampleEndStep);
  return steps;
}

// An answer as the user types it: with its line end.
inline std::string AnswerLine(const ExampleStep& step) { return std::string(step.answer) + "\n"; }

enum class AnswerLayout {
  RowPerLine,  // the count, each equation's numbers and the factor on a line of their own
  OnePerLine,  // every answer on a line of its own
};

// The count and the equations, without the factor.
inline std::string ExampleEntry(AnswerLayout layout = AnswerLayout::RowPerLine) {
  std::string entry = AnswerLine(ExampleCountStep);
  for (const auto& equation : ExampleEquationSteps) {
    for (const ExampleStep& step : equation) {
      entry += step.answer;
      entry += layout == AnswerLayout::OnePerLine || &step == std::end(equation) - 1 ? "\n" : " ";
    }
  }
  return entry;
}

// `systems` times the entry and the factor, then the end.
inline std::string ExampleSession(std::size_t systems, AnswerLayout layout = AnswerLayout::RowPerLine) {
  const std::string system = ExampleEntry(layout) + AnswerLine(ExampleFactorStep);
  std::string session;
  for (std::size_t i = 0; i < systems; ++i) session += system;
  return session + AnswerLine(ExampleEndStep);
}

// The output of ExampleSession(systems): the banner and the first count
// prompt, then one cycle per system, each ending with the next count prompt.
inline std::string ExampleTranscript(std::size_t systems) {
  const std::string one = WithCrLf(ReadGolden("dialogue_one_system.out"));
  const std::size_t startupEnd = one.find(CountPrompt) + CountPrompt.size();
  const std::string cycle = one.substr(startupEnd);
  std::string transcript = one.substr(0, startupEnd);
  transcript.reserve(startupEnd + systems * cycle.size());
  for (std::size_t i = 0; i < systems; ++i) transcript += cycle;
  return transcript;
}

// Where in `transcript` the prompt of each of `steps` ends: how much output
// the program has written when it waits for that step's answer. Shorter
// than `steps` when a prompt is missing.
inline std::vector<std::size_t> PromptEnds(const std::string& transcript, const std::vector<ExampleStep>& steps) {
  std::vector<std::size_t> ends;
  std::size_t from = 0;
  for (const ExampleStep& step : steps) {
    const std::size_t at = transcript.find(step.prompt, from);
    if (at == std::string::npos) break;
    from = at + step.prompt.size();
    ends.push_back(from);
  }
  return ends;
}
