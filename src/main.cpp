// gauss-seidel: solves 2 to 7 simultaneous linear equations by relaxed
// Gauss-Seidel iteration, talking to the user on the console.
#include "console/console.h"
#include "console/fd_devices.h"
#include "dialogue/run_dialogue.h"

int main(int, char** argv) {
  IgnoreBrokenPipeSignal();
  FdInput input(0);
  FdOutput output(1);
  FdOutput error(2);
  const ConsoleDevices devices{input, output, error, ExecutableFileName(argv[0])};
  return RunConsoleProgram(devices, RunDialogue);
}
