/*
 * Sends a usage error straight to the error device and other texts through a console run, whose
 * nonzero status replaces the action's own.
 */
#include "command_line/command_line_answer.h"

#include "console/console.h"

int WriteCommandLineAnswer(const CommandLineAction& action, const ConsoleDevices& devices) {
  if (action.toStandardError) {
    OutputSink& error = devices.error;
    if (error.Open().Failed() || error.Write(action.text).error.Failed()) return 1;
    return action.exitStatus;
  }
  const int status = RunConsoleProgram(devices, [&action] { WriteText(action.text); });
  return status == 0 ? action.exitStatus : status;
}
