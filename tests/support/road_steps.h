// The road of one system answered one step at a time, for the tests of when
// the output is flushed: each step is the prompt the program waits after
// and the answer then typed. The answers are the golden case
// dialogue_one_system's input, its transcript the whole output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t OutputBlockSize = 128;

// Each answer is typed only once the text before it has arrived.
struct Step {
  std::string_view prompt;  // the end of the output the program waits after
  std::string_view answer;
};

inline constexpr Step RoadSteps[] = {
    {" Quantas Equacoes ? ", "2\n"},
    {"  1: ", "4\n"},
    {"  2: ", "1\n"},
    {" C: ", "9\n"},
    {"  1: ", "1\n"},
    {"  2: ", "3\n"},
    {" C: ", "5\n"},
    {" Fator de Relaxacao entre 0 e 2 ", "1\n"},
    {" Quantas Equacoes ? ", "0\n"},
};

// Where in the transcript each step's prompt ends: the length of the output
// the program has produced when it waits for that step's answer.
inline std::vector<std::size_t> PromptEnds(const std::string& transcript) {
  std::vector<std::size_t> ends;
  std::size_t from = 0;
  for (const Step& step : RoadSteps) {
    const std::size_t at = transcript.find(step.prompt, from);
    if (at == std::string::npos) break;
    from = at + step.prompt.size();
    ends.push_back(from);
  }
  return ends;
}
