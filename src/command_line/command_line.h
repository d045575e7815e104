// The program's command line: what its arguments ask for, decided by a pure
// function (the answer is written by command_line_answer.h).
//
// No argument at all runs the dialogue, exactly as the program always runs.
// "--version" or "--help", alone, writes its text on standard output and
// ends with status 0. Anything else is a usage error: one line on standard
// error naming the first argument not understood, nothing on standard
// output, status 2. Every line ends with CR LF, as every line the dialogue
// and the failure report write does, so that these texts too are the same
// bytes on every platform.
//
//   ActionForArguments({"--version"}, {"1.0.0", "x87"}) writes
//     "gauss-seidel 1.0.0\r\narithmetic: x87\r\n" on standard output, status 0;
//   ActionForArguments({"-v"}, ...) writes
//     "gauss-seidel: unexpected argument \"-v\"; try \"gauss-seidel --help\"\r\n"
//     on standard error, status 2.
#pragma once

#include <span>
#include <string>
#include <string_view>

// What --version reports: the version given to CMake's project() and the
// arithmetic backend the build chose ("x87" or "software").
struct ProgramIdentity {
  std::string_view version;
  std::string_view arithmetic;
};

inline constexpr int UsageErrorStatus = 2;

struct CommandLineAction {
  bool runsDialogue = false;
  // When the dialogue does not run: the text, the stream it goes to and the
  // status the program then ends with.
  std::string text;
  bool toStandardError = false;
  int exitStatus = 0;
};

// `arguments` are those after the program's own name. A usage error names
// the first argument that is not a lone --version or --help, with control
// characters shown as '?' so that the message stays one line.
CommandLineAction ActionForArguments(std::span<const std::string_view> arguments, const ProgramIdentity& identity);
