// gauss-seidel: solves 2 to 7 simultaneous linear equations by relaxed
// Gauss-Seidel iteration, talking to the user on the console.
#include "console/console.h"
#include "console/platform/standard_devices.h"
#include "dialogue/run_dialogue.h"

int main(int, char** argv) { return RunConsoleProgram(StandardDevices(argv[0]), RunDialogue); }
