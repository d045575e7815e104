// Writes the answer of a command line that does not run the dialogue
// (command_line.h) and gives the exit status to end with.
//
// --version and --help write their text on standard output as the dialogue
// writes, through the console (console.h), so that a write that fails is
// reported as every failed write of the program is: the failure report on
// standard error and exit status 1. Standard output on a full disk gives
//
//   Exception EInOutError in module gauss-seidel at 0000251F.
//   Disk full.
//
// and a closed standard output "I/O error 105.". A usage error goes to
// standard error, with status 2; when standard error itself cannot take it
// there is nowhere left to report, and the status is 1.
#pragma once

#include "command_line/command_line.h"
#include "console/platform/devices.h"

int WriteCommandLineAnswer(const CommandLineAction& action, const ConsoleDevices& devices);
