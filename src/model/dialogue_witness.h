// Where the dialogue stands, beyond the text it writes, for a witness that
// asks: the page in a browser, which knows from these events which prompt
// the program waits at, the solution it wrote, and how a solve or the run
// ended, without reading the program's words. The platform's seam hands
// the console a witness or none (ConsoleDevices::dialogueWitness); the
// native programs and node have none, and their dialogue tells nobody.
//
// For the example session (2; 4 1 9; 1 3 5; factor 1; 0) a witness is told:
// Asked(EquationCount), Answered(2), Asked(Coefficient, 1, 1), Answered(4),
// ..., Asked(Constant, 2), Answered(5), Asked(RelaxationFactor),
// Answered(1), SolutionWritten(2, 1), Asked(EquationCount), Answered(0).
// A run that ends through the failure report is told FailureReported last.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/equation_system.h"
#include "model/fault.h"

// What a prompt asks for, numbered as the web host is told it
// (web_host_imports.js).
enum class Question { EquationCount = 0, Coefficient = 1, Constant = 2, RelaxationFactor = 3 };

struct AskedQuestion {
  Question question;
  std::int32_t equation = 0;  // from 1, for a coefficient or a constant; else 0
  std::int32_t unknown = 0;   // from 1, for a coefficient; else 0
};

class DialogueWitness {
 public:
  virtual ~DialogueWitness() = default;
  // After a prompt is written, before the read it asks for. A prompt asked
  // again (a count of 8, a factor of 2) is asked again here too.
  virtual void Asked(const AskedQuestion& asked) = 0;
  // After that read and its check: the number read, as stored (a count as
  // its integer; 0 when the input had ended). A read that fails its check
  // ends the run instead, and is never answered.
  virtual void Answered(double value) = 0;
  // After the solution line is written: its first `count` values.
  virtual void SolutionWritten(const SolutionVector& solution, std::int32_t count) = 0;
  // After the solver's failure message is written: the message as written.
  virtual void SolveFailureWritten(std::string_view message) = 0;
  // After the failure report is written on standard error: the fault it
  // reports (class, message without the point the report adds, and the
  // I/O error's code).
  virtual void FailureReported(const Fault& fault) = 0;
};
