// A whole dialogue in-process with a dialogue witness on its devices, as
// the page runs it: the witness is told each prompt as the program asks it
// (after its text is out, before its read), each number read, the solution
// line, the failure message and the failure report, in the order of the
// text; and the bytes written are those of the same run without one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialogue/run_dialogue.h"
#include "support/console_run.h"
#include "support/dialogue_texts.h"
#include "support/example_session.h"

namespace {

// Each event as a short line: "count?", "a1,2?", "c1?", "factor?", "=4",
// "solution 2.00000 1.00000", "message", "report EInOutError|Invalid
// numeric input|106". With `screen`, each prompt's line also records
// whether the output so far (a terminal's, all of it handed over) ends with
// that prompt's text.
class DialogueLog : public DialogueWitness {
 public:
  explicit DialogueLog(const MemorySink* screen = nullptr) : screen_(screen) {}

  void Asked(const AskedQuestion& asked) override {
    std::string line;
    switch (asked.question) {
      case Question::EquationCount: line = "count?"; break;
      case Question::Coefficient:
        line.append("a").append(std::to_string(asked.equation)).append(",");
        line.append(std::to_string(asked.unknown)).append("?");
        break;
      case Question::Constant: line.append("c").append(std::to_string(asked.equation)).append("?"); break;
      case Question::RelaxationFactor: line = "factor?"; break;
    }
    if (screen_ != nullptr && !screen_->Text().ends_with(PromptOf(asked))) line += " (not on screen)";
    events.push_back(line);
  }
  void Answered(double value) override { events.push_back(std::string("=").append(Fixed(value))); }
  void SolutionWritten(const SolutionVector& solution, std::int32_t count) override {
    std::string line = "solution";
    for (std::int32_t i = 1; i <= count; ++i) line.append(" ").append(Fixed(solution[i]));
    events.push_back(line);
  }
  void SolveFailureWritten(std::string_view message) override {
    const bool written = screen_ == nullptr || screen_->Text().ends_with(std::string(message) + "\r\n");
    events.push_back(message == "Erro na  Matriz singular " && written ? "message" : "message?");
  }
  void FailureReported(const Fault& fault) override {
    std::string line = "report ";
    line.append(fault.className).append("|").append(fault.Message()).append("|");
    events.push_back(line.append(std::to_string(fault.ioErrorCode)));
  }

  std::vector<std::string> events;

 private:
  static std::string Fixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5g", value);
    return text;
  }
  static std::string PromptOf(const AskedQuestion& asked) {
    switch (asked.question) {
      case Question::EquationCount: return std::string(CountPrompt);
      case Question::Coefficient:
        return std::string(asked.unknown < 10 ? "  " : " ").append(std::to_string(asked.unknown)).append(": ");
      case Question::Constant: return std::string(ConstantPrompt);
      case Question::RelaxationFactor: return std::string(RelaxationPrompt);
    }
    return "";
  }

  const MemorySink* screen_;
};

using Events = std::vector<std::string>;

const Events ExampleEntryEvents = {"count?", "=2",    "a1,1?", "=4",    "a1,2?", "=1",  "c1?",
                                   "=9",     "a2,1?", "=1",    "a2,2?", "=3",    "c2?", "=5"};

Events Then(Events first, const Events& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

struct WitnessCase {
  const char* name;
  std::string input;
  Events events;
};

TEST(DialogueWitness, IsToldWhereTheDialogueStandsAndTheBytesStayTheSame) {
  const WitnessCase cases[] = {
      {"Example", ExampleSession(1), Then(ExampleEntryEvents, {"factor?", "=1", "solution 2 1", "count?", "=0"})},
      // Asked again: a count of 8, a factor of 2, of 0 and of an infinity;
      // a count of 1 ends the program like 0.
      {"AskedAgain", "8\n2\n4 1 9\n1 3 5\n2\n0\n1e6000\n1\n1\n",
       Then(Then({"count?", "=8"}, ExampleEntryEvents),
            {"factor?", "=2", "factor?", "=0", "factor?", "=inf", "factor?", "=1", "solution 2 1", "count?", "=1"})},
      // The stored system solved again: no entry, a new factor.
      {"SolvedAgain", "2\n4 1 9\n1 3 5\n1\n-2\n1.5\n0\n",
       Then(ExampleEntryEvents,
            {"factor?", "=1", "solution 2 1", "count?", "=-2", "factor?", "=1.5", "solution 2 1", "count?", "=0"})},
      {"Singular",
       "2\n0 1 1\n0 2 2\n1\n0\n",
       {"count?", "=2", "a1,1?", "=0", "a1,2?", "=1", "c1?", "=1", "a2,1?", "=0", "a2,2?", "=2", "c2?", "=2", "factor?",
        "=1", "message", "count?", "=0"}},
      // The input ends during the entry: every remaining read gives 0, and
      // the factor's read meets the end.
      {"InputEndsInTheEntry",
       "2\n4 1",
       {"count?", "=2", "a1,1?", "=4", "a1,2?", "=1", "c1?", "=0", "a2,1?", "=0", "a2,2?", "=0", "c2?", "=0", "factor?",
        "report EInOutError|Read beyond end of file|100"}},
      // A bad token is never answered.
      {"BadCoefficient",
       "2\n4 1,5 9\n",
       {"count?", "=2", "a1,1?", "=4", "a1,2?", "report EInOutError|Invalid numeric input|106"}},
      {"BadCount", "3.0\n", {"count?", "report EInOutError|Invalid numeric input|106"}},
      // A fault in sweep 5 (solver_overflow_in_sweep): no solution, no message.
      {"OverflowInTheSweeps",
       "2\n1 1e100 1\n1 1 0\n1\n0\n",
       {"count?", "=2", "a1,1?", "=1", "a1,2?", "=1e+100", "c1?", "=1", "a2,1?", "=1", "a2,2?", "=1", "c2?", "=0",
        "factor?", "=1", "report EOverflow|Floating point overflow|0"}},
      {"OverflowInTheEntry", "2\n1e400\n", {"count?", "=2", "a1,1?", "report EOverflow|Floating point overflow|0"}},
  };
  for (const WitnessCase& c : cases) {
    const ConsoleRun alone = RunOnConsole(c.input, RunDialogue);
    ConsoleRig rig(c.input);
    DialogueLog log;
    const ConsoleRun witnessed = rig.Run(RunDialogue, nullptr, &log);
    EXPECT_EQ(witnessed.status, alone.status) << c.name;
    EXPECT_EQ(witnessed.output, alone.output) << c.name;
    EXPECT_EQ(witnessed.writes, alone.writes) << c.name;
    EXPECT_EQ(WithAddressesMasked(witnessed.error), WithAddressesMasked(alone.error)) << c.name;
    EXPECT_EQ(log.events, c.events) << c.name;
  }
}

// On a terminal every prompt is out when the witness is told of it, and the
// failure message when that is told: what the page shows as the program
// waits is the prompt the witness names.
TEST(DialogueWitness, IsToldOfAPromptOnceItsTextIsOut) {
  const std::string input = "2\n4 1 9\n1 3 5\n2\n1\n2\n0 1 1\n0 2 2\n1\n0\n";
  ConsoleRig rig(input, /*terminal=*/true);
  DialogueLog log(&rig.output);
  rig.Run(RunDialogue, nullptr, &log);
  EXPECT_EQ(log.events, Then(Then(ExampleEntryEvents, {"factor?", "=2", "factor?", "=1", "solution 2 1"}),
                             {"count?", "=2", "a1,1?", "=0", "a1,2?", "=1", "c1?", "=1", "a2,1?", "=0", "a2,2?", "=2",
                              "c2?", "=2", "factor?", "=1", "message", "count?", "=0"}));
}

// A write the operating system refuses with a number of its own: the
// report's code is 0, whatever that number is.
TEST(DialogueWitness, IsToldTheReportOfAFailedWrite) {
  ConsoleRig rig(ExampleSession(1), /*terminal=*/true);
  rig.output.failAfter = 2;
  rig.output.failure = SystemIoError(100);
  DialogueLog log;
  EXPECT_EQ(rig.Run(RunDialogue, nullptr, &log).status, 1);
  EXPECT_EQ(log.events, (Events{"report EInOutError|I/O error 100|0"}));
}

}  // namespace
