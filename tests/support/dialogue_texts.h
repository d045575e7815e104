// The texts the dialogue writes, as a user reads them on the console, and
// the size of the blocks it writes them in: the one place the tests, the
// benchmarks and the fuzz targets take them from.
// They are written here again, not taken from the program, so that a
// changed text in the program fails the tests.
//
//   Startup + "2\n" ... the banner, then the first count prompt, answered 2.
#pragma once

#include <cstddef>
#include <string_view>

// On a file or a pipe the output leaves in blocks of this many bytes.
inline constexpr std::size_t OutputBlockSize = 128;

inline constexpr std::string_view Banner = " Solucao Simultanea por Gauss-Seidel";
inline constexpr std::string_view CountPrompt = " Quantas Equacoes ? ";
// Before each count prompt comes an empty line.
inline constexpr std::string_view CountPromptLine = "\r\n Quantas Equacoes ? ";
// What the program has written when it first waits for input: an empty
// line, the banner, an empty line and the count prompt.
inline constexpr std::string_view Startup = "\r\n Solucao Simultanea por Gauss-Seidel\r\n\r\n Quantas Equacoes ? ";
// The prompts of the first two coefficients of an equation and of its constant.
inline constexpr std::string_view FirstCoefficientPrompt = "  1: ";
inline constexpr std::string_view SecondCoefficientPrompt = "  2: ";
inline constexpr std::string_view ConstantPrompt = " C: ";
// The relaxation prompt: two texts on one line, the factor typed after the second.
inline constexpr std::string_view FactorQuestion = " Qual o fator de relaxacao ";
inline constexpr std::string_view FactorPrompt = " Fator de Relaxacao entre 0 e 2 ";
inline constexpr std::string_view RelaxationPrompt = " Qual o fator de relaxacao  Fator de Relaxacao entre 0 e 2 ";

static_assert(Startup.substr(2, Banner.size()) == Banner && Startup.ends_with(CountPromptLine) &&
                  CountPromptLine.substr(2) == CountPrompt,
              "the startup is the banner and the count prompt, each after an empty line");
static_assert(RelaxationPrompt.substr(0, FactorQuestion.size()) == FactorQuestion &&
                  RelaxationPrompt.substr(FactorQuestion.size()) == FactorPrompt,
              "the relaxation prompt is its two texts, one after the other");
