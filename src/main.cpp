// gauss-seidel: solves 2 to 7 simultaneous linear equations by relaxed
// Gauss-Seidel iteration, talking to the user on the console. Without
// arguments it runs the dialogue; --version and --help answer and end.
#include <string_view>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/command_line_answer.h"
#include "console/arithmetic/chosen_arithmetic.h"
#include "console/console.h"
#include "console/platform/standard_devices.h"
#include "dialogue/run_dialogue.h"
#include "program_version.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLineAction action = ActionForArguments(arguments, {ProgramVersion, ArithmeticBackendName});
  const StandardStreams streams(argv[0]);
  const ConsoleDevices devices = streams.Devices();
  if (action.runsDialogue) return RunConsoleProgram(devices, RunDialogue);
  return WriteCommandLineAnswer(action, devices);
}
